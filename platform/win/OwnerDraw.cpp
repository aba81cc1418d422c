/*
 * Lets a parent window draw, measure, compare and release the items of Qt controls through the
 * Win32 owner-draw messages. The combo's delegate and the button's paint code both end in
 * DrawItem, which lends the parent a device context over the active painter. SetUpCombo installs
 * the delegate, so a combo needs it first. Heights that the parent answers are stored in the combo
 * and read back when Qt sizes the rows.
 */
#include "OwnerDraw.h"

#include "GdiObject.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

// Where a CBS_OWNERDRAWVARIABLE item keeps the height its parent gave it.
const int kHeightRole = Qt::UserRole + 1;
const char* const kRowHeight = "qzRowHeight";

WPARAM IdOf(HWND window)
{
  return WPARAM(window->id);
}

int DefaultHeight(QComboBox* combo)
{
  return QFontMetrics(combo->font()).height();
}

// Asks the parent for the height of one item; the default is the font's height.
int AskHeight(HWND window, QComboBox* combo, UINT itemID, ULONG_PTR data)
{
  MEASUREITEMSTRUCT item{ODT_COMBOBOX, UINT(window->id), itemID, UINT(combo->width()), UINT(DefaultHeight(combo)), data};
  if (QzIsLive(window->parent))
    SendMessage(window->parent, WM_MEASUREITEM, IdOf(window), reinterpret_cast<LPARAM>(&item));
  return int(item.itemHeight);
}

class ItemPainter : public QStyledItemDelegate {
public:
  ItemPainter(HWND window, QComboBox* combo) : QStyledItemDelegate(combo), mWindow(window), mCombo(combo) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    UINT state = 0;
    if (option.state & QStyle::State_Selected)
      state |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus)
      state |= ODS_FOCUS;
    if (!(option.state & QStyle::State_Enabled))
      state |= ODS_DISABLED;
    QzOwnerDraw::DrawItem(mWindow, painter, ODT_COMBOBOX, UINT(index.row()), state, option.rect,
                          QzOwnerDraw::ItemData(mCombo, index.row()));
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    QVariant height = index.data(kHeightRole);
    QVariant rows = mCombo->property(kRowHeight);
    // The item's own height goes first, then the one that SetUpCombo stored for all rows, then the
    // font's.
    return QSize(option.rect.width(), height.isValid() ? height.toInt() : rows.isValid() ? rows.toInt() : DefaultHeight(mCombo));
  }

private:
  HWND mWindow;
  QComboBox* mCombo;
};

class OwnerDrawnButton : public QPushButton {
public:
  OwnerDrawnButton(HWND window, QWidget* parent) : QPushButton(parent), mWindow(window) { setAutoDefault(false); }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    UINT state = (isDown() ? ODS_SELECTED : 0) | (hasFocus() ? ODS_FOCUS : 0) | (isEnabled() ? 0 : ODS_DISABLED);
    QzOwnerDraw::DrawItem(mWindow, &painter, ODT_BUTTON, 0, state, rect(), 0);
  }

private:
  HWND mWindow;
};

} // namespace

namespace QzOwnerDraw {

bool IsOwnerDrawnCombo(HWND window)
{
  return window->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE);
}

bool HasNoStrings(HWND window)
{
  return IsOwnerDrawnCombo(window) && !(window->style & CBS_HASSTRINGS);
}

// An index outside the list gives CB_ERR as data; an item that never got data gives 0, which
// DeleteItems skips.
ULONG_PTR ItemData(QComboBox* combo, int index)
{
  if (index < 0 || index >= combo->count())
    return ULONG_PTR(CB_ERR);
  return ULONG_PTR(combo->itemData(index).toLongLong());
}

void DrawItem(HWND window, QPainter* painter, UINT type, UINT itemID, UINT state, const QRect& area, ULONG_PTR data)
{
  if (!QzIsLive(window) || !QzIsLive(window->parent))
    return;
  // Undoes whatever the parent does to the painter's state, so that it cannot spill into the next
  // item.
  painter->save();
  painter->setClipRect(area, Qt::IntersectClip);
  HDC dc = QzCreateWindowDC(window, painter);
  // QRect's right and bottom lie inside the area and RECT's just outside: left 10 and width 50
  // give right() 59 and a RECT right of 60.
  DRAWITEMSTRUCT item{type, UINT(window->id), itemID, ODA_DRAWENTIRE, state, window, dc,
                      RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1}, data};
  SendMessage(window->parent, WM_DRAWITEM, IdOf(window), reinterpret_cast<LPARAM>(&item));
  QzDeleteWindowDC(dc);
  painter->restore();
}

QAbstractButton* CreateButton(HWND window, QWidget* parent)
{
  return new OwnerDrawnButton(window, parent);
}

void SetUpCombo(HWND window, QComboBox* combo)
{
  combo->setItemDelegate(new ItemPainter(window, combo));
  // Fixed rows are measured once, here; MeasureItem does it item by item.
  if (window->style & CBS_OWNERDRAWFIXED)
    combo->setProperty(kRowHeight, AskHeight(window, combo, 0, 0));
}

// The item's data has to be set beforehand, since it is passed to the parent.
void MeasureItem(HWND window, QComboBox* combo, int index)
{
  combo->setItemData(index, AskHeight(window, combo, UINT(index), ItemData(combo, index)), kHeightRole);
}

// Halves the range by asking the parent, so the list must already be sorted by the same
// comparison. Adding 20 to 10, 20, 20, 30 compares with index 2, then 3, and returns 3. Without a
// live parent each comparison counts as 0 and the item goes to the end.
int SortedIndex(HWND window, QComboBox* combo, ULONG_PTR data)
{
  // The first item that the new one sorts before; equal items keep their order of adding.
  int low = 0, high = combo->count();
  while (low < high) {
    int middle = low + (high - low) / 2;
    COMPAREITEMSTRUCT compare{ODT_COMBOBOX, UINT(window->id), window, UINT(-1), data,
                              UINT(middle), ItemData(combo, middle), 0};
    LRESULT order = QzIsLive(window->parent)
                        ? SendMessage(window->parent, WM_COMPAREITEM, IdOf(window), reinterpret_cast<LPARAM>(&compare))
                        : 0;
    if (int(order) < 0)
      high = middle;
    else
      low = middle + 1;
  }
  return low;
}

int FindData(QComboBox* combo, int start, ULONG_PTR data)
{
  int count = combo->count();
  for (int n = 0; n < count; ++n) {
    // Begins after start and wraps round, trying start itself last: start 2 of 4 items tries 3, 0,
    // 1, 2. A start of -1 begins with the first item.
    int i = (start + 1 + n + count) % count;
    if (ItemData(combo, i) == data)
      return i;
  }
  return CB_ERR;
}

// Has to run before the items are removed, since it reads their data.
void DeleteItems(HWND window, QComboBox* combo, int first, int count)
{
  // The count is read anew each time, as the parent may change the list while it handles the
  // message.
  for (int index = first; index < first + count && index < combo->count(); ++index) {
    ULONG_PTR data = ItemData(combo, index);
    if (!data || !QzIsLive(window->parent))
      continue;
    DELETEITEMSTRUCT item{ODT_COMBOBOX, UINT(window->id), UINT(index), window, data};
    SendMessage(window->parent, WM_DELETEITEM, IdOf(window), reinterpret_cast<LPARAM>(&item));
  }
}

} // namespace QzOwnerDraw
