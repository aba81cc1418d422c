/*
 * Implements the button, static, edit and progress bar classes on top of Qt widgets. Each class
 * pairs a factory, which builds the widget from the window's style and text, with a window
 * procedure, which turns messages into calls on that widget and leaves the rest to DefWindowProc.
 * Widget signals travel the other way, through Notify to the parent. Handlers whose changes could
 * raise such a signal hold an StFromCode guard while they make them. The pairs are registered
 * during static initialization, at the end.
 */
#include "GdiObject.h"
#include "ControlSupport.h"
#include "CursorObject.h"
#include "OwnerDraw.h"
#include "WindowObject.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <cstring>
#include <strings.h>

// The standard controls. Only a user's action notifies the parent (WM_COMMAND, WM_NOTIFY);
// a change made by a message from code sends nothing.
using namespace QzControls;

namespace {

// A static shows '&' marks as the platform does: "&&" is '&', a single '&' disappears.
QString WithoutPrefixes(const QString& text)
{
  QString result;
  for (int i = 0; i < text.size(); ++i) {
    // Skipping the mark and taking the next character as it is keeps the second '&' of a pair from
    // counting as a mark: "&Cut && Paste" gives "Cut & Paste". A mark at the very end has nothing
    // to take and is dropped.
    if (text[i] == '&' && i + 1 < text.size())
      ++i;
    else if (text[i] == '&')
      continue;
    result += text[i];
  }
  return result;
}

QPixmap PixmapOf(HGDIOBJ bitmap)
{
  // The casts below check nothing themselves, so the type has to be tested first; another kind of
  // object gives a null pixmap.
  if (GetObjectType(bitmap) != OBJ_BITMAP)
    return QPixmap();
  auto* object = static_cast<HBITMAP__*>(static_cast<QzGdiObject*>(bitmap));
  return QPixmap::fromImage(object->Picture(QRect(0, 0, object->width, object->height)));
}

// Buttons --------------------------------------------------------------------------------

// Check boxes and radio buttons that are not automatic keep their state when clicked: the
// owner sets it.
template <class Base> class ManualButton : public Base {
public:
  using Base::Base;
  // Set by CreateButton from the style: true for BS_AUTOCHECKBOX, BS_AUTO3STATE and
  // BS_AUTORADIOBUTTON.
  bool automatic = false;

protected:
  // Qt calls this on a click before it emits clicked. Doing nothing here therefore keeps the old
  // state, while the parent still gets its BN_CLICKED and can set a new one.
  void nextCheckState() override
  {
    if (automatic)
      Base::nextCheckState();
  }
};

DWORD ButtonType(HWND window)
{
  return window->style & BS_TYPEMASK;
}

// A button styled for a picture shows the picture in place of its text.
QString ShownText(HWND window, const QString& text)
{
  return (window->style & (BS_ICON | BS_BITMAP)) ? QString() : text;
}

// An automatic radio button clears the others of its group: the siblings from the one with
// WS_GROUP up to the next one with WS_GROUP.
void CheckInGroup(HWND button)
{
  std::vector<HWND> siblings = QzChildren(button->parent);
  auto it = std::find(siblings.begin(), siblings.end(), button);
  auto first = it;
  // Without a WS_GROUP on the way back, the group starts at the first sibling.
  while (first != siblings.begin() && !((*first)->style & WS_GROUP))
    --first;
  for (auto sibling = first; sibling != siblings.end(); ++sibling) {
    // The first sibling carries WS_GROUP as the start of this group, so only a later one ends it.
    // With A (WS_GROUP), B, C, D (WS_GROUP), a click on C goes back to A, clears A and B, and
    // stops at D.
    if (sibling != first && ((*sibling)->style & WS_GROUP))
      break;
    // Radio buttons that are not automatic are left alone, since their owner sets their state.
    if (*sibling != button && ButtonType(*sibling) == BS_AUTORADIOBUTTON)
      if (auto* radio = WidgetOf<QAbstractButton>(*sibling))
        radio->setChecked(false);
  }
}

QWidget* CreateButton(HWND window, QWidget* parent)
{
  QString text = QString::fromUtf8(window->text.c_str());
  DWORD type = ButtonType(window);
  QAbstractButton* button = nullptr;
  switch (type) {
  case BS_GROUPBOX:
    // A group box is no QAbstractButton and has no click to report, so it leaves before the
    // connection below. ButtonProc reaches it through its own cast.
    return new QGroupBox(WithoutPrefixes(text), parent);
  case BS_CHECKBOX:
  case BS_AUTOCHECKBOX:
  case BS_3STATE:
  case BS_AUTO3STATE: {
    auto* box = new ManualButton<QCheckBox>(ShownText(window, text), parent);
    box->automatic = type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE;
    box->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
    button = box;
    break;
  }
  case BS_RADIOBUTTON:
  case BS_AUTORADIOBUTTON: {
    auto* radio = new ManualButton<QRadioButton>(ShownText(window, text), parent);
    radio->automatic = type == BS_AUTORADIOBUTTON;
    // Qt's own exclusivity covers all radio buttons of one parent widget and knows nothing of
    // WS_GROUP. It is switched off so that CheckInGroup alone decides what gets cleared.
    radio->setAutoExclusive(false);
    button = radio;
    break;
  }
  case BS_OWNERDRAW:
    button = QzOwnerDraw::CreateButton(window, parent);
    break;
  default: {
    auto* push = new QPushButton(ShownText(window, text), parent);
    push->setFlat(window->style & BS_FLAT);
    // An auto-default button can take over the default role when it gets the focus in a Qt dialog.
    // Here the style, and later BM_SETSTYLE, decide.
    push->setAutoDefault(false);
    push->setDefault(type == BS_DEFPUSHBUTTON);
    button = push;
    break;
  }
  }
  // BS_LEFTTEXT puts the check box or radio circle after its text, at the right edge.
  if ((window->style & BS_LEFTTEXT) && button->isCheckable())
    button->setLayoutDirection(Qt::RightToLeft);
  // Qt emits clicked for a user's click and for click(), but not for setChecked(). BM_SETCHECK and
  // the clearing in CheckInGroup therefore never come through here.
  QObject::connect(button, &QAbstractButton::clicked, button, [window](bool) {
    if (!QzIsLive(window))
      return;
    // The siblings are cleared before the parent is notified, so its BN_CLICKED handler finds one
    // checked button in the group. The type is read from the style at each click, because
    // BM_SETSTYLE can change it.
    if (ButtonType(window) == BS_AUTORADIOBUTTON && WidgetOf<QAbstractButton>(window)->isChecked())
      CheckInGroup(window);
    Notify(window, BN_CLICKED);
  });
  return button;
}

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* button = WidgetOf<QAbstractButton>(window);
  auto* group = WidgetOf<QGroupBox>(window);
  switch (message) {
  case WM_SETTEXT: {
    StFromCode fromCode(window);
    // The window keeps the text as it was given. The widget may show less, with no text beside a
    // picture or without the '&' marks in a group box, so WM_GETTEXT reads this copy.
    window->text = TextParam(lParam).toStdString();
    if (button)
      button->setText(ShownText(window, TextParam(lParam)));
    if (group)
      group->setTitle(WithoutPrefixes(TextParam(lParam)));
    return TRUE;
  }
  case WM_GETTEXT:
    return CopyText(QString::fromUtf8(window->text.c_str()), wParam, lParam);
  case WM_GETTEXTLENGTH:
    // Counts UTF-8 bytes without the terminator, so a buffer for WM_GETTEXT needs one more.
    return LRESULT(window->text.size());
  case BM_GETCHECK: {
    auto* box = qobject_cast<QCheckBox*>(button);
    // A check box has a third state that isChecked() cannot tell apart, so it is asked first.
    // Radio buttons use the line below, where push buttons and group boxes answer BST_UNCHECKED.
    if (box)
      return box->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE : box->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return button && button->isCheckable() && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
  }
  // Checking a radio button here leaves the rest of its group as it is, because only a click runs
  // CheckInGroup.
  case BM_SETCHECK: {
    StFromCode fromCode(window);
    if (auto* box = qobject_cast<QCheckBox*>(button))
      box->setCheckState(wParam == BST_INDETERMINATE ? Qt::PartiallyChecked : wParam ? Qt::Checked : Qt::Unchecked);
    else if (button && button->isCheckable())
      button->setChecked(wParam == BST_CHECKED);
    return 0;
  }
  case BM_CLICK:
    // Runs without a guard, so this message acts like a user's click: the state moves on and the
    // parent gets BN_CLICKED. A disabled button ignores it.
    if (button && button->isEnabled())
      button->click();
    return 0;
  case BM_SETSTYLE:
    // Only the type bits are replaced. The widget is kept, and for a push button its default mark
    // follows the new type.
    window->style = (window->style & ~DWORD(BS_TYPEMASK)) | (DWORD(wParam) & BS_TYPEMASK);
    if (auto* push = qobject_cast<QPushButton*>(button))
      push->setDefault(ButtonType(window) == BS_DEFPUSHBUTTON);
    return 0;
  case BM_SETIMAGE: {
    if (!button || (wParam != IMAGE_BITMAP && wParam != IMAGE_ICON))
      return 0;
    // A null icon handle gives a null pixmap, which takes the picture off the button.
    QPixmap pixmap = wParam == IMAGE_BITMAP ? PixmapOf(reinterpret_cast<HGDIOBJ>(lParam))
                     : lParam                ? QPixmap::fromImage(reinterpret_cast<HICON>(lParam)->image)
                                             : QPixmap();
    button->setIcon(QIcon(pixmap));
    // Without this Qt would shrink a larger picture to the style's usual icon size.
    button->setIconSize(pixmap.size());
    // The button shows its own pixmap, so the handle is merely remembered for BM_GETIMAGE. Nothing
    // is destroyed here: the previous handle goes back to the sender.
    LONG_PTR previous = window->userData;
    window->userData = lParam;
    return previous;
  }
  case BM_GETIMAGE:
    return window->userData;
  default:
    return DefWindowProc(window, message, wParam, lParam);
  }
}

