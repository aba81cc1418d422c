/*
 * Implements the report-style list view control on a QTreeWidget with flat rows. ListViewProc
 * decodes window messages and passes them to helpers that edit columns and rows, while ListView
 * holds the selection, image lists, geometry and header window. Qt's selection signals lead back
 * through ReportStates to the parent as LVN_ITEMCHANGED, and LabelDelegate asks the parent before
 * and after a label is edited. Item data, image index and last reported state are stored under
 * roles of column 0. A notification runs the parent's code, which may destroy the window, so
 * liveness is checked before the view is used again.
 */
#include "ControlSupport.h"
#include "ImageListObject.h"
#include "win_commctrl.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>

using namespace QzControls;

namespace {

constexpr int kDataRole = Qt::UserRole;
// The image index is kept apart from the icon, so the icons can be rebuilt when the image list is
// replaced.
constexpr int kImageRole = Qt::UserRole + 1;
// The state the parent was last told of, so LVN_ITEMCHANGED reports each change once.
constexpr int kStateRole = Qt::UserRole + 2;
// Room between an item's image and its label.
constexpr int kImageGap = 4;

class ListView;

// Edits the label (column 0) in place and hands the result to the parent: a null text when
// the edit was cancelled; the label keeps the new text only when the parent accepts it.
class LabelDelegate : public QStyledItemDelegate {
public:
  explicit LabelDelegate(ListView* view);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
  void Closed(QWidget* editor, QAbstractItemDelegate::EndEditHint hint);
  // Returns the parent's answer; nonzero accepts the new text.
  LRESULT EndEdit(int row, const char* text) const;

