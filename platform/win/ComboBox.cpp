/*
 * A Qt combo box is made to answer the CB_ messages and send the CBN_ notifications of a Win32
 * one. CreateCombo builds the widget and ties its signals to notifications, ComboProc carries out
 * the messages on it, and the registration at the end binds the two to the class name. Items
 * without strings keep their value as item data, and their drawing, measuring and order go through
 * QzOwnerDraw. Text lengths are given in UTF-8 bytes, while edit selections use Qt's character
 * positions.
 */
#include "ControlSupport.h"
#include "OwnerDraw.h"
#include "WindowObject.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStylePainter>
#include <algorithm>
#include <cstring>

// Combo boxes. The closed box is one line high; the height a template or MoveWindow gives
// a drop-down combo is that of the box with its list dropped, as the platform has it.
using namespace QzControls;

namespace {

class Combo : public QComboBox {
public:
  Combo(HWND window, QWidget* parent) : QComboBox(parent), mWindow(window) {}
  void showPopup() override
  {
    // Sent before the list opens, so a parent that fills the list on this notification does so in
    // time.
    Notify(mWindow, CBN_DROPDOWN);
    QComboBox::showPopup();
  }
  void hidePopup() override
  {
    QComboBox::hidePopup();
    Notify(mWindow, CBN_CLOSEUP);
  }
  // A simple combo shows its list below the edit at all times: its height is its own.
  bool IsSimple() const { return (mWindow->style & 3) == CBS_SIMPLE; }
  void SetDroppedHeight(int height)
  {
    // Kept, because a change of font works out the visible rows anew from it.
    mDroppedHeight = height;
    FitHeight();
  }
  void SetDroppedWidth(int width)
  {
    mDroppedWidth = width;
    view()->setMinimumWidth(width);
  }
  // Never narrower than the box itself.
  int DroppedWidth() const { return std::max(mDroppedWidth, width()); }

protected:
  void changeEvent(QEvent* event) override
  {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
      FitHeight();
  }

  // The selection field of an owner-drawn list is the parent's to paint; an edit part paints itself.
  void paintEvent(QPaintEvent* event) override
  {
    // With an edit part, or without owner drawing, Qt paints the whole box.
    if (!QzOwnerDraw::IsOwnerDrawnCombo(mWindow) || isEditable()) {
      QComboBox::paintEvent(event);
      return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are blanked so that the style draws only the frame and arrow, leaving the
    // field to the parent.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    UINT state = ODS_COMBOBOXEDIT | (hasFocus() ? ODS_SELECTED | ODS_FOCUS : 0) | (isEnabled() ? 0 : ODS_DISABLED);
    // With nothing selected the index -1 goes out as UINT(-1), the platform's item number for an
    // empty field.
    QzOwnerDraw::DrawItem(mWindow, &painter, ODT_COMBOBOX, UINT(currentIndex()), state, field,
                          QzOwnerDraw::ItemData(this, currentIndex()));
  }

private:
  // One line of the font with the box's edges; the list takes the rows that fit in the rest.
  void FitHeight()
  {
    if (IsSimple())
      return;
    int line = fontMetrics().height();
    setFixedHeight(line + 8);
    // An empty list has no row to measure, so a line of the font stands in and the division below
    // never meets zero.
    int row = view()->sizeHintForRow(0) > 0 ? view()->sizeHintForRow(0) : line;
    // With a line and row of 16 the box is 24 high; a dropped height of 150 leaves 124, which is 7
    // full rows. At least one row shows, even when no height was given.
    setMaxVisibleItems(std::max(1, (mDroppedHeight - height() - 2) / row));
  }

  HWND mWindow;
  int mDroppedHeight = 0;
  int mDroppedWidth = 0;
};

// The platform's combo hears the key releases of its edit part, so Enter typed into an
// editable combo reaches the combo's window.
class ComboEditKeys : public QObject {
public:
  // The combo is also the parent, so the filter is deleted along with it.
  explicit ComboEditKeys(QComboBox* combo) : QObject(combo), mCombo(combo) {}
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == QEvent::KeyRelease) {
      auto* key = static_cast<QKeyEvent*>(event);
      // The combo gets a copy of its own, since the original still goes on to the edit part when
      // the filter returns false.
      QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
      QCoreApplication::sendEvent(mCombo, &copy);
    }
    return false;
  }

private:
  QComboBox* mCombo;
};