// Statics --------------------------------------------------------------------------------

QWidget* CreateStatic(HWND window, QWidget* parent)
{
  auto* label = new QLabel(parent);
  DWORD type = window->style & SS_TYPEMASK;
  Qt::Alignment horizontal = type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
  label->setAlignment(horizontal | ((window->style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop));
  // Only the three plain text types wrap; the other types keep their text on one line.
  label->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
  // Otherwise QLabel guesses the format, and text that looks like markup would be rendered as rich
  // text.
  label->setTextFormat(Qt::PlainText);
  label->setText(WithoutPrefixes(QString::fromUtf8(window->text.c_str())));
  if (type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_WHITERECT) {
    QColor colour = type == SS_BLACKRECT ? Qt::black : type == SS_GRAYRECT ? Qt::gray : Qt::white;
    label->setStyleSheet(QString("background-color: %1").arg(colour.name()));
  } else if (type == SS_BLACKFRAME || type == SS_ETCHEDFRAME) {
    label->setFrameStyle(type == SS_BLACKFRAME ? QFrame::Box | QFrame::Plain : QFrame::Box | QFrame::Sunken);
  }
  // Comes after the type's own frame, so SS_SUNKEN replaces a black or etched one.
  if (window->style & SS_SUNKEN)
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // A picture of a template names its bitmap resource as "#id".
  if (type == SS_BITMAP && window->text.size() > 1 && window->text[0] == '#') {
    // "#105" skips the '#' and looks for the bitmap with the id 105.
    LPCSTR name = MAKEINTRESOURCE(std::atoi(window->text.c_str() + 1));
    if (HBITMAP bitmap = LoadBitmap(QzFindResourceModule(name, RT_BITMAP), name)) {
      // The label holds its own pixmap, so the loaded bitmap can be deleted straight away.
      label->setPixmap(PixmapOf(bitmap));
      DeleteObject(bitmap);
    }
  }
  return label;
}

// Owned by its label, so it goes with it.
class ClickableLabel : public QObject {
public:
  ClickableLabel(HWND window, QLabel* label) : QObject(label), mWindow(window) {}

protected:
  // The style is read at each release, so a window that loses SS_NOTIFY stops notifying although
  // the filter stays installed.
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == QEvent::MouseButtonRelease && (mWindow->style & SS_NOTIFY))
      Notify(mWindow, STN_CLICKED);
    // False passes the event on to the label.
    return false;
  }