  ListView* mView;
  // True once the parent has heard how the edit ended, so it is told once per edit. Mutable
  // because Qt declares the overridden functions const.
  mutable bool mCommitted = false;
  // The row being edited, or -1 when there is none. Closed needs it because closeEditor does not
  // carry an index.
  mutable int mRow = -1;
};

// Report view: a row per item, a column per sub-item, no tree lines.
class ListView : public QTreeWidget {
public:
  ListView(HWND window, QWidget* parent) : QTreeWidget(parent), mWindow(window)
  {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    // A QTreeWidget starts out with one column, while this control has none until
    // LVM_INSERTCOLUMN.
    setColumnCount(0);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(window->style & LVS_SINGLESEL ? QAbstractItemView::SingleSelection
                                                   : QAbstractItemView::ExtendedSelection);
    // With LVS_EDITLABELS, a click on a row that is already selected starts the edit. InsertItem
    // reads this setting back to decide whether rows are editable.
    setEditTriggers(window->style & LVS_EDITLABELS ? QAbstractItemView::SelectedClicked
                                                   : QAbstractItemView::NoEditTriggers);
    setItemDelegate(new LabelDelegate(this));
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    if (!(window->exStyle & WS_EX_CLIENTEDGE) && !(window->style & WS_BORDER))
      setFrameShape(QFrame::NoFrame);
    if (!(window->style & LVS_SHOWSELALWAYS)) {
      // The selection shows only while the list has the focus.
      QPalette colours = palette();
      colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Inactive, QPalette::Base));
      colours.setColor(QPalette::Inactive, QPalette::HighlightedText, colours.color(QPalette::Inactive, QPalette::Text));
      setPalette(colours);
    }
    // Without tracking, Qt delivers mouse moves only while a button is down.
    viewport()->setMouseTracking(true);
    // Both signals are needed: the first covers LVIS_SELECTED, the second LVIS_FOCUSED, which can
    // change without the selection changing.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ReportStates(); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ReportStates(); });
  }

  HWND Window() const { return mWindow; }
  int Row(QTreeWidgetItem* item) const { return item ? indexOfTopLevelItem(item) : -1; }

  static UINT StateOf(const QTreeWidget* view, const QTreeWidgetItem* item)
  {
    return (item->isSelected() ? LVIS_SELECTED : 0) | (view->currentItem() == item ? LVIS_FOCUSED : 0);
  }

  // Tells the parent of every row whose state changed since it last heard; a change made
  // from code is only recorded.
  void ReportStates()
  {
    for (int row = 0; row < topLevelItemCount(); ++row) {
      QTreeWidgetItem* item = topLevelItem(row);
      UINT now = StateOf(this, item), before = item->data(0, kStateRole).toUInt();
      if (now == before)
        continue;
      // Recorded before the parent is told, so a nested call made from its handler does not report
      // the same change again.
      item->setData(0, kStateRole, now);
      NMLISTVIEW change{};
      change.iItem = row;
      change.uNewState = now;
      change.uOldState = before;
      change.uChanged = LVIF_STATE;
      change.lParam = LPARAM(item->data(0, kDataRole).toLongLong());
      NotifyParent(mWindow, LVN_ITEMCHANGED, &change.hdr);
      // The handler may have destroyed the window, and then neither the rows nor this view may be
      // touched.
      if (!QzIsLive(mWindow))
        return;
    }
  }

  // Changes just the bits named in mask. A mask of LVIS_SELECTED with a state of 0 deselects the
  // row and leaves the focus where it is.
  void SetState(QTreeWidgetItem* item, UINT state, UINT mask)
  {
    QModelIndex index = indexFromItem(item);
    if (mask & LVIS_SELECTED) {
      // The selection model does not enforce the view's selection mode, so in a single-selection
      // list the old row has to be cleared explicitly.
      bool single = selectionMode() == QAbstractItemView::SingleSelection;
      if (state & LVIS_SELECTED)
        selectionModel()->select(index, (single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select) |
                                            QItemSelectionModel::Rows);
      else
        selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    if (mask & LVIS_FOCUSED) {
      // NoUpdate moves the current item without altering the selection. Focus is taken away only
      // if this item has it, so clearing the bit on another row does nothing.
      if (state & LVIS_FOCUSED)
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
      else if (currentItem() == item)
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
  }

  void SetImage(QTreeWidgetItem* item, int image)
  {
    // The index is stored even when no list can supply the picture, and a later SetImageList then
    // finds it.
    item->setData(0, kImageRole, image);
    QPixmap picture = QzImageListPixmap(mImageLists[LVSIL_SMALL], image);
    item->setIcon(0, picture.isNull() ? QIcon() : QIcon(picture));
  }

  HIMAGELIST SetImageList(int which, HIMAGELIST list)
  {
    if (which != LVSIL_NORMAL && which != LVSIL_SMALL)
      return nullptr;
    // The new list must be in place before the loop below, because SetImage reads it. The previous
    // handle goes back to the caller and is not destroyed here.
    HIMAGELIST previous = std::exchange(mImageLists[which], list);
    if (which == LVSIL_SMALL) {
      // Report view shows the small images.
      QSize size = QzImageListSize(list);
      setIconSize(size.isValid() ? size : QSize());
      // Icons hold pixmaps taken from the old list, so they are fetched again by their stored
      // index.
      for (int row = 0; row < topLevelItemCount(); ++row)
        SetImage(topLevelItem(row), topLevelItem(row)->data(0, kImageRole).toInt());
    }
    return previous;
  }
  HIMAGELIST ImageList(int which) const
  {
    return which == LVSIL_NORMAL || which == LVSIL_SMALL ? mImageLists[which] : nullptr;
  }

  // A hidden view lays out its header and rows only when asked to.
  void LayOut()
  {
    if (!isVisible())
      updateGeometries();
  }

  // Rectangles are in the list's client coordinates, which are those of the widget.
  QRect ItemRect(QTreeWidgetItem* item, int code) const
  {
    // Qt gives item rectangles relative to the viewport, which lies below the header; adding its
    // position makes them relative to the widget.
    QPoint offset = viewport()->pos();
    QRect cell = visualRect(indexFromItem(item, 0));
    // With icons 16 wide the label starts 20 pixels into the cell; without an icon it starts at
    // the cell's left edge.
    int imageWidth = item->icon(0).isNull() ? 0 : iconSize().width() + kImageGap;
    switch (code) {
    case LVIR_BOUNDS:
      return visualItemRect(item).translated(offset);
    case LVIR_ICON:
      return QRect(cell.left(), cell.top(), imageWidth, cell.height()).translated(offset);
    case LVIR_LABEL:
      return cell.adjusted(imageWidth, 0, 0, 0).translated(offset);
    default:
      return QRect();
    }
  }

  // Without LVS_EX_FULLROWSELECT only the first column of a row is the item.
  int HitTest(LVHITTESTINFO* info) const
  {
    // The result for a miss is filled in first, so the early return below leaves a complete
    // answer.
    info->iItem = -1;
    info->iSubItem = 0;
    info->flags = LVHT_NOWHERE;
    // A point over the header falls outside the viewport's rectangle and counts as a miss.
    QPoint at = QPoint(info->pt.x, info->pt.y) - viewport()->pos();
    QModelIndex index = viewport()->rect().contains(at) ? indexAt(at) : QModelIndex();
    if (!index.isValid() || (index.column() != 0 && !(mExtendedStyle & LVS_EX_FULLROWSELECT)))
      return -1;
    QTreeWidgetItem* item = itemFromIndex(index);
    // ItemRect answers in client coordinates, so it is compared with the caller's original point
    // and not with the shifted one.
    bool onImage = index.column() == 0 && ItemRect(item, LVIR_ICON).contains(QPoint(info->pt.x, info->pt.y));
    info->flags = onImage ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
    info->iItem = Row(item);
    info->iSubItem = index.column();
    return info->iItem;
  }

  DWORD SetExtendedStyle(DWORD mask, DWORD style)
  {
    DWORD previous = mExtendedStyle;
    // A mask of 0 means that the whole style is replaced. Otherwise bits outside the mask survive:
    // 0x01 with mask and style both 0x20 becomes 0x21.
    if (!mask)
      mask = ~DWORD(0);
    mExtendedStyle = (mExtendedStyle & ~mask) | (style & mask);
    return previous;
  }
  DWORD ExtendedStyle() const { return mExtendedStyle; }

  // The header is a window of its own, made when it is first asked for. It wraps the view's
  // own header widget, which a window made hidden would hide for good.
  HWND Header()
  {
    // The liveness test also covers a header window that has been destroyed, in which case a new
    // one is made.
    if (!QzIsLive(mHeader)) {
      QRect place = header()->geometry();
      mHeader = CreateWindowEx(0, WC_HEADER, "", WS_CHILD | WS_VISIBLE, place.x(), place.y(), place.width(),
                               place.height(), mWindow, nullptr, nullptr, nullptr);
    }
    return mHeader;
  }

private:
  HWND mWindow;
  // May still name a destroyed window, so it is read through Header().
  HWND mHeader = nullptr;
  // Indexed by LVSIL_NORMAL and LVSIL_SMALL; the handles are borrowed, not owned.
  HIMAGELIST mImageLists[2] = {nullptr, nullptr};
  DWORD mExtendedStyle = 0;
};

LabelDelegate::LabelDelegate(ListView* view) : QStyledItemDelegate(view), mView(view)
{
  // Qt emits closeEditor for accepted and cancelled edits alike, so Closed tells them apart by
  // mCommitted.
  connect(this, &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget* editor, QAbstractItemDelegate::EndEditHint hint) { Closed(editor, hint); });
}

