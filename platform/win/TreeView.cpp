/*
 * Implements the tree control on a QTreeWidget, with item pointers serving as handles. The window
 * procedure turns each TVM_ message into a call on the view, which checks incoming handles against
 * a set of its current items before touching them. Insertion adds to that set and deletion removes
 * whole subtrees from it, so the set and the tree must change together. Lookups that find nothing
 * give a null handle or FALSE.
 */
#include "ControlSupport.h"
#include "win_commctrl.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <unordered_set>

using namespace QzControls;

namespace {

constexpr int kDataRole = Qt::UserRole;

// An item's handle is its widget item; only handles of live items of this view are taken.
class TreeView : public QTreeWidget {
public:
  TreeView(HWND window, QWidget* parent) : QTreeWidget(parent)
  {
    setColumnCount(1);
    header()->hide();
    setRootIsDecorated(window->style & TVS_LINESATROOT);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
  }

  // The pointer is looked up before it is ever dereferenced, so a deleted item's handle, null, or
  // a marker such as TVI_ROOT yields null.
  QTreeWidgetItem* Item(HTREEITEM handle) const
  {
    auto* item = reinterpret_cast<QTreeWidgetItem*>(handle);
    return mItems.count(item) ? item : nullptr;
  }
  static HTREEITEM Handle(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(item); }

  HTREEITEM Insert(const TVINSERTSTRUCT* insert)
  {
    QTreeWidgetItem* parent = insert->hParent == TVI_ROOT || !insert->hParent ? nullptr : Item(insert->hParent);
    // Null and TVI_ROOT both mean the top level; any other parent must be an item of this view, or
    // nothing is inserted.
    if (!parent && insert->hParent && insert->hParent != TVI_ROOT)
      return nullptr;
    int count = parent ? parent->childCount() : topLevelItemCount();
    // The end is the default, and it also applies when hInsertAfter is unknown or sits under a
    // different parent.
    int index = count;
    if (insert->hInsertAfter == TVI_FIRST) {
      index = 0;
    } else if (QTreeWidgetItem* after = Item(insert->hInsertAfter); after && after->parent() == parent) {
      index = (parent ? parent->indexOfChild(after) : indexOfTopLevelItem(after)) + 1;
    }
    auto* item = new QTreeWidgetItem;
    mItems.insert(item);
    if (parent)
      parent->insertChild(index, item);
    else
      insertTopLevelItem(index, item);
    Set(item, insert->item);
    return Handle(item);
  }

  // Only the fields named in the mask are written, so a caller can change the text and keep the
  // stored parameter, or the reverse.
  void Set(QTreeWidgetItem* item, const TVITEM& values)
  {
    if (values.mask & TVIF_TEXT)
      item->setText(0, TextParam(LPARAM(values.pszText)));
    if (values.mask & TVIF_PARAM)
      item->setData(0, kDataRole, QVariant::fromValue(qlonglong(values.lParam)));
  }

  BOOL Get(TVITEM* values) const
  {
    QTreeWidgetItem* item = values ? Item(values->hItem) : nullptr;
    if (!item)
      return FALSE;
    // Without a usable buffer the text is skipped, yet the call still succeeds and fills in the
    // other requested field.
    if ((values->mask & TVIF_TEXT) && values->pszText && values->cchTextMax > 0)
      CopyText(item->text(0), WPARAM(values->cchTextMax), LPARAM(values->pszText));
    if (values->mask & TVIF_PARAM)
      values->lParam = LPARAM(item->data(0, kDataRole).toLongLong());
    return TRUE;
  }

  BOOL Delete(HTREEITEM handle)
  {
    // Null or TVI_ROOT empties the whole view. The set is cleared first, so no handle resolves
    // while the items are being destroyed.
    if (handle == TVI_ROOT || !handle) {
      mItems.clear();
      clear();
      return TRUE;
    }
    QTreeWidgetItem* item = Item(handle);
    if (!item)
      return FALSE;
    // Deleting an item also deletes its children, so the whole subtree has to leave the set while
    // it can still be walked.
    Forget(item);
    delete item;
    return TRUE;
  }