private:
  HWND mWindow;
};

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* label = WidgetOf<QLabel>(window);
  switch (message) {
  case WM_CREATE:
    // The label exists by the time this message comes, and the filter is installed once, according
    // to the style the window has then.
    if (window->style & SS_NOTIFY)
      label->installEventFilter(new ClickableLabel(window, label));
    return 0;
  case WM_SETTEXT:
    window->text = TextParam(lParam).toStdString();
    label->setText(WithoutPrefixes(TextParam(lParam)));
    return TRUE;
  case WM_GETTEXT:
    return CopyText(QString::fromUtf8(window->text.c_str()), wParam, lParam);
  case WM_GETTEXTLENGTH:
    return LRESULT(window->text.size());
  case STM_SETIMAGE: {
    LONG_PTR previous = window->userData;
    // As with buttons, the handle is remembered and the old one returned, with nothing destroyed.
    // A handle that is no bitmap leaves the label without a picture.
    window->userData = lParam;
    label->setPixmap(PixmapOf(reinterpret_cast<HGDIOBJ>(lParam)));
    return previous;
  }
  case STM_GETIMAGE:
    return window->userData;
  default:
    return DefWindowProc(window, message, wParam, lParam);
  }
}

// Edits ----------------------------------------------------------------------------------

QWidget* CreateEdit(HWND window, QWidget* parent)
{
  QString text = QString::fromUtf8(window->text.c_str());
  if (window->style & ES_MULTILINE) {
    auto* edit = new QPlainTextEdit(text, parent);
    edit->setReadOnly(window->style & ES_READONLY);
    edit->setLineWrapMode((window->style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    // Connected after the constructor has put in the first text, so that text notifies no one.
    // textChanged also fires for changes made by code, which is why EditProc holds a guard when it
    // sets or inserts text.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [window] {
      Notify(window, EN_UPDATE);
      Notify(window, EN_CHANGE);
    });
    return edit;
  }
  auto* edit = new QLineEdit(text, parent);
  edit->setReadOnly(window->style & ES_READONLY);
  if (window->style & ES_PASSWORD)
    edit->setEchoMode(QLineEdit::Password);
  // The pattern also accepts an empty text, so the user can clear the field.
  if (window->style & ES_NUMBER)
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
  if (window->style & ES_CENTER)
    edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  else if (window->style & ES_RIGHT)
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edit->setFrame(window->exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE) || window->style & WS_BORDER);
  // Unlike textChanged, textEdited is not raised by setText().
  QObject::connect(edit, &QLineEdit::textEdited, edit, [window](const QString&) {
    Notify(window, EN_UPDATE);
    Notify(window, EN_CHANGE);
  });
  return edit;
}

LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* line = WidgetOf<QLineEdit>(window);
  auto* multi = WidgetOf<QPlainTextEdit>(window);
  // CreateEdit makes one of two widgets, so one of the pointers above is null and the other
  // decides where the text comes from.
  auto text = [&] { return line ? line->text() : multi->toPlainText(); };
  switch (message) {
  case WM_SETTEXT: {
    StFromCode fromCode(window);
    if (line) {
      // Shown from its start with the caret there, as the platform's edit does.
      line->setText(TextParam(lParam));
      line->setCursorPosition(0);
    } else
      multi->setPlainText(TextParam(lParam));
    return TRUE;
  }
  case WM_GETTEXT:
    // Read from the widget, because typing changes it and not window->text.
    return CopyText(text(), wParam, lParam);
  case WM_GETTEXTLENGTH:
    // Bytes, to agree with what CopyText copies: "é" is one character but counts as 2.
    return text().toUtf8().size();
  case WM_SETFOCUS:
    Notify(window, EN_SETFOCUS);
    return 0;
  case WM_KILLFOCUS:
    Notify(window, EN_KILLFOCUS);
    return 0;
  case EM_SETSEL: {
    int start = int(wParam), end = int(lParam);
    int length = int(text().size());
    // A negative start drops the selection of a single-line edit; a multi-line one moves its caret
    // to the end.
    if (start < 0) {
      line ? line->deselect() : multi->moveCursor(QTextCursor::End);
      return 0;
    }
    // Positions count QString characters, not bytes. In a text of 5 characters, 0 and -1 select
    // everything, and 2 and 99 select from 2 to 5.
    if (end < 0 || end > length)
      end = length;
    start = std::min(start, length);
    if (line) {
      // QLineEdit takes a length, which may be negative: start 4 and end 1 give -3, a selection
      // that runs backwards with the caret at 1.
      line->setSelection(start, end - start);
    } else {
      QTextCursor cursor = multi->textCursor();
      // The first call places both anchor and caret; the second moves the caret alone. The other
      // way round would lose the selection.
      cursor.setPosition(start);
      cursor.setPosition(end, QTextCursor::KeepAnchor);
      multi->setTextCursor(cursor);
    }
    return 0;
  }
  case EM_GETSEL: {
    int start, end;
    if (line) {
      // Without a selection QLineEdit answers -1 for its bounds, so the caret position stands for
      // both.
      start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
      end = line->hasSelectedText() ? line->selectionEnd() : start;
    } else {
      start = multi->textCursor().selectionStart();
      end = multi->textCursor().selectionEnd();
    }
    if (wParam)
      *reinterpret_cast<DWORD*>(wParam) = DWORD(start);
    if (lParam)
      *reinterpret_cast<DWORD*>(lParam) = DWORD(end);
    // Each half holds 16 bits, so positions above 65535 come back whole only through the pointers.
    return MAKELRESULT(WORD(start), WORD(end));
  }
  // Replaces the selected text, or inserts at the caret when nothing is selected.
  case EM_REPLACESEL: {
    StFromCode fromCode(window);
    if (line)
      line->insert(TextParam(lParam));
    else
      multi->insertPlainText(TextParam(lParam));
    return 0;
  }
  case EM_LIMITTEXT:
    // Zero restores 32767, the default limit of QLineEdit. A multi-line edit gets no limit.
    if (line)
      line->setMaxLength(wParam ? int(wParam) : 32767);
    return 0;
  case EM_SETREADONLY:
    line ? line->setReadOnly(wParam) : multi->setReadOnly(wParam);
    // The style bit is kept in step with the widget for code that reads the style.
    window->style = wParam ? window->style | ES_READONLY : window->style & ~DWORD(ES_READONLY);
    return TRUE;
  case EM_GETMODIFY:
    return line ? line->isModified() : multi->document()->isModified();
  case EM_SETMODIFY:
    line ? line->setModified(wParam) : multi->document()->setModified(wParam);
    return 0;
  default:
    return DefWindowProc(window, message, wParam, lParam);
  }
}