QWidget* LabelDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
  if (index.column() != 0)
    return nullptr;
  NMLVDISPINFO begin{};
  begin.item.mask = LVIF_TEXT;
  begin.item.iItem = index.row();
  // Named so that the bytes outlive the notification, which carries a bare pointer to them.
  QByteArray text = index.data().toString().toUtf8();
  begin.item.pszText = text.data();
  // A nonzero answer refuses the edit, and a null editor makes Qt drop it.
  if (NotifyParent(mView->Window(), LVN_BEGINLABELEDIT, &begin.hdr))
    return nullptr;
  // Starts a fresh edit, after the parent has agreed; a refused one leaves the earlier values
  // alone.
  mCommitted = false;
  mRow = index.row();
  return QStyledItemDelegate::createEditor(parent, option, index);
}

LRESULT LabelDelegate::EndEdit(int row, const char* text) const
{
  NMLVDISPINFO end{};
  end.item.mask = LVIF_TEXT;
  end.item.iItem = row;
  end.item.pszText = const_cast<char*>(text);
  return NotifyParent(mView->Window(), LVN_ENDLABELEDIT, &end.hdr);
}

void LabelDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (!line || mCommitted)
    return;
  // Set before the parent is told, so that a second commit arriving during its handler is ignored.
  mCommitted = true;
  QByteArray text = line->text().toUtf8();
  // The parent is asked first, and the model is written only if it accepts and its handler has
  // left the window alive.
  if (EndEdit(index.row(), text.constData()) && QzIsLive(mView->Window()))
    model->setData(index, line->text());
}

void LabelDelegate::Closed(QWidget*, QAbstractItemDelegate::EndEditHint)
{
  // An editor that closes without a commit was cancelled, which a null text reports.
  if (!mCommitted && mRow >= 0)
    EndEdit(mRow, nullptr);
  // A commit that arrives after the close is thereby ignored, until createEditor clears the flag.
  mCommitted = true;
  mRow = -1;
}

QWidget* CreateListView(HWND window, QWidget* parent)
{
  return new ListView(window, parent);
}

