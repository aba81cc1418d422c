/*
 * Implements the list box control on a QListWidget. Window messages arrive in ListBoxProc, which
 * turns them into calls on the widget, and user clicks travel the other way as notifications. Item
 * data lives in the items themselves, so it moves and dies with them.
 */
#include "ControlSupport.h"
#include "win_listbox.h"

#include <QListWidget>

using namespace QzControls;

namespace {

// Holds the caller's item data, beside the text of the item.
constexpr int kDataRole = Qt::UserRole;

QWidget* CreateListBox(HWND window, QWidget* parent)
{
  auto* list = new QListWidget(parent);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSortingEnabled(false);
  // This listens to clicks rather than to selection changes, so LB_SETCURSEL does not trigger it.
  // The style is read at each click.
  QObject::connect(list, &QListWidget::itemClicked, list, [window](QListWidgetItem*) {
    if (window->style & LBS_NOTIFY)
      Notify(window, LBN_SELCHANGE);
  });
  QObject::connect(list, &QListWidget::itemDoubleClicked, list, [window](QListWidgetItem*) {
    if (window->style & LBS_NOTIFY)
      Notify(window, LBN_DBLCLK);
  });
  return list;
}

// A sorted box inserts in order of the texts without regard to case.
int SortedIndex(QListWidget* list, const QString& text)
{
  int index = 0;
  // Stepping past equal texts puts a new item after those already there: "B" goes behind an
  // existing "b".
  while (index < list->count() && list->item(index)->text().compare(text, Qt::CaseInsensitive) <= 0)
    ++index;
  return index;
}

// From after `start`, wrapping, ignoring case; a prefix unless exact.
int FindItem(QListWidget* list, int start, const QString& text, bool exact)
{
  int count = list->count();
  for (int n = 0; n < count; ++n) {
    // The item at start is tried last. With 5 items and a start of 4 the search runs 0, 1, 2, 3,
    // 4; a start of -1 begins at item 0.
    int i = (start + 1 + n + count) % count;
    QString item = list->item(i)->text();
    if (exact ? item.compare(text, Qt::CaseInsensitive) == 0 : item.startsWith(text, Qt::CaseInsensitive))
      return i;
  }
  return LB_ERR;
}

LRESULT InsertItem(HWND window, QListWidget* list, int index, LPARAM text)
{
  QString value = TextParam(text);
  // An index out of range leaves the place to the box: the sorted position with LBS_SORT, else the
  // end.
  if (index < 0 || index > list->count())
    index = (window->style & LBS_SORT) ? SortedIndex(list, value) : list->count();
  list->insertItem(index, value);
  list->item(index)->setData(kDataRole, QVariant::fromValue(qlonglong(0)));
  return index;
}

LRESULT ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* list = WidgetOf<QListWidget>(window);
  if (!list || message < LB_ADDSTRING || message > LB_FINDSTRINGEXACT)
    return DefWindowProc(window, message, wParam, lParam);
  int index = int(wParam);
  bool valid = index >= 0 && index < list->count();
  StFromCode fromCode(window);
  switch (message) {
  case LB_ADDSTRING:
    return InsertItem(window, list, -1, lParam);
  case LB_INSERTSTRING:
    // An index of -1 becomes the count, which is in range, so the item is appended even in a
    // sorted box.
    return InsertItem(window, list, index == -1 ? list->count() : index, lParam);
  case LB_DELETESTRING:
    if (!valid)
      return LB_ERR;
    // takeItem hands over ownership, so the item must be deleted here.
    delete list->takeItem(index);
    return list->count();
  case LB_RESETCONTENT:
    list->clear();
    return 0;
  case LB_GETCOUNT:
    return list->count();
  case LB_SETCURSEL:
    // Both -1 and a bad index clear the selection; -1 returns 0 and the other LB_ERR.
    if (!valid) {
      list->setCurrentRow(-1);
      list->clearSelection();
      return index == -1 ? 0 : LB_ERR;
    }
    list->setCurrentRow(index);
    return index;
  case LB_GETCURSEL:
    // The selection is asked rather than the current row, because Qt can have a current row that
    // is not selected.
    return list->selectedItems().isEmpty() ? LB_ERR : list->row(list->selectedItems().front());
  case LB_GETTEXTLEN:
    return valid ? LRESULT(list->item(index)->text().toUtf8().size()) : LB_ERR;
  case LB_GETTEXT: {
    if (!valid || !lParam)
      return LB_ERR;
    QByteArray bytes = list->item(index)->text().toUtf8();
    // The size is counted in UTF-8 bytes, as LB_GETTEXTLEN does, with one more for the terminating
    // zero.
    return CopyText(list->item(index)->text(), WPARAM(bytes.size() + 1), lParam);
  }
  case LB_SETITEMDATA:
    if (!valid)
      return LB_ERR;
    list->item(index)->setData(kDataRole, QVariant::fromValue(qlonglong(lParam)));
    return 0;
  case LB_GETITEMDATA:
    return valid ? LRESULT(list->item(index)->data(kDataRole).toLongLong()) : LB_ERR;
  case LB_FINDSTRING:
  case LB_FINDSTRINGEXACT:
    return FindItem(list, index, TextParam(lParam), message == LB_FINDSTRINGEXACT);
  case LB_SELECTSTRING: {
    int found = FindItem(list, index, TextParam(lParam), false);
    // When nothing matches, the selection stays as it was.
    if (found != LB_ERR)
      list->setCurrentRow(found);
    return found;
  }
  default:
    return DefWindowProc(window, message, wParam, lParam);
  }
}

const bool sListBoxRegistered = [] {
  BuiltIn(WC_LISTBOX, ListBoxProc, CreateListBox);
  return true;
}();

} // namespace
