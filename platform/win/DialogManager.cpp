// The dialog manager: the keys a dialog takes from its controls and the default push
// button's frame, which follows the focus.
//
// It watches every key before the widget it is meant for: Tab and Shift+Tab move the focus
// along the dialog's tab stops whatever control has it, and a multi-line edit without
// ES_WANTRETURN leaves Enter to the dialog (Ctrl+Enter and Ctrl+Tab type a new line and a
// tab there). Enter that no control takes presses the focused push button, else the default
// one, once the key is released: the control it was typed into sees the whole key first, so
// an entry that commits its text on Enter has done so before the dialog acts.
#include "WindowObject.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <strings.h>
#include <utility>
#include <vector>

namespace {

bool IsClass(HWND window, LPCSTR name)
{
  return window && window->windowClass && strcasecmp(window->windowClass->name.c_str(), name) == 0;
}

bool IsPushButton(HWND window)
{
  DWORD type = window ? window->style & BS_TYPEMASK : 0;
  return IsClass(window, WC_BUTTON) && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

bool IsMultiLineEdit(HWND window)
{
  return IsClass(window, WC_EDIT) && (window->style & ES_MULTILINE);
}

// A page inside a dialog is part of it: its controls take their turns in the dialog's order.
bool IsControlParent(HWND window)
{
  return (window->style & WS_CHILD) && (window->isDialog || (window->exStyle & WS_EX_CONTROLPARENT));
}

bool IsShownAndEnabled(HWND window)
{
  return (GetWindowLong(window, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

// The dialogs that hold a window, nearest first (the window itself when it is one).
std::vector<HWND> DialogsAround(HWND window)
{
  std::vector<HWND> dialogs;
  for (HWND w = window; QzIsLive(w); w = w->parent) {
    if (w->isDialog)
      dialogs.push_back(w);
    if (!(w->style & WS_CHILD))
      break;
  }
  return dialogs;
}

HWND NearestDialog(HWND window)
{
  std::vector<HWND> dialogs = DialogsAround(window);
  return dialogs.empty() ? nullptr : dialogs.front();
}

HWND OuterDialog(HWND window)
{
  std::vector<HWND> dialogs = DialogsAround(window);
  return dialogs.empty() ? nullptr : dialogs.back();
}

// The controls of a dialog in creation order, those of its shown pages in their place.
void CollectControls(HWND parent, std::vector<HWND>& controls)
{
  for (HWND child : QzChildren(parent)) {
    if (!IsControlParent(child))
      controls.push_back(child);
    else if (IsShownAndEnabled(child))
      CollectControls(child, controls);
  }
}

HWND NextTabStop(HWND dialog, HWND from, bool backwards)
{
  std::vector<HWND> controls;
  CollectControls(dialog, controls);
  int count = int(controls.size());
  // A window inside a control (its part) stands at the control's place.
  auto at = controls.end();
  for (HWND w = from; QzIsLive(w) && at == controls.end() && (w->style & WS_CHILD); w = w->parent)
    at = std::find(controls.begin(), controls.end(), w);
  int start = at != controls.end() ? int(at - controls.begin()) : backwards ? count : -1;
  for (int step = 1; step <= count; ++step) {
    HWND control = controls[((start + (backwards ? -step : step)) % count + count) % count];
    if ((GetWindowLong(control, GWL_STYLE) & WS_TABSTOP) && IsShownAndEnabled(control) && IsWindowEnabled(control))
      return control;
  }
  return nullptr;
}

void MoveFocus(HWND dialog, HWND from, bool backwards)
{
  HWND next = NextTabStop(dialog, from, backwards);
  if (!next)
    return;
  SetFocus(next);
  // An edit reached by the keyboard has its whole text selected.
  if (IsClass(next, WC_EDIT))
    SendMessage(next, EM_SETSEL, 0, -1);
}

void CollectPushButtons(HWND parent, std::vector<HWND>& buttons)
{
  for (HWND child : QzChildren(parent)) {
    if (IsPushButton(child))
      buttons.push_back(child);
    else if (IsControlParent(child))
      CollectPushButtons(child, buttons);
  }
}

HWND DefaultButton(HWND dialog)
{
  LRESULT answer = SendMessage(dialog, DM_GETDEFID, 0, 0);
  HWND button = HIWORD(answer) == DC_HASDEFID ? GetDlgItem(dialog, LOWORD(answer)) : nullptr;
  return IsPushButton(button) ? button : nullptr;
}

// One push button of the dialog shows the default frame: the focused one, else the
// dialog's default button.
void ShowDefaultFrame(HWND dialog, HWND focused)
{
  if (!QzIsLive(dialog))
    return;
  HWND chosen = IsPushButton(focused) && OuterDialog(focused) == dialog ? focused : DefaultButton(dialog);
  std::vector<HWND> buttons;
  CollectPushButtons(dialog, buttons);
  for (HWND button : buttons) {
    bool framed = (button->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    if (framed != (button == chosen))
      SendMessage(button, BM_SETSTYLE, button == chosen ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  }
}

void PressDefault(HWND dialog)
{
  HWND focused = GetFocus();
  HWND button = IsPushButton(focused) && GetParent(focused) == dialog ? focused : nullptr;
  LRESULT answer = SendMessage(dialog, DM_GETDEFID, 0, 0);
  WORD id = button ? WORD(button->id) : HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : WORD(IDOK);
  HWND target = button ? button : GetDlgItem(dialog, id);
  if (target && !IsWindowEnabled(target))
    return;
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(target));
}

// An item view's editor (a label being edited) handles its own keys: Enter and Escape end
// the edit, not the dialog.
bool InItemEditor(const QWidget* widget)
{
  HWND control = widget ? QzWindowOfWidget(widget) : nullptr;
  for (const QWidget* w = control ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
    if (qobject_cast<const QAbstractItemView*>(w))
      return true;
    if (w == control->widget)
      break;
  }
  return false;
}

// The dialog that Enter went to while the key is down.
HWND sEnterDialog = nullptr;

class DialogManager : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* object, QEvent* event) override
  {
    if (event == mForwarded || !object->isWidgetType())
      return false;
    try {
      switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return Key(static_cast<QWidget*>(object), static_cast<QKeyEvent*>(event));
      case QEvent::FocusIn:
        if (HWND control = QzWindowOfWidget(static_cast<QWidget*>(object)))
          ShowDefaultFrame(OuterDialog(control), control);
        return false;
      default:
        return false;
      }
    } catch (...) {
      return true;
    }
  }

private:
  // Sees a key first where Qt delivers it; it reaches the widgets around later, if at all.
  bool Key(QWidget* receiver, QKeyEvent* event);

  // The key as the receiver alone would have had it. Only this event passes unwatched: a
  // box that a handler opens meanwhile has its keys watched.
  void Forward(QWidget* receiver, const QKeyEvent& key)
  {
    QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), ushort(key.count()));
    const QEvent* outer = std::exchange(mForwarded, &copy);
    QApplication::sendEvent(receiver, &copy);
    mForwarded = outer;
  }

  const QEvent* mForwarded = nullptr;
};

bool DialogManager::Key(QWidget* receiver, QKeyEvent* event)
{
  HWND control = QzWindowOfWidget(receiver);
  if (!control || QApplication::activePopupWidget() || InItemEditor(receiver))
    return false;
  bool press = event->type() == QEvent::KeyPress;
  bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
  Qt::KeyboardModifiers modifiers = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  if (enter && !press && sEnterDialog) {
    HWND dialog = std::exchange(sEnterDialog, nullptr);
    if (NearestDialog(control) != dialog)
      return false;
    Forward(receiver, *event);
    if (QzIsLive(dialog))
      PressDefault(dialog);
    return true;
  }
  if (!press || !(enter || tab) || (modifiers & Qt::AltModifier) || !NearestDialog(control))
    return false;
  if (modifiers & Qt::ControlModifier) {
    if (!IsMultiLineEdit(control))
      return false;
    // Typed as the key alone: Enter without ES_WANTRETURN, and Tab, are the dialog's.
    QKeyEvent plain(QEvent::KeyPress, tab ? Qt::Key_Tab : Qt::Key_Return, Qt::NoModifier, tab ? "\t" : "\r");
    Forward(receiver, plain);
    return true;
  }
  if (tab) {
    bool backwards = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
    MoveFocus(OuterDialog(control), control, backwards);
    return true;
  }
  if (IsMultiLineEdit(control) && !(control->style & ES_WANTRETURN))
    return QzDialogKey(NearestDialog(control), VK_RETURN);
  return false;
}

}  // namespace

void QzStartDialogManager()
{
  static DialogManager* manager = nullptr;
  if (manager || !QCoreApplication::instance())
    return;
  manager = new DialogManager(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(manager);
}

bool QzDialogKey(HWND dialog, int key)
{
  if (InItemEditor(QApplication::focusWidget()))
    return key == VK_RETURN || key == VK_ESCAPE;
  if (key == VK_RETURN) {
    sEnterDialog = dialog;
    return true;
  }
  if (key == VK_ESCAPE) {
    sEnterDialog = nullptr;
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
    return true;
  }
  return false;
}

void QzShowDefaultButton(HWND dialog)
{
  ShowDefaultFrame(OuterDialog(dialog), GetFocus());
}