  HTREEITEM Next(HTREEITEM handle, UINT relation) const
  {
    QTreeWidgetItem* item = Item(handle);
    QTreeWidgetItem* parent = item ? item->parent() : nullptr;
    // Stepping before the first or past the last sibling gives an index out of range, for which Qt
    // returns null; that is how a caller's loop over siblings ends.
    auto sibling = [&](int step) -> QTreeWidgetItem* {
      if (!item)
        return nullptr;
      int index = (parent ? parent->indexOfChild(item) : indexOfTopLevelItem(item)) + step;
      return parent ? parent->child(index) : topLevelItem(index);
    };
    switch (relation) {
    case TVGN_ROOT:
      return Handle(topLevelItem(0));
    case TVGN_NEXT:
      return Handle(sibling(1));
    case TVGN_PREVIOUS:
      return Handle(sibling(-1));
    case TVGN_PARENT:
      return Handle(parent);
    case TVGN_CHILD:
      // Without a valid item this starts at the first top-level item, as TVGN_ROOT does.
      return Handle(item ? item->child(0) : topLevelItem(0));
    case TVGN_CARET:
      return Handle(currentItem());
    default:
      return nullptr;
    }
  }

  BOOL Select(HTREEITEM handle)
  {
    QTreeWidgetItem* item = Item(handle);
    // A null handle is allowed and leaves no item current; a handle that is not null but unknown
    // fails.
    if (handle && !item)
      return FALSE;
    setCurrentItem(item);
    return TRUE;
  }

  // Counts items at every depth, collapsed ones included.
  int Count() const { return int(mItems.size()); }

private:
  void Forget(QTreeWidgetItem* item)
  {
    mItems.erase(item);
    for (int i = 0; i < item->childCount(); ++i)
      Forget(item->child(i));
  }

  // Holds the items now in the tree without owning them; Qt frees them. An entry left behind after
  // its item is deleted would make Item() return a dangling pointer.
  std::unordered_set<QTreeWidgetItem*> mItems;
};

QWidget* CreateTreeView(HWND window, QWidget* parent)
{
  return new TreeView(window, parent);
}

LRESULT TreeViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* view = dynamic_cast<TreeView*>(window->widget.data());
  // The cast gives null when the widget is missing or of another type, and such messages get
  // default handling along with those outside the tree's range.
  if (!view || message < TVM_FIRST || message > TVM_SETITEM)
    return DefWindowProc(window, message, wParam, lParam);
  StFromCode fromCode(window);
  switch (message) {
  case TVM_INSERTITEM:
    return lParam ? reinterpret_cast<LRESULT>(view->Insert(reinterpret_cast<const TVINSERTSTRUCT*>(lParam))) : 0;
  case TVM_DELETEITEM:
    return view->Delete(reinterpret_cast<HTREEITEM>(lParam));
  case TVM_GETCOUNT:
    return view->Count();
  case TVM_GETNEXTITEM:
    return reinterpret_cast<LRESULT>(view->Next(reinterpret_cast<HTREEITEM>(lParam), UINT(wParam)));
  case TVM_SELECTITEM:
    // Setting the current item is the one kind of selection handled; other values of wParam report
    // failure.
    return wParam == TVGN_CARET ? view->Select(reinterpret_cast<HTREEITEM>(lParam)) : FALSE;
  case TVM_GETITEM:
    return view->Get(reinterpret_cast<TVITEM*>(lParam));
  case TVM_SETITEM: {
    auto* values = reinterpret_cast<const TVITEM*>(lParam);
    QTreeWidgetItem* item = values ? view->Item(values->hItem) : nullptr;
    if (!item)
      return FALSE;
    view->Set(item, *values);
    return TRUE;
  }
  default:
    return DefWindowProc(window, message, wParam, lParam);
  }
}

const bool sTreeViewRegistered = [] {
  BuiltIn(WC_TREEVIEW, TreeViewProc, CreateTreeView);
  return true;
}();

} // namespace