QWidget* CreateCombo(HWND window, QWidget* parent)
{
  auto* combo = new Combo(window, parent);
  DWORD type = window->style & 3;
  combo->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
  // Otherwise Enter in the edit part would add the typed text to the list.
  combo->setInsertPolicy(QComboBox::NoInsert);
  // Qt emits activated only for a choice by the user, so a selection set by a message sends no
  // CBN_SELCHANGE.
  QObject::connect(combo, qOverload<int>(&QComboBox::activated), combo, [window](int) {
    Notify(window, CBN_SELCHANGE);
    Notify(window, CBN_SELENDOK);
  });
  if (combo->lineEdit())
    combo->lineEdit()->installEventFilter(new ComboEditKeys(combo));
  // textEdited likewise comes from typing only, not from setEditText, so WM_SETTEXT does not
  // report an edit here.
  if (combo->lineEdit())
    QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [window](const QString&) {
      Notify(window, CBN_EDITUPDATE);
      Notify(window, CBN_EDITCHANGE);
    });
  return combo;
}

// Prefix search from after `start`, wrapping, ignoring case, as the platform searches.
int FindItem(QComboBox* combo, int start, const QString& text, bool exact)
{
  int count = combo->count();
  for (int n = 0; n < count; ++n) {
    // With 4 items and start 2 the order is 3, 0, 1, 2, so the start item itself comes last; start
    // -1 begins at item 0. An empty combo never reaches the division.
    int i = (start + 1 + n + count) % count;
    QString item = combo->itemText(i);
    if (exact ? item.compare(text, Qt::CaseInsensitive) == 0 : item.startsWith(text, Qt::CaseInsensitive))
      return i;
  }
  return CB_ERR;
}

// Without strings (owner-drawn) the argument is the item's data. Only an added item goes
// to its sorted place; a sorted combo without strings asks its parent for the order.
int InsertItem(HWND window, QComboBox* combo, int index, LPARAM argument, bool sorted)
{
  bool dataOnly = QzOwnerDraw::HasNoStrings(window);
  QString text = dataOnly ? QString() : TextParam(argument);
  // An index equal to the count is allowed and appends, as -1 does.
  if (index > combo->count() || index < -1)
    return CB_ERR;
  if (index == -1)
    index = combo->count();
  if (sorted && (window->style & CBS_SORT)) {
    if (dataOnly) {
      index = QzOwnerDraw::SortedIndex(window, combo, ULONG_PTR(argument));
    } else {
      index = 0;
      // Equal texts stay in the order they were added: "ALPHA" goes after an existing "Alpha".
      while (index < combo->count() && combo->itemText(index).compare(text, Qt::CaseInsensitive) <= 0)
        ++index;
    }
  }
  StFromCode fromCode(window);
  // Selection and edit text are saved because Qt may change both on an insert, for instance by
  // selecting the first item put into an empty combo.
  int current = combo->currentIndex();
  QString edit = combo->isEditable() ? combo->currentText() : QString();
  combo->insertItem(index, text, QVariant::fromValue(qlonglong(dataOnly ? argument : 0)));
  // Adding an item never selects it.
  combo->setCurrentIndex(current >= index && current >= 0 ? current + 1 : current);
  // Setting the index can overwrite the edit part, so what the user had typed is put back last.
  if (combo->isEditable())
    combo->setEditText(edit);
  if (window->style & CBS_OWNERDRAWVARIABLE)
    QzOwnerDraw::MeasureItem(window, combo, index);
  return index;
}

// Text put into the edit part by code is shown from its start, as the platform's edit shows it,
// not scrolled to its end where Qt leaves the cursor.
void ShowTextStart(QComboBox* combo)
{
  if (combo->lineEdit())
    combo->lineEdit()->setCursorPosition(0);
}