Qt::Alignment Alignment(int format)
{
  // The low two bits of the format hold the justification; other format bits are ignored.
  switch (format & 3) {
  case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
  case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
  default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// The reverse of Alignment: anything neither right nor centred reads as left.
int Format(Qt::Alignment alignment)
{
  if (alignment & Qt::AlignRight)
    return LVCFMT_RIGHT;
  return alignment & Qt::AlignHCenter ? LVCFMT_CENTER : LVCFMT_LEFT;
}

// Moves the texts of a column, its header and its width to another place.
void MoveColumn(QTreeWidget* view, int from, int to)
{
  QTreeWidgetItem* header = view->headerItem();
  // The source column keeps its contents, so the caller has to overwrite or drop it afterwards.
  header->setText(to, header->text(from));
  header->setTextAlignment(to, Qt::Alignment(header->textAlignment(from)));
  view->setColumnWidth(to, view->columnWidth(from));
  for (int row = 0; row < view->topLevelItemCount(); ++row)
    view->topLevelItem(row)->setText(to, view->topLevelItem(row)->text(from));
}

LRESULT InsertColumn(QTreeWidget* view, int index, const LVCOLUMN* column)
{
  if (!column || index < 0)
    return -1;
  int count = view->columnCount();
  // An index past the end appends the column.
  index = std::min(index, count);
  view->setColumnCount(count + 1);
  // Works from the right so that no column is overwritten before it is moved. Inserting at 1 among
  // three columns moves 2 to 3, then 1 to 2.
  for (int c = count; c > index; --c)
    MoveColumn(view, c - 1, c);
  QTreeWidgetItem* header = view->headerItem();
  header->setText(index, column->mask & LVCF_TEXT ? TextParam(LPARAM(column->pszText)) : QString());
  header->setTextAlignment(index, Alignment(column->mask & LVCF_FMT ? column->fmt : LVCFMT_LEFT));
  // The shift left the old texts in the new column, so they are blanked.
  for (int row = 0; row < view->topLevelItemCount(); ++row)
    view->topLevelItem(row)->setText(index, QString());
  if (column->mask & LVCF_WIDTH)
    view->setColumnWidth(index, column->cx);
  return index;
}

// The row's own data (item data, image, state) stays with the row when its columns go.
LRESULT DeleteColumn(QTreeWidget* view, int index)
{
  int count = view->columnCount();
  if (index < 0 || index >= count)
    return FALSE;
  // Works from the left, closing the gap. Deleting 1 of four columns moves 2 to 1 and 3 to 2, and
  // the last column is then dropped.
  for (int c = index; c + 1 < count; ++c)
    MoveColumn(view, c + 1, c);
  view->setColumnCount(count - 1);
  return TRUE;
}

LRESULT GetColumn(QTreeWidget* view, int index, LVCOLUMN* column)
{
  if (!column || index < 0 || index >= view->columnCount())
    return FALSE;
  QTreeWidgetItem* header = view->headerItem();
  // The mask chooses which fields are filled in; the others keep the caller's values.
  if (column->mask & LVCF_FMT)
    column->fmt = Format(Qt::Alignment(header->textAlignment(index)));
  if (column->mask & LVCF_WIDTH)
    column->cx = view->columnWidth(index);
  if ((column->mask & LVCF_TEXT) && column->pszText && column->cchTextMax > 0)
    CopyText(header->text(index), WPARAM(column->cchTextMax), LPARAM(column->pszText));
  if (column->mask & LVCF_SUBITEM)
    column->iSubItem = index;
  return TRUE;
}

LRESULT SetItem(ListView* view, QTreeWidgetItem* row, const LVITEM* item)
{
  // Column 0 is accepted even before any column exists, so rows can be filled first.
  if (!row || !item || item->iSubItem < 0 || item->iSubItem >= std::max(1, view->columnCount()))
    return FALSE;
  if (item->mask & LVIF_TEXT)
    row->setText(item->iSubItem, TextParam(LPARAM(item->pszText)));
  // Image, item data and state belong to the row as a whole and are ignored for a sub-item.
  if (item->iSubItem != 0)
    return TRUE;
  if (item->mask & LVIF_IMAGE)
    view->SetImage(row, item->iImage);
  if (item->mask & LVIF_PARAM)
    row->setData(0, kDataRole, QVariant::fromValue(qlonglong(item->lParam)));
  if (item->mask & LVIF_STATE)
    view->SetState(row, item->state, item->stateMask);
  return TRUE;
}

LRESULT GetItem(ListView* view, QTreeWidgetItem* row, LVITEM* item)
{
  if (!row || !item)
    return FALSE;
  if ((item->mask & LVIF_TEXT) && item->pszText && item->cchTextMax > 0)
    CopyText(row->text(item->iSubItem), WPARAM(item->cchTextMax), LPARAM(item->pszText));
  if (item->mask & LVIF_IMAGE)
    item->iImage = row->data(0, kImageRole).toInt();
  if (item->mask & LVIF_PARAM)
    item->lParam = LPARAM(row->data(0, kDataRole).toLongLong());
  // Only the state bits the caller asked for in stateMask are returned.
  if (item->mask & LVIF_STATE)
    item->state = ListView::StateOf(view, row) & item->stateMask;
  return TRUE;
}

LRESULT InsertItem(ListView* view, const LVITEM* item)
{
  if (!item || item->iSubItem != 0)
    return -1;
  // Out-of-range positions are pulled in: with three rows, -5 becomes 0 and 100 becomes 3.
  int index = std::clamp(item->iItem, 0, view->topLevelItemCount());
  auto* row = new QTreeWidgetItem;
  row->setData(0, kDataRole, QVariant::fromValue(qlonglong(0)));
  row->setData(0, kImageRole, 0);
  // A new row counts as neither selected nor focused, so ReportStates sees its first selection as
  // a change.
  row->setData(0, kStateRole, 0u);
  // Qt opens an editor only for items flagged as editable, whatever the view's edit triggers are.
  if (view->editTriggers() != QAbstractItemView::NoEditTriggers)
    row->setFlags(row->flags() | Qt::ItemIsEditable);
  // The row must be in the view before SetItem runs, since SetState needs a model index and a
  // detached item has none.
  view->insertTopLevelItem(index, row);
  SetItem(view, row, item);
  return index;
}

LRESULT NextItem(ListView* view, int start, UINT flags)
{
  // The search starts after the given row, so -1 begins at row 0 and passing back the last result
  // walks through the matches.
  for (int row = std::max(start + 1, 0); row < view->topLevelItemCount(); ++row) {
    UINT state = ListView::StateOf(view, view->topLevelItem(row));
    // A row must have every requested state. With neither bit requested both sides are 0 and the
    // next row matches.
    if ((state & flags) == (flags & (LVNI_SELECTED | LVNI_FOCUSED)))
      return row;
  }
  return -1;
}

LRESULT GetItemRect(ListView* view, QTreeWidgetItem* row, RECT* rect)
{
  if (!row || !rect)
    return FALSE;
  // On entry rect->left holds the code of the wanted part, so it is read before the rectangle is
  // overwritten. Right and bottom are exclusive: left 10 and width 20 give 30, where
  // QRect::right() would give 29.
  QRect area = view->ItemRect(row, rect->left);
  if (area.isNull())
    return FALSE;
  *rect = RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
  return TRUE;
}

// A double click on the list tells the parent which row it hit (-1 for none).
void DoubleClicked(ListView* view, LPARAM point)
{
  QPoint at(GET_X_LPARAM(point), GET_Y_LPARAM(point));
  // The message's point is in client coordinates, while indexAt expects viewport coordinates.
  QModelIndex index = view->indexAt(at - view->viewport()->pos());
  NMITEMACTIVATE activate{};
  activate.iItem = index.isValid() ? index.row() : -1;
  activate.iSubItem = index.isValid() ? index.column() : 0;
  activate.ptAction = POINT{at.x(), at.y()};
  NotifyParent(view->Window(), NM_DBLCLK, &activate.hdr);
}

LRESULT ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* view = dynamic_cast<ListView*>(window->widget.data());
  if (!view)
    return DefWindowProc(window, message, wParam, lParam);
  // Qt delivers mouse input of a scroll area to its viewport, so that widget is routed to the
  // window as well. The message still goes on to DefWindowProc.
  if (message == WM_CREATE)
    QzRouteInput(window, view->viewport());
  // The parent is notified in addition to the default handling, which follows below.
  if (message == WM_LBUTTONDBLCLK)
    DoubleClicked(view, lParam);
  if (message < LVM_FIRST || message > LVM_GETEXTENDEDLISTVIEWSTYLE)
    return DefWindowProc(window, message, wParam, lParam);
  StFromCode fromCode(window);
  int index = int(wParam);
  // Null for an index out of range; the cases below rely on that instead of checking the range
  // themselves.
  QTreeWidgetItem* row = index >= 0 ? view->topLevelItem(index) : nullptr;
  auto* item = reinterpret_cast<LVITEM*>(lParam);
  switch (message) {
  case LVM_INSERTCOLUMN:
    return InsertColumn(view, index, reinterpret_cast<const LVCOLUMN*>(lParam));
  case LVM_DELETECOLUMN:
    return DeleteColumn(view, index);
  case LVM_GETCOLUMN:
    return GetColumn(view, index, reinterpret_cast<LVCOLUMN*>(lParam));
  case LVM_GETCOLUMNWIDTH:
    return index >= 0 && index < view->columnCount() ? view->columnWidth(index) : 0;
  case LVM_SETCOLUMNWIDTH:
    if (index < 0 || index >= view->columnCount())
      return FALSE;
    view->setColumnWidth(index, int(short(LOWORD(lParam))));
    return TRUE;
  case LVM_GETHEADER:
    return reinterpret_cast<LRESULT>(view->Header());
  case LVM_INSERTITEM:
    return InsertItem(view, item);
  case LVM_GETITEMCOUNT:
    return view->topLevelItemCount();
  case LVM_DELETEITEM:
    // Qt's single selection would select the next row in place of a deleted current one.
    if (row && view->currentItem() == row)
      view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    // Deleting a QTreeWidgetItem also removes it from its view, and deleting null does nothing.
    delete row;
    return row ? TRUE : FALSE;
  case LVM_DELETEALLITEMS:
    view->clear();
    return TRUE;
  case LVM_SETITEM:
    return SetItem(view, item ? view->topLevelItem(item->iItem) : nullptr, item);
  case LVM_GETITEM:
    return GetItem(view, item && item->iItem >= 0 ? view->topLevelItem(item->iItem) : nullptr, item);
  case LVM_SETITEMTEXT: {
    if (!item)
      return FALSE;
    // A separate item with just the text bit set keeps the caller's other fields from being
    // applied. The row comes from wParam, not from iItem.
    LVITEM text{};
    text.mask = LVIF_TEXT;
    text.iSubItem = item->iSubItem;
    text.pszText = item->pszText;
    return SetItem(view, row, &text);
  }
  case LVM_GETITEMTEXT:
    if (!row || !item || !item->pszText || item->cchTextMax <= 0)
      return 0;
    return CopyText(row->text(item->iSubItem), WPARAM(item->cchTextMax), LPARAM(item->pszText));
  case LVM_SETITEMSTATE:
    if (!item)
      return FALSE;
    // An index of -1 applies the change to all rows.
    if (index == -1) {
      for (int r = 0; r < view->topLevelItemCount(); ++r)
        view->SetState(view->topLevelItem(r), item->state, item->stateMask);
      return TRUE;
    }
    if (!row)
      return FALSE;
    view->SetState(row, item->state, item->stateMask);
    return TRUE;
  case LVM_GETITEMSTATE:
    return row ? LRESULT(ListView::StateOf(view, row) & UINT(lParam)) : 0;
  case LVM_GETNEXTITEM:
    return NextItem(view, index, UINT(lParam));
  case LVM_GETSELECTEDCOUNT:
    return LRESULT(view->selectedItems().size());
  case LVM_GETITEMRECT:
    // The rows must be laid out first, or a hidden list would answer with outdated rectangles.
    view->LayOut();
    return GetItemRect(view, row, reinterpret_cast<RECT*>(lParam));
  case LVM_HITTEST:
    view->LayOut();
    return lParam ? view->HitTest(reinterpret_cast<LVHITTESTINFO*>(lParam)) : -1;
  case LVM_SETIMAGELIST:
    return reinterpret_cast<LRESULT>(view->SetImageList(index, reinterpret_cast<HIMAGELIST>(lParam)));
  case LVM_GETIMAGELIST:
    return reinterpret_cast<LRESULT>(view->ImageList(index));
  case LVM_SETEXTENDEDLISTVIEWSTYLE:
    return LRESULT(view->SetExtendedStyle(DWORD(wParam), DWORD(lParam)));
  case LVM_GETEXTENDEDLISTVIEWSTYLE:
    return LRESULT(view->ExtendedStyle());
  default:
    return DefWindowProc(window, message, wParam, lParam);
  }
}

// Registers the control during static initialisation, tying the class name to its procedure and
// widget factory.
const bool sListViewRegistered = [] {
  BuiltIn(WC_LISTVIEW, ListViewProc, CreateListView);
  return true;
}();

} // namespace
