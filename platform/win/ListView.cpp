#include "ControlSupport.h"
#include "win_commctrl.h"

#include <QHeaderView>
#include <QTreeWidget>

using namespace QzControls;

namespace {

constexpr int kDataRole = Qt::UserRole;

// Report view: a row per item, a column per sub-item, no tree lines.
QWidget* CreateListView(HWND window, QWidget* parent)
{
  auto* view = new QTreeWidget(parent);
  view->setRootIsDecorated(false);
  view->setItemsExpandable(false);
  view->setUniformRowHeights(true);
  view->setColumnCount(0);
  view->setSelectionMode(window->style & LVS_SINGLESEL ? QAbstractItemView::SingleSelection
                                                        : QAbstractItemView::ExtendedSelection);
  view->header()->setStretchLastSection(false);
  view->header()->setSectionsMovable(false);
  return view;
}

Qt::Alignment Alignment(int format)
{
  switch (format & 3) {
  case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
  case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
  default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

LRESULT InsertColumn(QTreeWidget* view, int index, const LVCOLUMN* column)
{
  if (!column || index < 0)
    return -1;
  int count = view->columnCount();
  index = std::min(index, count);
  QTreeWidgetItem* header = view->headerItem();
  view->setColumnCount(count + 1);
  // Later columns move one place to the right.
  for (int c = count; c > index; --c) {
    header->setText(c, header->text(c - 1));
    header->setTextAlignment(c, Qt::Alignment(header->textAlignment(c - 1)));
    view->setColumnWidth(c, view->columnWidth(c - 1));
  }
  header->setText(index, column->mask & LVCF_TEXT ? TextParam(LPARAM(column->pszText)) : QString());
  header->setTextAlignment(index, Alignment(column->mask & LVCF_FMT ? column->fmt : LVCFMT_LEFT));
  if (column->mask & LVCF_WIDTH)
    view->setColumnWidth(index, column->cx);
  return index;
}

LRESULT InsertItem(QTreeWidget* view, const LVITEM* item)
{
  if (!item || item->iSubItem != 0)
    return -1;
  int index = std::clamp(item->iItem, 0, view->topLevelItemCount());
  auto* row = new QTreeWidgetItem;
  if (item->mask & LVIF_TEXT)
    row->setText(0, TextParam(LPARAM(item->pszText)));
  row->setData(0, kDataRole, QVariant::fromValue(qlonglong(item->mask & LVIF_PARAM ? item->lParam : 0)));
  view->insertTopLevelItem(index, row);
  return index;
}

LRESULT ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* view = WidgetOf<QTreeWidget>(window);
  if (!view || message < LVM_FIRST || message > LVM_SETITEMTEXT)
    return DefWindowProc(window, message, wParam, lParam);
  StFromCode fromCode(window);
  int index = int(wParam);
  QTreeWidgetItem* row = index >= 0 ? view->topLevelItem(index) : nullptr;
  auto* item = reinterpret_cast<LVITEM*>(lParam);
  switch (message) {
  case LVM_INSERTCOLUMN:
    return InsertColumn(view, index, reinterpret_cast<const LVCOLUMN*>(lParam));
  case LVM_GETCOLUMNWIDTH:
    return index >= 0 && index < view->columnCount() ? view->columnWidth(index) : 0;
  case LVM_INSERTITEM:
    return InsertItem(view, item);
  case LVM_GETITEMCOUNT:
    return view->topLevelItemCount();
  case LVM_DELETEITEM:
    delete row;
    return row ? TRUE : FALSE;
  case LVM_DELETEALLITEMS:
    view->clear();
    return TRUE;
  case LVM_SETITEMTEXT:
    if (!row || !item || item->iSubItem < 0 || item->iSubItem >= std::max(1, view->columnCount()))
      return FALSE;
    row->setText(item->iSubItem, TextParam(LPARAM(item->pszText)));
    return TRUE;
  case LVM_GETITEMTEXT:
    if (!row || !item || !item->pszText || item->cchTextMax <= 0)
      return 0;
    return CopyText(row->text(item->iSubItem), WPARAM(item->cchTextMax), LPARAM(item->pszText));
  default:
    return DefWindowProc(window, message, wParam, lParam);
  }
}

const bool sListViewRegistered = [] {
  BuiltIn(WC_LISTVIEW, ListViewProc, CreateListView);
  return true;
}();

} // namespace