// Progress bars --------------------------------------------------------------------------

QWidget* CreateProgress(HWND, QWidget* parent)
{
  auto* bar = new QProgressBar(parent);
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  return bar;
}

LRESULT ProgressProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* bar = WidgetOf<QProgressBar>(window);
  switch (message) {
  case PBM_SETRANGE:
  case PBM_SETRANGE32: {
    // Packs the low 16 bits of each end; PBM_GETRANGE gives the full values.
    LRESULT previous = MAKELRESULT(WORD(bar->minimum()), WORD(bar->maximum()));
    // PBM_SETRANGE packs both ends into lParam, while PBM_SETRANGE32 has the low end in wParam and
    // the high end in lParam.
    int low = message == PBM_SETRANGE ? LOWORD(lParam) : int(wParam);
    int high = message == PBM_SETRANGE ? HIWORD(lParam) : int(lParam);
    // A high end below the low one collapses the range: 50 and 10 give 50 to 50.
    bar->setRange(low, std::max(low, high));
    return previous;
  }
  case PBM_GETRANGE: {
    if (lParam) {
      auto* range = reinterpret_cast<PBRANGE*>(lParam);
      range->iLow = bar->minimum();
      range->iHigh = bar->maximum();
    }
    // wParam picks the end to answer: the minimum when it is set, the maximum when it is zero.
    return wParam ? bar->minimum() : bar->maximum();
  }
  case PBM_SETPOS: {
    // QProgressBar resets itself to one below its minimum when a new range leaves its value
    // outside. Such a bar is reported as standing at the minimum.
    int previous = std::max(bar->value(), bar->minimum());
    // QProgressBar ignores a value outside its range, so it is clamped first: 130 in 0 to 100
    // fills the bar.
    bar->setValue(std::clamp(int(wParam), bar->minimum(), bar->maximum()));
    return previous;
  }
  case PBM_DELTAPOS: {
    int previous = std::max(bar->value(), bar->minimum());
    // The step may be negative and starts from the corrected position: 90 plus 20 stops at 100.
    bar->setValue(std::clamp(previous + int(wParam), bar->minimum(), bar->maximum()));
    return previous;
  }
  case PBM_GETPOS:
    return std::max(bar->value(), bar->minimum());
  default:
    return DefWindowProc(window, message, wParam, lParam);
  }
}

// The constant exists to run the registrations before main() starts.
const bool sControlsRegistered = [] {
  BuiltIn(WC_BUTTON, ButtonProc, CreateButton);
  BuiltIn(WC_STATIC, StaticProc, CreateStatic);
  BuiltIn(WC_EDIT, EditProc, CreateEdit);
  BuiltIn(PROGRESS_CLASS, ProgressProc, CreateProgress);
  return true;
}();

}  // namespace