LRESULT ComboProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  // The cast holds because CreateCombo, registered together with this procedure, makes nothing but
  // a Combo.
  auto* combo = static_cast<Combo*>(WidgetOf<QComboBox>(window));
  int index = int(wParam);
  bool valid = index >= 0 && index < combo->count();
  switch (message) {
  case WM_CREATE:
    combo->setCurrentIndex(-1);
    // The creation height is that of the box with its list dropped; the closed height comes from
    // the font.
    if (lParam)
      combo->SetDroppedHeight(reinterpret_cast<const CREATESTRUCT*>(lParam)->cy);
    if (QzOwnerDraw::IsOwnerDrawnCombo(window))
      QzOwnerDraw::SetUpCombo(window, combo);
    return 0;
  case WM_DESTROY:
    QzOwnerDraw::DeleteItems(window, combo, 0, combo->count());
    return DefWindowProc(window, message, wParam, lParam);
  case WM_SETTEXT: {
    StFromCode fromCode(window);
    if (combo->isEditable()) {
      combo->setEditText(TextParam(lParam));
      ShowTextStart(combo);
      return TRUE;
    }
    // A combo without an edit part can show only its items, so the text must equal one of them,
    // case aside. If none does, the selection stays as it was.
    int found = FindItem(combo, -1, TextParam(lParam), true);
    if (found == CB_ERR)
      return CB_ERR;
    combo->setCurrentIndex(found);
    ShowTextStart(combo);
    return TRUE;
  }
  case WM_GETTEXT:
    return CopyText(combo->currentText(), wParam, lParam);
  case WM_GETTEXTLENGTH:
    return combo->currentText().toUtf8().size();
  case WM_SETFOCUS:
    Notify(window, CBN_SETFOCUS);
    return 0;
  case WM_KILLFOCUS:
    Notify(window, CBN_KILLFOCUS);
    return 0;
  case CB_ADDSTRING:
    return InsertItem(window, combo, -1, lParam, true);
  case CB_INSERTSTRING:
    return InsertItem(window, combo, index, lParam, false);
  case CB_DELETESTRING: {
    if (!valid)
      return CB_ERR;
    // Called while the item and its data are still in the list; removing the row first would leave
    // index pointing at the next item.
    QzOwnerDraw::DeleteItems(window, combo, index, 1);
    StFromCode fromCode(window);
    combo->removeItem(index);
    return combo->count();
  }
  case CB_RESETCONTENT: {
    QzOwnerDraw::DeleteItems(window, combo, 0, combo->count());
    StFromCode fromCode(window);
    combo->clear();
    return CB_OKAY;
  }
  case CB_GETCOUNT:
    return combo->count();
  case CB_GETCURSEL:
    return combo->currentIndex() < 0 ? CB_ERR : combo->currentIndex();
  case CB_SETCURSEL: {
    StFromCode fromCode(window);
    combo->setCurrentIndex(valid ? index : -1);
    // When the index was already -1 Qt sees no change and leaves typed text standing, so it is
    // cleared separately.
    if (!valid && combo->isEditable())
      combo->setEditText(QString());
    ShowTextStart(combo);
    // Clearing with -1 also returns CB_ERR, although the selection has been cleared as asked.
    return valid ? index : CB_ERR;
  }
  case CB_GETLBTEXT:
    if (!valid || !lParam)
      return CB_ERR;
    // The caller receives the item's value instead of text, so its buffer must hold a ULONG_PTR.
    if (QzOwnerDraw::HasNoStrings(window)) {
      ULONG_PTR data = QzOwnerDraw::ItemData(combo, index);
      std::memcpy(reinterpret_cast<void*>(lParam), &data, sizeof(data));
      return sizeof(data);
    }
    // The message carries no buffer size, so the limit passed is the text's own length and its
    // terminating null; the caller must have provided that much room.
    return CopyText(combo->itemText(index), WPARAM(combo->itemText(index).toUtf8().size() + 1), lParam);
  case CB_GETLBTEXTLEN:
    if (valid && QzOwnerDraw::HasNoStrings(window))
      return sizeof(ULONG_PTR);
    return valid ? combo->itemText(index).toUtf8().size() : CB_ERR;
  case CB_SETITEMDATA:
    if (!valid)
      return CB_ERR;
    combo->setItemData(index, QVariant::fromValue(qlonglong(lParam)));
    return CB_OKAY;
  case CB_GETITEMDATA:
    // An item that was given no data yields 0, as InsertItem stored it. A stored -1 looks the same
    // as CB_ERR.
    return valid ? LRESULT(combo->itemData(index).toLongLong()) : CB_ERR;
  case CB_FINDSTRING:
  case CB_FINDSTRINGEXACT:
    if (QzOwnerDraw::HasNoStrings(window))
      return QzOwnerDraw::FindData(combo, valid ? index : -1, ULONG_PTR(lParam));
    // A start outside the list counts as -1, so the search begins at the first item.
    return combo->count() ? FindItem(combo, index < 0 || index >= combo->count() ? -1 : index, TextParam(lParam),
                                     message == CB_FINDSTRINGEXACT)
                          : CB_ERR;
  case CB_SELECTSTRING: {
    int found = combo->count() ? FindItem(combo, index < 0 || index >= combo->count() ? -1 : index, TextParam(lParam), false)
                               : CB_ERR;
    // Without a match the selection and the edit part keep what they had.
    if (found != CB_ERR) {
      StFromCode fromCode(window);
      combo->setCurrentIndex(found);
      ShowTextStart(combo);
    }
    return found;
  }
  case CB_SHOWDROPDOWN:
    wParam ? combo->showPopup() : combo->hidePopup();
    return TRUE;
  case CB_GETDROPPEDSTATE:
    return combo->view() && combo->view()->isVisible();
  case CB_SETDROPPEDWIDTH:
    if (int(wParam) < 0)
      return CB_ERR;
    combo->SetDroppedWidth(int(wParam));
    // The answer is the width in effect: asking for 50 on a box 120 wide returns 120.
    return combo->DroppedWidth();
  case CB_LIMITTEXT:
    // Zero restores 32767, the usual limit of a QLineEdit.
    if (combo->lineEdit())
      combo->lineEdit()->setMaxLength(wParam ? int(wParam) : 32767);
    return TRUE;
  case CB_SETEDITSEL:
    if (!combo->lineEdit())
      return CB_ERR;
    {
      // Read as signed 16-bit values, so 0xFFFF becomes -1: as the start it removes the selection,
      // as the end it means the end of the text. Start 0 and end -1 on five characters select all
      // five.
      int start = short(LOWORD(lParam)), end = short(HIWORD(lParam));
      int length = int(combo->lineEdit()->text().size());
      if (start < 0)
        combo->lineEdit()->deselect();
      else
        combo->lineEdit()->setSelection(start, (end < 0 || end > length ? length : end) - start);
    }
    return TRUE;
  case CB_GETEDITSEL: {
    QLineEdit* edit = combo->lineEdit();
    // Without a selection, start and end are both the cursor position; without an edit part, both
    // are 0.
    int start = edit && edit->hasSelectedText() ? edit->selectionStart() : edit ? edit->cursorPosition() : 0;
    int end = edit && edit->hasSelectedText() ? edit->selectionEnd() : start;
    // Either pointer may be null. The packed result holds only 16 bits of each position, the
    // pointers receive them whole.
    if (wParam)
      *reinterpret_cast<DWORD*>(wParam) = DWORD(start);
    if (lParam)
      *reinterpret_cast<DWORD*>(lParam) = DWORD(end);
    return MAKELRESULT(WORD(start), WORD(end));
  }
  default:
    return DefWindowProc(window, message, wParam, lParam);
  }
}

// The initialiser registers the class as a side effect during static initialisation, with no call
// needed from elsewhere.
const bool sComboBoxRegistered = [] {
  BuiltIn(WC_COMBOBOX, ComboProc, CreateCombo);
  return true;
}();

}  // namespace
