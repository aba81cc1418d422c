/*
 * Provides Windows-style windows on top of Qt widgets. CreateWindowEx pairs an HWND__ with a
 * widget, and a QzEventBridge on that widget turns Qt events into messages, which QzDispatch hands
 * to the window's procedure; DefWindowProc says through qtDefault when Qt should go on with the
 * event. Widgets lead back to their window through the "qzHwnd" property. Handles are pointers
 * checked against a set of live windows, and a procedure may destroy its own window, so code here
 * tests QzIsLive again after sending a message. Creation and sent or posted messages run on Qt's
 * application thread.
 */
#include "DrawMode.h"
#include "GdiObject.h"
#include "KeyboardState.h"
#include "WindowObject.h"
#include "X11Desktop.h"
#include "win_input.h"
#include "win_shell.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QThread>
#include <QWheelEvent>
#include <algorithm>
#include <memory>
#include <clocale>
#include <cstring>
#include <mutex>
#include <strings.h>
#include <unordered_set>
#include <vector>

namespace {

// Guards the set in LiveWindows. The mutex is not recursive, so QzIsLive must not be called while
// it is held.
std::mutex& LiveLock()
{
  static std::mutex lock;
  return lock;
}

// Membership tells whether a handle is still good without reading through it, which matters
// because a destroyed window's memory may be gone.
std::unordered_set<HWND>& LiveWindows()
{
  static std::unordered_set<HWND> windows;
  return windows;
}

// Held by pointer so that a class keeps its address when the vector grows; windows and the callers
// of QzFindClass hold plain pointers to these objects.
std::vector<std::unique_ptr<QzWindowClass>>& Classes()
{
  static std::vector<std::unique_ptr<QzWindowClass>> classes;
  return classes;
}

// Each hook lives in its own allocation because its address serves as the HHOOK, and that must not
// move when others come or go.
struct Hook {
  int kind;
  HOOKPROC procedure;
};
// A hook works for the thread that set it: windows created and keys read on another thread do not
// see it.
thread_local std::vector<std::unique_ptr<Hook>> tHooks;

// A dialog procedure waiting for the dialog window that is being created.
thread_local DLGPROC tPendingDialogProc = nullptr;

// The one window whose updates LockWindowUpdate has turned off, or null.
HWND sLockedWindow = nullptr;

// A copy: a hook may unhook itself or add another while it runs.
std::vector<HOOKPROC> HookProcedures(int kind)
{
  std::vector<HOOKPROC> procedures;
  for (const auto& hook : tHooks)
    if (hook->kind == kind)
      procedures.push_back(hook->procedure);
  return procedures;
}

// The thread reads one input message: the WH_GETMESSAGE hooks see it first and may change
// it; WM_NULL means one of them took it.
bool ReadInput(MSG* message)
{
  // Hooks run in the order they were set, each seeing the changes of those before it. Once one
  // sets WM_NULL the rest are skipped.
  for (HOOKPROC procedure : HookProcedures(WH_GETMESSAGE))
    if (message->message != WM_NULL)
      procedure(HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(message));
  return message->message != WM_NULL;
}

// Called once a window is marked destroyed and no dispatch to it is left on the stack.
void FreeWindow(HWND window)
{
  delete window;
}

// Letters and digits have the same codes in Qt and in virtual keys, and the function keys run in
// step, so F5 is VK_F1 + 4. A key without a counterpart gives 0.
int VirtualKey(const QKeyEvent* event)
{
  int key = event->key();
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
    return key;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
    return VK_F1 + (key - Qt::Key_F1);
  switch (key) {
  case Qt::Key_Backspace:
    return VK_BACK;
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
    return VK_TAB;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return VK_RETURN;
  case Qt::Key_Escape:
    return VK_ESCAPE;
  case Qt::Key_Space:
    return VK_SPACE;
  case Qt::Key_PageUp:
    return VK_PRIOR;
  case Qt::Key_PageDown:
    return VK_NEXT;
  case Qt::Key_End:
    return VK_END;
  case Qt::Key_Home:
    return VK_HOME;
  case Qt::Key_Left:
    return VK_LEFT;
  case Qt::Key_Up:
    return VK_UP;
  case Qt::Key_Right:
    return VK_RIGHT;
  case Qt::Key_Down:
    return VK_DOWN;
  case Qt::Key_Insert:
    return VK_INSERT;
  case Qt::Key_Delete:
    return VK_DELETE;
  case Qt::Key_Shift:
    return VK_SHIFT;
  case Qt::Key_Control:
    return VK_CONTROL;
  case Qt::Key_Alt:
    return VK_MENU;
  default:
    return 0;
  }
}

WPARAM MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
  WPARAM flags = 0;
  if (buttons & Qt::LeftButton)
    flags |= MK_LBUTTON;
  if (buttons & Qt::RightButton)
    flags |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton)
    flags |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier)
    flags |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier)
    flags |= MK_CONTROL;
  return flags;
}

// Turns a point of the widget into one of the client area. The casts through short keep negative
// coordinates, which occur over the border or during a drag: -5 is stored as 0xFFFB.
LPARAM PointParam(HWND window, QPoint widgetPoint)
{
  QPoint client = widgetPoint - QzClientOrigin(window);
  return MAKELPARAM(WORD(short(client.x())), WORD(short(client.y())));
}

// For each button the down, up and double-click messages are consecutive numbers, so the right
// button gives WM_RBUTTONDOWN, + 1 for up and + 2 for a double click.
UINT MouseMessage(QEvent::Type type, Qt::MouseButton button)
{
  int base = button == Qt::RightButton ? WM_RBUTTONDOWN : button == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
  switch (type) {
  case QEvent::MouseButtonPress:
    return UINT(base);
  case QEvent::MouseButtonRelease:
    return UINT(base + 1);
  case QEvent::MouseButtonDblClick:
    return UINT(base + 2);
  default:
    return WM_MOUSEMOVE;
  }
}

HWND FocusedControl()
{
  return QApplication::focusWidget() ? QzWindowOfWidget(QApplication::focusWidget()) : nullptr;
}

// Draws the edge in the strip that QzClientOrigin keeps free around the client area. A client edge
// takes precedence over a plain border in both places, and the frame starts below the menu bar.
void DrawNonClient(HWND window, QWidget* widget)
{
  bool clientEdge = window->exStyle & WS_EX_CLIENTEDGE;
  bool border = (window->style & WS_BORDER) && (window->style & WS_CHILD);
  if (!clientEdge && !border)
    return;
  QPainter painter(widget);
  QRect area = widget->rect();
  if (window->menuBar)
    area.setTop(window->menuBar->height());
  if (clientEdge) {
    painter.setPen(QzColour(GetSysColor(COLOR_BTNSHADOW)));
    painter.drawLine(area.topLeft(), area.topRight());
    painter.drawLine(area.topLeft(), area.bottomLeft());
    painter.setPen(QzColour(GetSysColor(COLOR_BTNHIGHLIGHT)));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.topRight(), area.bottomRight());
  } else {
    painter.setPen(Qt::black);
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height,
    // so it is shrunk by one to keep the right and bottom lines inside the widget.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
  }
}

}  // namespace

// Turns the Qt events of one window's widget into that window's messages.
class QzEventBridge : public QObject {
public:
  explicit QzEventBridge(HWND window) : mWindow(window) {}
  // The bridge is deleted later than its window, so events may still reach it; a null window makes
  // eventFilter pass them by.
  void Detach() { mWindow = nullptr; }

protected:
  bool eventFilter(QObject* object, QEvent* event) override;

private:
  // An input event goes to the window that Qt gives it to, not again to the parents it
  // propagates to (they only see it for the dialog manager).
  static bool FirstDelivery(QEvent* event)
  {
    static const QEvent* sLast = nullptr;
    static quint64 sLastTime = 0;
    auto* input = static_cast<QInputEvent*>(event);
    // Qt passes an ignored input event to the parent as the same object. The address alone is not
    // enough, because a later event may be created in the same place, so the timestamp must match
    // too.
    if (sLast == event && sLastTime == input->timestamp())
      return false;
    sLast = event;
    sLastTime = input->timestamp();
    return true;
  }

  bool Deliver(UINT message, WPARAM wParam, LPARAM lParam)
  {
    // Sends an input message and returns true when the event ends here. DefWindowProc sets
    // qtDefault when the message gets as far as that, and false then lets Qt handle the event.
    // Liveness is tested first because the procedure may have destroyed the window, which also
    // sets mWindow to null.
    mWindow->qtDefault = false;
    QzDispatch(mWindow, message, wParam, lParam);
    return QzIsLive(mWindow) && !mWindow->qtDefault;
  }
  // A key message is read as the platform's loop reads it, so the hooks may take it first.
  bool DeliverKey(const QKeyEvent* event, UINT message, WPARAM wParam, LPARAM lParam)
  {
    QPoint cursor = QCursor::pos();
    MSG read{mWindow, message, wParam, lParam, DWORD(event->timestamp()), {cursor.x(), cursor.y()}};
    // True ends the event: either a hook took the message or the window died in a hook. Otherwise
    // the message goes on with whatever values the hooks left in it.
    if (!ReadInput(&read) || !QzIsLive(mWindow))
      return true;
    return Deliver(read.message, read.wParam, read.lParam);
  }

  bool Paint(QWidget* widget);
  bool Key(QKeyEvent* event);
  // A mouse event of the widget or of a part of it (a list's viewport), at its place in the widget.
  bool Mouse(QWidget* receiver, QEvent* event);

  HWND mWindow;
};

bool QzEventBridge::Paint(QWidget* widget)
{
  // Kept in a local because Detach clears mWindow if a handler destroys the window during the
  // paint.
  HWND window = mWindow;
  QzPaintFrame(window, widget);
  if (!QzIsLive(window))
    return true;
  // BeginPaint gives a device context only while this is set, since Qt allows painting on a widget
  // only inside its paint event.
  window->inPaint = true;
  window->qtDefault = false;
  QzDispatch(window, WM_PAINT, 0, 0);
  if (!QzIsLive(window))
    return true;
  // The shared painter must be closed before DrawNonClient opens its own: a widget takes one
  // active painter at a time.
  QzEndPaint(window);
  window->inPaint = false;
  // Qt draws the widget itself only for a built-in class whose WM_PAINT went through to
  // DefWindowProc. In the other cases the event ends here, after the edge is drawn.
  bool qtPaints = window->qtDefault && window->windowClass->builtIn;
  if (!qtPaints)
    DrawNonClient(window, widget);
  return !qtPaints;
}

bool QzEventBridge::Mouse(QWidget* receiver, QEvent* event)
{
  QEvent::Type type = event->type();
  // The type is tested before FirstDelivery, which treats the event as an input event and would
  // misread another kind.
  if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick &&
       type != QEvent::MouseMove) ||
      !FirstDelivery(event))
    return false;
  // Exceptions must not travel through Qt's event handling, so they end here and the event counts
  // as handled.
  try {
    auto* mouse = static_cast<QMouseEvent*>(event);
    QPoint at = receiver->mapTo(mWindow->widget, mouse->position().toPoint());
    // The window's own frame gets the event first; what it takes is not sent as a client-area
    // message.
    if (QzFrameMouse(mWindow, mouse, at))
      return true;
    return Deliver(MouseMessage(type, mouse->button()), MouseFlags(mouse->buttons(), mouse->modifiers()),
                   PointParam(mWindow, at));
  } catch (...) {
    return true;
  }
}

bool QzEventBridge::Key(QKeyEvent* event)
{
  HWND window = mWindow;
  int key = VirtualKey(event);
  bool press = event->type() == QEvent::KeyPress;
  // A Tab press goes to Qt without becoming a message, which leaves moving the focus to Qt. Its
  // release is still sent as a key message.
  if (key == VK_TAB && press)
    return false;
  if (FirstDelivery(event)) {
    QzKeyboardState state(event->modifiers());
    // With Alt held a key is a system key, and the context bit says so.
    bool alt = event->modifiers() & Qt::AltModifier;
    // The low word is a repeat count of 1, bit 29 is set with Alt, and a release sets bits 30 and
    // 31. A plain release is 0xC0000001 and a press with Alt 0x20000001.
    LPARAM flags = LPARAM(1) | (alt ? LPARAM(1) << 29 : 0) | (press ? 0 : (LPARAM(3) << 30));
    UINT message = alt ? (press ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (press ? WM_KEYDOWN : WM_KEYUP);
    if (DeliverKey(event, message, WPARAM(key), flags))
      return true;
    // WM_CHAR follows the key press when the key produces text. Control characters below 0x20,
    // such as those of Enter and Escape, are left out, and a window that died during the key
    // message gets nothing more.
    if (press && !event->text().isEmpty() && event->text().at(0).unicode() >= 0x20 && QzIsLive(window) &&
        DeliverKey(event, WM_CHAR, WPARAM(event->text().at(0).unicode()), flags))
      return true;
    if (!QzIsLive(window))
      return true;
    // A control handles its own keys first; the dialog manager then sees what it ignored.
    if (window->windowClass->builtIn)
      return false;
  }
  // Also reached when a control ignored the press and Qt passed the same event up to the dialog:
  // FirstDelivery is then false, so the dialog manager sees the key without a second set of
  // messages. Presses with Ctrl or Alt are not dialog keys.
  if (!press || !window->isDialog || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
    return false;
  return QzDialogKey(window, key);
}

// Returning true stops the event; false lets Qt go on with it. A window being destroyed gets no
// more messages from its events, since DestroyTree sends the closing ones itself.
bool QzEventBridge::eventFilter(QObject* object, QEvent* event)
{
  HWND window = mWindow;
  if (!window || !QzIsLive(window) || window->destroying)
    return false;
  QWidget* widget = window->widget;
  // Objects other than the widget are parts added through QzRouteInput. Only their mouse events
  // become messages, with the position mapped to the widget.
  if (object != widget)
    return object->isWidgetType() && Mouse(static_cast<QWidget*>(object), event);
  try {
    switch (event->type()) {
    case QEvent::Paint:
      return Paint(widget);
    case QEvent::Resize:
      // The menu bar is placed first because its height is part of the client size that is then
      // reported.
      QzLayOutMenuBar(window);
      QzReportSize(window);
      return false;
    case QEvent::Move: {
      QPoint origin = widget->pos() + QzClientOrigin(window);
      // A move that leaves the client origin where it was last reported sends nothing. The new
      // place is stored before the message goes out, so a handler that causes another move event
      // does not get the same position twice.
      if (origin.x() != window->reportedX || origin.y() != window->reportedY) {
        window->reportedX = origin.x();
        window->reportedY = origin.y();
        QzDispatch(window, WM_MOVE, 0, MAKELPARAM(WORD(short(origin.x())), WORD(short(origin.y()))));
      }
      return false;
    }
    case QEvent::Close:
      // Ignoring the event keeps Qt from closing the widget by itself. The procedure decides on
      // WM_CLOSE, and DefWindowProc destroys the window.
      event->ignore();
      QzDispatch(window, WM_CLOSE, 0, 0);
      return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return Key(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return Mouse(widget, event);
    case QEvent::Wheel: {
      if (!FirstDelivery(event))
        return false;
      auto* wheel = static_cast<QWheelEvent*>(event);
      QPoint global = wheel->globalPosition().toPoint();
      // Wheel positions are screen coordinates, unlike those of the other mouse messages. The high
      // word of wParam carries the signed turn, so one notch towards the user is -120.
      return Deliver(WM_MOUSEWHEEL, MAKEWPARAM(WORD(MouseFlags(wheel->buttons(), wheel->modifiers())),
                                               WORD(short(wheel->angleDelta().y()))),
                     MAKELPARAM(WORD(short(global.x())), WORD(short(global.y()))));
    }
    case QEvent::FocusIn:
      QzDispatch(window, WM_SETFOCUS, 0, 0);
      return false;
    case QEvent::FocusOut:
      QzDispatch(window, WM_KILLFOCUS, 0, 0);
      return false;
    case QEvent::ContextMenu: {
      auto* menu = static_cast<QContextMenuEvent*>(event);
      return Deliver(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                     MAKELPARAM(WORD(short(menu->globalPos().x())), WORD(short(menu->globalPos().y()))));
    }
    default:
      return false;
    }
  } catch (...) {
    return true;
  }
}

// Lets mouse events of an inner widget, such as a viewport, reach the same bridge. The part must
// be inside the window's widget, because Mouse maps its positions with mapTo.
void QzRouteInput(HWND window, QWidget* part)
{
  if (QzIsLive(window) && window->bridge && part)
    part->installEventFilter(window->bridge);
}

// Creates the QApplication on first use, on the calling thread, which thereby becomes the UI
// thread. The numeric locale is set after that, because Qt's constructor loads the user's locale
// on Unix.
void QzEnsureApplication()
{
  if (QCoreApplication::instance())
    return;
  // QApplication keeps referring to argc and argv, so they are static.
  static int argc = 1;
  static char name[] = "pictavo";
  static char* argv[] = {name, nullptr};
  // Lives as long as the process: windows may exist until the very end.
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
  // Closing the last window does not end the loop; WM_QUIT does, through PostMessage.
  QApplication::setQuitOnLastWindowClosed(false);
  // Numbers read and print with '.' whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
}

void QzReportSize(HWND window)
{
  // The frame is worked out first because its insets change the client size measured below.
  if (window->created)
    QzRecalcFrame(window);
  QSize size = QzClientSize(window);
  // Nothing is sent before creation has finished, so a procedure does not see WM_SIZE ahead of
  // WM_CREATE. The size is stored before the dispatch, so a handler that triggers another report
  // of the same size does not recurse.
  if (!window->created || (size.width() == window->reportedWidth && size.height() == window->reportedHeight))
    return;
  window->reportedWidth = size.width();
  window->reportedHeight = size.height();
  QzDispatch(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(size.width()), WORD(size.height())));
}

// False as well while there is no application yet.
bool QzOnUiThread()
{
  return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Looks the pointer up before reading through it, so a stale handle is answered without touching
// freed memory. The answer holds only until the next message is sent, as any handler may destroy
// the window.
bool QzIsLive(HWND window)
{
  std::lock_guard<std::mutex> guard(LiveLock());
  return window && LiveWindows().count(window) && !window->destroyed;
}

HWND QzWindowOfWidget(const QWidget* widget)
{
  // Climbing lets an inner part, such as a list's viewport, resolve to the control it belongs to.
  // A widget whose window is gone is passed over in favour of its parents.
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    QVariant value = w->property("qzHwnd");
    if (value.isValid()) {
      auto* window = reinterpret_cast<HWND>(value.value<quintptr>());
      if (QzIsLive(window))
        return window;
    }
  }
  return nullptr;
}

LRESULT QzDispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (!QzIsLive(window) || !window->procedure)
    return 0;
  // Counts the calls to this window now on the stack. If WM_CLOSE leads to DestroyWindow, the
  // window is marked destroyed while the count is still 1, and its memory is released below when
  // the outer call returns. After a dispatch the caller must therefore check QzIsLive before it
  // touches the window.
  window->dispatchDepth++;
  LRESULT result = 0;
  // An exception in the procedure becomes the result 0, so the count below is still taken back.
  try {
    result = window->procedure(window, message, wParam, lParam);
  } catch (...) {
    result = 0;
  }
  if (--window->dispatchDepth == 0 && window->destroyed)
    FreeWindow(window);
  return result;
}

// The client corner in widget coordinates. With a menu bar 20 pixels high and a client edge it is
// (2, 22). Built-in classes get no inset for their edge here.
QPoint QzClientOrigin(HWND window)
{
  if (window->customFrame)
    return QPoint(window->frameInsets.left, window->frameInsets.top);
  QPoint origin(0, 0);
  if (window->menuBar)
    origin.ry() += window->menuBar->height();
  if (!window->windowClass->builtIn) {
    int inset = (window->exStyle & WS_EX_CLIENTEDGE) ? 2 : ((window->style & WS_BORDER) && (window->style & WS_CHILD)) ? 1 : 0;
    origin += QPoint(inset, inset);
  }
  return origin;
}

QSize QzClientSize(HWND window)
{
  if (!window->widget)
    return QSize(0, 0);
  if (window->customFrame) {
    const RECT& insets = window->frameInsets;
    QSize size = window->widget->size() - QSize(insets.left + insets.right, insets.top + insets.bottom);
    return QSize(std::max(0, size.width()), std::max(0, size.height()));
  }
  QPoint origin = QzClientOrigin(window);
  // The menu bar adds to y alone, so x is the inset by itself. For a 300 by 200 widget with origin
  // (2, 22) the client area is 300 - 4 = 296 by 200 - 22 - 2 = 176.
  int inset = origin.x();
  QSize size = window->widget->size() - QSize(2 * inset, origin.y() + inset);
  return QSize(std::max(0, size.width()), std::max(0, size.height()));
}

// The direct child windows in the order of Qt's child list, where raise and lower move them. Owned
// windows are Qt children too and are left out by isWindow. The result is a copy, so callers may
// destroy windows while they walk it.
std::vector<HWND> QzChildren(HWND window)
{
  std::vector<HWND> children;
  if (!window->widget)
    return children;
  for (QObject* object : window->widget->children()) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || widget->isWindow())
      continue;
    QVariant value = widget->property("qzHwnd");
    auto* child = value.isValid() ? reinterpret_cast<HWND>(value.value<quintptr>()) : nullptr;
    if (QzIsLive(child) && child->parent == window)
      children.push_back(child);
  }
  return children;
}

// Tests the destroyed flag directly because QzIsLive would take the lock that is already held. The
// set has no order, so neither has the result.
std::vector<HWND> QzOwnedWindows(HWND window)
{
  std::vector<HWND> owned;
  std::lock_guard<std::mutex> guard(LiveLock());
  for (HWND w : LiveWindows())
    if (w->parent == window && !(w->style & WS_CHILD) && !w->destroyed)
      owned.push_back(w);
  return owned;
}

const QzWindowClass* QzFindClass(LPCSTR name)
{
  if (!name)
    return nullptr;
  for (const auto& windowClass : Classes())
    if (strcasecmp(windowClass->name.c_str(), name) == 0)
      return windowClass.get();
  return nullptr;
}

// Takes ownership of the class. The builtIn mark keeps it from being unregistered and lets Qt draw
// and handle its widgets.
void QzRegisterBuiltInClass(QzWindowClass* windowClass)
{
  windowClass->builtIn = true;
  Classes().emplace_back(windowClass);
}

WORD RegisterClass(const WNDCLASS* wc)
{
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || QzFindClass(wc->lpszClassName))
    return 0;
  auto* windowClass = new QzWindowClass;
  windowClass->wc = *wc;
  windowClass->name = wc->lpszClassName;
  // The caller's strings may not outlive the call, so the stored structure points at the class's
  // own copies. A menu name that is really a resource number is no string and stays as it is.
  windowClass->wc.lpszClassName = windowClass->name.c_str();
  if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) {
    windowClass->menuName = wc->lpszMenuName;
    windowClass->wc.lpszMenuName = windowClass->menuName.c_str();
  }
  Classes().emplace_back(windowClass);
  return WORD(Classes().size());
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE)
{
  auto& classes = Classes();
  auto it = std::find_if(classes.begin(), classes.end(), [&](const std::unique_ptr<QzWindowClass>& c) {
    return !c->builtIn && className && strcasecmp(c->name.c_str(), className) == 0;
  });
  if (it == classes.end())
    return FALSE;
  {
    // Windows keep a plain pointer to their class, so a class still in use by a window in the live
    // set is not removed.
    std::lock_guard<std::mutex> guard(LiveLock());
    for (HWND w : LiveWindows())
      if (w->windowClass == it->get())
        return FALSE;
  }
  classes.erase(it);
  return TRUE;
}

// The name pointers in the result belong to the registered class and are good until it is
// unregistered.
BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wc)
{
  const QzWindowClass* windowClass = QzFindClass(className);
  if (!windowClass || !wc)
    return FALSE;
  *wc = windowClass->wc;
  return TRUE;
}

int GetClassName(HWND window, LPSTR name, int size)
{
  if (!QzIsLive(window) || !name || size <= 0)
    return 0;
  // One byte is kept for the terminator: "Button" in a buffer of 4 becomes "But" and returns 3.
  int length = std::min<int>(int(window->windowClass->name.size()), size - 1);
  std::memcpy(name, window->windowClass->name.c_str(), size_t(length));
  name[length] = 0;
  return length;
}

namespace {

// Builds the window in a fixed order: the object, its widget, the bridge, the entry in the live
// set, the hooks, the first placement, then WM_NCCREATE and WM_CREATE, and only then size and
// visibility. Returns null when the class or parent is missing, or when a handler refuses or
// destroys the window.
HWND CreateOnUiThread(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                      int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
  const QzWindowClass* windowClass = QzFindClass(className);
  if (!windowClass)
    return nullptr;
  bool child = style & WS_CHILD;
  if (child && !QzIsLive(parent))
    return nullptr;
  if (parent && !QzIsLive(parent))
    return nullptr;
  auto* window = new HWND__;
  window->windowClass = windowClass;
  window->procedure = windowClass->wc.lpfnWndProc;
  window->style = style;
  window->exStyle = exStyle;
  window->parent = parent;
  window->instance = instance;
  // For a child window the menu argument is its control id; for a top-level window it is a menu,
  // attached further down.
  window->id = child ? reinterpret_cast<UINT_PTR>(menu) : 0;
  window->text = windowName ? windowName : "";
  window->isDialog = windowClass->name == WC_DIALOG;
  // Taken out as it is used, so that another dialog created while this one is being set up does
  // not receive the same procedure.
  if (window->isDialog && tPendingDialogProc)
    window->dialogLongs[DWLP_DLGPROC] = reinterpret_cast<LONG_PTR>(std::exchange(tPendingDialogProc, nullptr));

  QWidget* parentWidget = parent ? parent->widget.data() : nullptr;
  // An owner given as a control stands for the top-level window that contains it.
  if (parentWidget && !child)
    parentWidget = parentWidget->window();
  QWidget* widget =
      windowClass->createWidget ? windowClass->createWidget(window, child ? parentWidget : nullptr) : new QWidget(child ? parentWidget : nullptr);
  if (!child) {
    Qt::WindowFlags flags = window->isDialog ? Qt::Dialog : Qt::Window;
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so the whole mask is compared: a
    // popup with just a border still has no title bar.
    if ((style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION)
      flags |= Qt::FramelessWindowHint;
    if (exStyle & WS_EX_TOPMOST)
      flags |= Qt::WindowStaysOnTopHint;
    if (exStyle & WS_EX_TOOLWINDOW)
      flags |= Qt::Tool;
    widget->setParent(parentWidget, flags);
    widget->setWindowTitle(QString::fromUtf8(window->text.c_str()));
  }
  // The link that QzWindowOfWidget and QzChildren follow back; DestroyTree clears it.
  widget->setProperty("qzHwnd", QVariant::fromValue(quintptr(window)));
  widget->setAttribute(Qt::WA_DeleteOnClose, false);
  if (!windowClass->builtIn) {
    // A class without a usable background brush gets the colour of button faces.
    QColor background;
    if (!QzBrushColour(windowClass->wc.hbrBackground, &background))
      background = QzColour(GetSysColor(COLOR_BTNFACE));
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    widget->setFont(QzDialogFont());
  }
  window->widget = widget;
  window->bridge = new QzEventBridge(window);
  widget->installEventFilter(window->bridge);
  // An owned window is a Qt child of its owner's widget and would take on a disabled owner's state.
  if ((style & WS_DISABLED) || !child)
    widget->setEnabled(!(style & WS_DISABLED));
  {
    // From here on QzIsLive accepts the window. The calls below, such as SetMenu and MoveWindow,
    // and the creation messages depend on that.
    std::lock_guard<std::mutex> guard(LiveLock());
    LiveWindows().insert(window);
  }
  if (!child && menu)
    SetMenu(window, menu);
  // The style alone takes dropped files, as a template's item asks for them.
  if (exStyle & WS_EX_ACCEPTFILES)
    DragAcceptFiles(window, TRUE);

  // The default is asked for through x alone and then replaces y as well; width does the same for
  // height.
  if (x == CW_USEDEFAULT) {
    x = child ? 0 : 100;
    y = child ? 0 : 100;
  }
  if (width == CW_USEDEFAULT) {
    width = child ? 0 : 640;
    height = child ? 0 : 480;
  }
  // The values follow the structure's own order, in which height comes before width and y before
  // x.
  CREATESTRUCT create{param, instance, menu, parent, height, width, y, x, LONG(style), windowName, className, exStyle};
  // Holds the object in memory while hooks and creation handlers run: if one destroys the window,
  // the code below can still read its flags.
  window->dispatchDepth++;
  for (HOOKPROC procedure : HookProcedures(WH_CBT)) {
    CBT_CREATEWND cbt{&create, nullptr};
    procedure(HCBT_CREATEWND, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&cbt));
  }
  // Placed before the creation messages, so a WM_CREATE handler already finds the real client
  // size. No WM_SIZE goes out yet because created is still false.
  MoveWindow(window, x, y, width, height, FALSE);
  // Creation is refused by 0 from WM_NCCREATE, in which case WM_CREATE is not sent, or by -1 from
  // WM_CREATE.
  bool created = QzDispatch(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) &&
                 QzDispatch(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) != -1;
  window->dispatchDepth--;
  if (!created || window->destroyed) {
    DestroyWindow(window);
    return nullptr;
  }
  window->created = true;
  QzReportSize(window);
  if (QzIsLive(window) && (style & WS_VISIBLE))
    ShowWindow(window, SW_SHOW);
  else if (QzIsLive(window) && child && window->widget)
    // Made without WS_VISIBLE, it stays hidden when its parent is shown.
    window->widget->hide();
  // The size and show messages may have led the program to destroy the window again.
  return QzIsLive(window) ? window : nullptr;
}

// Owned windows go first, then the window hears WM_DESTROY while its children still exist, then
// the children go, and WM_NCDESTROY comes last.
void DestroyTree(HWND window)
{
  // Set before any message goes out: a handler that calls DestroyWindow again returns at once, and
  // the bridge stops turning events into messages.
  window->destroying = true;
  for (HWND owned : QzOwnedWindows(window))
    if (!owned->destroying)
      DestroyTree(owned);
  // Done while the window is still live, since LockWindowUpdate turns updates on again only for a
  // live one.
  if (sLockedWindow == window)
    LockWindowUpdate(nullptr);
  QzDispatch(window, WM_DESTROY, 0, 0);
  for (HWND child : QzChildren(window))
    if (!child->destroying)
      DestroyTree(child);
  QzDispatch(window, WM_NCDESTROY, 0, 0);
  QzKillWindowTimers(window);
  if (window->bridge) {
    window->bridge->Detach();
    // Deleted later because this may be running inside the bridge's own eventFilter.
    window->bridge->deleteLater();
    window->bridge = nullptr;
  }
  if (window->widget) {
    window->widget->setProperty("qzHwnd", QVariant());
    // A child whose parent is also being destroyed is left to Qt, which deletes it with the
    // parent's widget. Others are hidden at once and deleted from the event loop, as one of their
    // events may be in progress.
    if (window->widget->parentWidget() == nullptr || window->widget->isWindow() ||
        (window->parent && !window->parent->destroying)) {
      window->widget->hide();
      window->widget->deleteLater();
    }
  }
  if (window->menu)
    SetMenu(window, nullptr);
  {
    // The handle leaves the set before the memory can go, so no lookup finds a freed window.
    std::lock_guard<std::mutex> guard(LiveLock());
    LiveWindows().erase(window);
  }
  window->destroyed = true;
  // With a dispatch still on the stack the object stays, and QzDispatch frees it on the way out.
  if (window->dispatchDepth == 0)
    FreeWindow(window);
}

}  // namespace

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
  QzEnsureApplication();
  if (QzOnUiThread())
    return CreateOnUiThread(exStyle, className, windowName, style, x, y, width, height, parent, menu, instance, param);
  HWND result = nullptr;
  std::string name = className ? className : "", title = windowName ? windowName : "";
  // Widgets must be created on the UI thread. The call blocks until that is done, so capturing by
  // reference is sound, but the UI thread has to be running its event loop. The hooks and the
  // pending dialog procedure consulted are then those of the UI thread.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [&] {
        result = CreateOnUiThread(exStyle, name.c_str(), windowName ? title.c_str() : nullptr, style, x, y, width, height,
                                  parent, menu, instance, param);
      },
      Qt::BlockingQueuedConnection);
  return result;
}

// The value is kept per thread and used up by the next dialog-class window, so it must be set on
// the UI thread right before that window is created.
void QzSetPendingDialogProc(DLGPROC procedure)
{
  tPendingDialogProc = procedure;
}

BOOL DestroyWindow(HWND window)
{
  if (!QzIsLive(window))
    return FALSE;
  // Already on its way out, for instance when called from a WM_DESTROY handler: the outer call
  // finishes the work.
  if (window->destroying)
    return TRUE;
  DestroyTree(window);
  return TRUE;
}

BOOL IsWindow(HWND window)
{
  // A handle may also stand for an X window of another program. XWindowOf tells the two kinds
  // apart and must be asked first, since such a handle is not in the live set.
  if (unsigned long foreign = X11Desktop::XWindowOf(window)) {
    X11Desktop* desktop = X11Desktop::Get();
    return desktop && desktop->IsWindow(foreign);
  }
  return QzIsLive(window);
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  return procedure ? procedure(window, message, wParam, lParam) : 0;
}

// Gives the default answer to a message. For painting, keys and the mouse it sets qtDefault, which
// tells the bridge to let Qt handle the event as well.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (!QzIsLive(window))
    return 0;
  switch (message) {
  case WM_NCCREATE: {
    auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
    if (create && create->lpszName)
      window->text = create->lpszName;
    return TRUE;
  }
  case WM_SETTEXT:
    window->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
    if (window->widget && window->widget->isWindow())
      window->widget->setWindowTitle(QString::fromUtf8(window->text.c_str()));
    return TRUE;
  case WM_GETTEXT: {
    if (!lParam || wParam == 0)
      return 0;
    // wParam is the buffer size with the terminator: "Picture" with a size of 5 gives "Pict" and
    // returns 4.
    size_t length = std::min(window->text.size(), size_t(wParam) - 1);
    std::memcpy(reinterpret_cast<char*>(lParam), window->text.data(), length);
    reinterpret_cast<char*>(lParam)[length] = 0;
    return LRESULT(length);
  }
  case WM_GETTEXTLENGTH:
    return LRESULT(window->text.size());
  case WM_CLOSE:
    DestroyWindow(window);
    return 0;
  case WM_SYSCOMMAND:
    // The low four bits of a system command are for the system's own use and are masked off before
    // the comparison.
    if ((wParam & 0xFFF0) == SC_CLOSE)
      SendMessage(window, WM_CLOSE, 0, 0);
    return 0;
  case WM_PAINT: {
    window->qtDefault = true;
    if (window->windowClass->builtIn)
      return 0;
    // An empty paint still erases the background, because BeginPaint sends WM_ERASEBKGND.
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    return 0;
  }
  case WM_ERASEBKGND: {
    QColor colour;
    // Without a brush the answer 0 means not erased, and BeginPaint passes that on in fErase.
    if (!QzBrushColour(window->windowClass->wc.hbrBackground, &colour))
      return 0;
    RECT client;
    GetClientRect(window, &client);
    FillRect(reinterpret_cast<HDC>(wParam), &client, window->windowClass->wc.hbrBackground);
    return 1;
  }
  case WM_SETFONT:
    // The handle itself is kept, and BeginPaint and GetDC select it later, so it must stay valid
    // while the window uses it.
    window->font = reinterpret_cast<HFONT>(wParam);
    if (window->widget && window->font) {
      QFont font = QzFontFromLogFont(static_cast<HFONT__*>(static_cast<QzGdiObject*>(window->font))->logFont);
      window->widget->setFont(font);
    }
    if (lParam && window->widget)
      window->widget->update();
    return 0;
  case WM_GETFONT:
    return reinterpret_cast<LRESULT>(window->font);
  case WM_SETICON: {
    int which = wParam == ICON_SMALL ? 0 : 1;
    // The previous icon goes back to the caller and is not destroyed here.
    return reinterpret_cast<LRESULT>(std::exchange(window->icons[which], reinterpret_cast<HICON>(lParam)));
  }
  case WM_GETICON:
    return reinterpret_cast<LRESULT>(window->icons[wParam == ICON_SMALL ? 0 : 1]);
  case WM_CONTEXTMENU:
    // Climbs from child to parent until a procedure handles it or a window that is not a child is
    // reached.
    if ((window->style & WS_CHILD) && window->parent)
      return SendMessage(window->parent, WM_CONTEXTMENU, wParam, lParam);
    return 0;
  case WM_KEYDOWN:
  case WM_KEYUP:
  case WM_SYSKEYDOWN:
  case WM_SYSKEYUP:
  case WM_CHAR:
  case WM_MOUSEMOVE:
  case WM_LBUTTONDOWN:
  case WM_LBUTTONUP:
  case WM_LBUTTONDBLCLK:
  case WM_RBUTTONDOWN:
  case WM_RBUTTONUP:
  case WM_RBUTTONDBLCLK:
  case WM_MBUTTONDOWN:
  case WM_MBUTTONUP:
  case WM_MOUSEWHEEL:
    window->qtDefault = true;
    return 0;
  default:
    return QzDefFrameProc(window, message, wParam, lParam);
  }
}

LONG_PTR GetWindowLongPtr(HWND window, int index)
{
  if (!QzIsLive(window))
    return 0;
  switch (index) {
  case GWLP_WNDPROC:
    return reinterpret_cast<LONG_PTR>(window->procedure);
  case GWLP_HINSTANCE:
    return reinterpret_cast<LONG_PTR>(window->instance);
  case GWLP_HWNDPARENT:
    return reinterpret_cast<LONG_PTR>(window->parent);
  case GWL_STYLE: {
    // These two bits are read from the widget, not from the stored style. WA_ForceDisabled marks a
    // widget that was disabled itself, as opposed to one that is disabled through its parent, and
    // isHidden likewise ignores a hidden parent.
    DWORD style = window->style & ~DWORD(WS_VISIBLE | WS_DISABLED);
    if (window->widget && !window->widget->isHidden())
      style |= WS_VISIBLE;
    if (window->widget && window->widget->testAttribute(Qt::WA_ForceDisabled))
      style |= WS_DISABLED;
    return LONG_PTR(style);
  }
  case GWL_EXSTYLE:
    return LONG_PTR(window->exStyle);
  case GWLP_USERDATA:
    return window->userData;
  case GWLP_ID:
    return LONG_PTR(window->id);
  default: {
    // Other indexes, such as DWLP_DLGPROC, are kept in a map; one that was not set reads as 0.
    auto it = window->dialogLongs.find(index);
    return it == window->dialogLongs.end() ? 0 : it->second;
  }
  }
}

LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value)
{
  if (!QzIsLive(window))
    return 0;
  LONG_PTR previous = GetWindowLongPtr(window, index);
  switch (index) {
  case GWLP_WNDPROC:
    window->procedure = reinterpret_cast<WNDPROC>(value);
    break;
  case GWLP_HINSTANCE:
    window->instance = reinterpret_cast<HINSTANCE>(value);
    break;
  case GWL_STYLE:
    window->style = DWORD(value);
    if (window->widget) {
      // A new style also enables or disables and shows or hides the widget, so a caller changing
      // one bit should start from the value GetWindowLongPtr returns. Leaving out WS_VISIBLE hides
      // the window.
      window->widget->setEnabled(!(value & WS_DISABLED));
      window->widget->setVisible(value & WS_VISIBLE);
    }
    break;
  case GWL_EXSTYLE:
    window->exStyle = DWORD(value);
    break;
  case GWLP_USERDATA:
    window->userData = value;
    break;
  case GWLP_ID:
    window->id = UINT_PTR(value);
    break;
  default:
    window->dialogLongs[index] = value;
    break;
  }
  return previous;
}

// Cuts the value to 32 bits, so pointers need the Ptr form.
LONG GetWindowLong(HWND window, int index)
{
  return LONG(GetWindowLongPtr(window, index));
}

LONG SetWindowLong(HWND window, int index, LONG value)
{
  return LONG(SetWindowLongPtr(window, index, value));
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (!QzIsLive(window))
    return 0;
  // On the UI thread the procedure is called directly, ahead of anything that was posted.
  if (QzOnUiThread())
    return QzDispatch(window, message, wParam, lParam);
  // From another thread the call waits for the UI thread.
  LRESULT result = 0;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [&] { result = QzDispatch(window, message, wParam, lParam); },
      Qt::BlockingQueuedConnection);
  return result;
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (window && !QzIsLive(window))
    return FALSE;
  QzEnsureApplication();
  // The arguments are captured by value, so whatever lParam points to must still exist when the
  // message is delivered. The window is checked again then, since it may have been destroyed in
  // the meantime. With no window, WM_QUIT is the one message that has an effect.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [=] {
        if (!window) {
          if (message == WM_QUIT)
            QCoreApplication::exit(int(wParam));
          return;
        }
        if (QzIsLive(window))
          QzDispatch(window, message, wParam, lParam);
      },
      Qt::QueuedConnection);
  return TRUE;
}

void PostQuitMessage(int exitCode)
{
  PostMessage(nullptr, WM_QUIT, WPARAM(exitCode), 0);
}

// Returns the code given to PostQuitMessage.
int QzRunMessageLoop()
{
  QzEnsureApplication();
  return QApplication::exec();
}

void QzProcessPendingMessages()
{
  QzEnsureApplication();
  // processEvents does not carry out deleteLater requests by itself, so they are flushed before it
  // and again for those it caused.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

BOOL ShowWindow(HWND window, int command)
{
  if (!QzIsLive(window) || !window->widget)
    return FALSE;
  bool wasVisible = !window->widget->isHidden();
  bool show = command != SW_HIDE;
  // WM_SHOWWINDOW is sent only when visibility changes. Its handler may destroy the window, hence
  // the second check.
  if (show != wasVisible)
    QzDispatch(window, WM_SHOWWINDOW, show, 0);
  if (!QzIsLive(window) || !window->widget)
    return wasVisible;
  switch (command) {
  case SW_HIDE:
    window->widget->hide();
    break;
  case SW_SHOWMAXIMIZED:
    window->widget->showMaximized();
    break;
  case SW_MINIMIZE:
  case SW_SHOWMINIMIZED:
    window->widget->showMinimized();
    break;
  case SW_RESTORE:
    window->widget->showNormal();
    break;
  default:
    window->widget->show();
    break;
  }
  // A top-level window shown this way becomes the active one at once, as the program asks,
  // whether or not a window manager would give it the focus.
  bool activates = command == SW_SHOWNORMAL || command == SW_SHOW || command == SW_SHOWMAXIMIZED ||
                   command == SW_RESTORE || command == SW_SHOWDEFAULT;
  // SW_SHOWNA and the minimising commands are not among these, so they do not ask for activation.
  if (activates && !(window->style & WS_CHILD) && QzIsLive(window) && window->widget)
    window->widget->activateWindow();
  return wasVisible;
}

BOOL IsWindowVisible(HWND window)
{
  return QzIsLive(window) && window->widget && window->widget->isVisible();
}

BOOL EnableWindow(HWND window, BOOL enable)
{
  if (!QzIsLive(window) || !window->widget)
    return FALSE;
  bool wasDisabled = !window->widget->isEnabled();
  // Qt disables the windows a widget holds along with it and takes their focus away; the
  // windows it owns keep their own state and focus.
  std::vector<std::pair<QWidget*, QPointer<QWidget>>> owned;
  // Gathered before the widget is disabled, since the focus would be lost by then. Owned windows
  // that are disabled in their own right are left out. The QPointer turns null if the focused
  // widget is deleted in between.
  if (!enable)
    for (QWidget* held : window->widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (HWND ownedWindow = held->isWindow() ? QzWindowOfWidget(held) : nullptr;
          ownedWindow && !(ownedWindow->style & WS_DISABLED))
        owned.emplace_back(held, held->focusWidget());
  window->widget->setEnabled(enable);
  for (auto& [held, focus] : owned) {
    held->setEnabled(true);
    if (focus)
      focus->setFocus();
  }
  if (enable)
    window->style &= ~DWORD(WS_DISABLED);
  else
    window->style |= WS_DISABLED;
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND window)
{
  return QzIsLive(window) && window->widget && window->widget->isEnabled();
}

BOOL IsIconic(HWND window)
{
  if (unsigned long foreign = X11Desktop::XWindowOf(window)) {
    X11Desktop* desktop = X11Desktop::Get();
    return desktop && desktop->IsWindowMinimized(foreign);
  }
  return QzIsLive(window) && window->widget && window->widget->isMinimized();
}

BOOL IsZoomed(HWND window)
{
  if (unsigned long foreign = X11Desktop::XWindowOf(window)) {
    X11Desktop* desktop = X11Desktop::Get();
    return desktop && desktop->IsWindowMaximized(foreign);
  }
  return QzIsLive(window) && window->widget && window->widget->isMaximized();
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
  if (!QzIsLive(window) || !window->widget)
    return FALSE;
  QPoint position(x, y);
  // A child's position counts from the parent's client area, while Qt counts from the parent
  // widget. In a parent with client origin (2, 22), a child at (10, 10) goes to (12, 32).
  if ((window->style & WS_CHILD) && window->parent)
    position += QzClientOrigin(window->parent);
  window->widget->setGeometry(QRect(position, QSize(std::max(0, width), std::max(0, height))));
  // The platform reports the new size at once, also while the window is hidden.
  QzLayOutMenuBar(window);
  QzReportSize(window);
  // QzReportSize may have run a WM_SIZE handler that destroyed the window.
  if (QzIsLive(window) && window->widget && repaint)
    window->widget->update();
  QzWindowPosChanged(window, SWP_NOZORDER);
  return TRUE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
  if (!QzIsLive(window) || !window->widget)
    return FALSE;
  RECT rect;
  GetWindowRect(window, &rect);
  POINT topLeft{rect.left, rect.top};
  // MoveWindow expects a child's position in the parent's client area, so the current place is
  // converted before SWP_NOMOVE reuses it.
  if ((window->style & WS_CHILD) && window->parent)
    ScreenToClient(window->parent, &topLeft);
  if (flags & SWP_NOMOVE) {
    x = topLeft.x;
    y = topLeft.y;
  }
  if (flags & SWP_NOSIZE) {
    width = rect.right - rect.left;
    height = rect.bottom - rect.top;
  }
  if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE))
    MoveWindow(window, x, y, width, height, !(flags & SWP_NOREDRAW));
  if (flags & SWP_FRAMECHANGED) {
    // Works the frame out again and sends WM_SIZE if the client area changed with it, even when
    // the outer size stayed the same.
    QzReportSize(window);
    if (!QzIsLive(window) || !window->widget)
      return FALSE;
    window->widget->update();
    QzWindowPosChanged(window, flags);
  }
  if (!(flags & SWP_NOZORDER)) {
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST)
      window->widget->raise();
    else if (insertAfter == HWND_BOTTOM)
      window->widget->lower();
    else if (QzIsLive(insertAfter) && insertAfter->widget)
      window->widget->stackUnder(insertAfter->widget);
  }
  // Shows the window without activating it.
  if (flags & SWP_SHOWWINDOW)
    ShowWindow(window, SW_SHOWNA);
  if (flags & SWP_HIDEWINDOW)
    ShowWindow(window, SW_HIDE);
  return TRUE;
}

namespace {

RECT ScreenRect()
{
  return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace

// Right and bottom lie just past the last pixel. The rectangle is that of the widget, so a frame
// drawn around it by a window manager is not included.
BOOL GetWindowRect(HWND window, LPRECT rect)
{
  if (unsigned long foreign = X11Desktop::XWindowOf(window)) {
    X11Desktop* desktop = X11Desktop::Get();
    return desktop && desktop->GetWindowRect(foreign, rect);
  }
  if (window == GetDesktopWindow() && rect)
    return *rect = ScreenRect(), TRUE;
  if (!QzIsLive(window) || !window->widget || !rect)
    return FALSE;
  QWidget* widget = window->widget;
  QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
  *rect = RECT{topLeft.x(), topLeft.y(), topLeft.x() + widget->width(), topLeft.y() + widget->height()};
  return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect)
{
  if (window == GetDesktopWindow() && rect)
    return *rect = ScreenRect(), TRUE;
  if (!QzIsLive(window) || !rect)
    return FALSE;
  QSize size = QzClientSize(window);
  *rect = RECT{0, 0, size.width(), size.height()};
  return TRUE;
}

namespace {

// The screen position of the client area's top-left corner.
QPoint ClientScreenOrigin(HWND window)
{
  QWidget* widget = window->widget;
  QPoint origin = QzClientOrigin(window);
  return widget->mapToGlobal(origin);
}

}  // namespace

BOOL ScreenToClient(HWND window, LPPOINT point)
{
  if (!QzIsLive(window) || !window->widget || !point)
    return FALSE;
  QPoint origin = ClientScreenOrigin(window);
  point->x -= origin.x();
  point->y -= origin.y();
  return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point)
{
  if (!QzIsLive(window) || !window->widget || !point)
    return FALSE;
  QPoint origin = ClientScreenOrigin(window);
  point->x += origin.x();
  point->y += origin.y();
  return TRUE;
}

// A window that is null or not live counts as the screen, with origin (0, 0). From a client origin
// of (100, 50) to one of (30, 20), each point moves by (70, 30), which is also returned packed, x
// in the low word.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
  QPoint fromOrigin = QzIsLive(from) && from->widget ? ClientScreenOrigin(from) : QPoint(0, 0);
  QPoint toOrigin = QzIsLive(to) && to->widget ? ClientScreenOrigin(to) : QPoint(0, 0);
  QPoint delta = fromOrigin - toOrigin;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += delta.x();
    points[i].y += delta.y();
  }
  return MAKELONG(WORD(short(delta.x())), WORD(short(delta.y())));
}

HWND GetParent(HWND window)
{
  return QzIsLive(window) ? window->parent : nullptr;
}

HWND SetParent(HWND child, HWND parent)
{
  if (!QzIsLive(child) || (parent && !QzIsLive(parent)) || !child->widget)
    return nullptr;
  HWND previous = child->parent;
  RECT rect;
  GetWindowRect(child, &rect);
  // Qt hides a widget when its parent changes, so the visibility is noted here and put back at the
  // end.
  bool visible = !child->widget->isHidden();
  child->parent = parent;
  if (parent && (child->style & WS_CHILD)) {
    // Explicit flags: a window owned by the same parent becomes its child here too.
    child->widget->setParent(parent->widget, child->widget->windowFlags() & ~Qt::WindowType_Mask);
  } else if (parent) {
    child->widget->setParent(parent->widget->window(), child->widget->windowFlags() | Qt::Window);
  } else {
    child->widget->setParent(nullptr, child->widget->windowFlags() | Qt::Window);
  }
  child->widget->setVisible(visible);
  return previous ? previous : GetDesktopWindow();
}

// Climbs through child windows and stops at the first top-level one, so a window that is merely
// owned is not a child.
BOOL IsChild(HWND parent, HWND window)
{
  for (HWND w = QzIsLive(window) ? window : nullptr; w && (w->style & WS_CHILD); w = w->parent)
    if (w->parent == parent)
      return TRUE;
  return FALSE;
}

HWND GetWindow(HWND window, UINT relation)
{
  if (!QzIsLive(window))
    return nullptr;
  // For a window without WS_CHILD the parent field holds its owner.
  if (relation == GW_OWNER)
    return (window->style & WS_CHILD) ? nullptr : window->parent;
  if (relation == GW_CHILD) {
    std::vector<HWND> children = QzChildren(window);
    return children.empty() ? nullptr : children.front();
  }
  if (!(window->style & WS_CHILD) || !window->parent)
    return nullptr;
  // Siblings come in the order of QzChildren, so next and previous follow Qt's child list and end
  // in null at either side.
  std::vector<HWND> siblings = QzChildren(window->parent);
  auto it = std::find(siblings.begin(), siblings.end(), window);
  switch (relation) {
  case GW_HWNDFIRST:
    return siblings.front();
  case GW_HWNDLAST:
    return siblings.back();
  case GW_HWNDNEXT:
    return it + 1 < siblings.end() ? *(it + 1) : nullptr;
  case GW_HWNDPREV:
    return it > siblings.begin() ? *(it - 1) : nullptr;
  default:
    return nullptr;
  }
}

// This window is not in the live set, so QzIsLive is false for it; GetWindowRect, GetClientRect
// and GetDC compare the handle first for that reason.
HWND GetDesktopWindow()
{
  // The desktop is a window the layer never creates or shows; it answers its DC and size.
  static HWND__ desktop;
  return &desktop;
}

HWND GetDlgItem(HWND dialog, int id)
{
  if (!QzIsLive(dialog))
    return nullptr;
  // Looks at direct children and returns the first match. IDC_STATIC is also matched in its 16-bit
  // form, since an id may have been stored as a WORD.
  for (HWND child : QzChildren(dialog))
    if (int(child->id) == id || (id == IDC_STATIC && child->id == WORD(IDC_STATIC)))
      return child;
  return nullptr;
}

int GetDlgCtrlID(HWND window)
{
  return QzIsLive(window) ? int(window->id) : 0;
}

BOOL SetWindowText(HWND window, LPCSTR text)
{
  return QzIsLive(window) && SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int GetWindowText(HWND window, LPSTR text, int size)
{
  if (!text || size <= 0)
    return 0;
  // Cleared first, so the caller has an empty string also when the window turns out not to exist.
  text[0] = 0;
  if (unsigned long foreign = X11Desktop::XWindowOf(window)) {
    X11Desktop* desktop = X11Desktop::Get();
    std::string title = desktop ? desktop->GetWindowTitle(foreign) : std::string();
    size_t length = title.copy(text, size_t(size - 1));
    text[length] = 0;
    return int(length);
  }
  return QzIsLive(window) ? int(SendMessage(window, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(text))) : 0;
}

int GetWindowTextLength(HWND window)
{
  return QzIsLive(window) ? int(SendMessage(window, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

HWND SetFocus(HWND window)
{
  HWND previous = GetFocus();
  if (QzIsLive(window) && window->widget) {
    QWidget* widget = window->widget;
    if (widget->focusPolicy() == Qt::NoFocus)
      widget->setFocusPolicy(Qt::StrongFocus);
    widget->setFocus(Qt::OtherFocusReason);
  }
  return previous;
}

HWND GetFocus()
{
  return QCoreApplication::instance() ? FocusedControl() : nullptr;
}

HWND GetActiveWindow()
{
  return QCoreApplication::instance() && QApplication::activeWindow() ? QzWindowOfWidget(QApplication::activeWindow())
                                                                        : nullptr;
}

HWND SetActiveWindow(HWND window)
{
  HWND previous = GetActiveWindow();
  if (QzIsLive(window) && window->widget)
    window->widget->activateWindow();
  return previous;
}

BOOL SetForegroundWindow(HWND window)
{
  if (!QzIsLive(window) || !window->widget)
    return FALSE;
  window->widget->window()->raise();
  window->widget->window()->activateWindow();
  return TRUE;
}

HWND GetForegroundWindow()
{
  // Another program's window is the foreground one when none of the layer's is active.
  if (HWND active = GetActiveWindow())
    return active;
  X11Desktop* desktop = X11Desktop::Get();
  return desktop ? X11Desktop::ForeignWindow(desktop->GetActiveWindow()) : nullptr;
}

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint)
{
  if (!QzIsLive(window) || !paint || !window->widget)
    return nullptr;
  *paint = PAINTSTRUCT{};
  // Outside a Qt paint event there is nothing to draw on. The structure is already zeroed, so
  // EndPaint finds no device context and returns FALSE.
  if (!window->inPaint)
    return nullptr;
  // One painter serves the whole WM_PAINT, even if BeginPaint is called more than once. It is
  // shifted so that (0, 0) is the client corner and clipped to the client area, which keeps
  // drawing off the edge and menu bar.
  if (!window->painter) {
    window->painter = new QPainter(window->widget);
    QPoint origin = QzClientOrigin(window);
    window->painter->translate(origin);
    window->painter->setClipRect(QRect(QPoint(0, 0), QzClientSize(window)));
  }
  HDC dc = QzCreateWindowDC(window, window->painter);
  if (window->font)
    SelectObject(dc, window->font);
  paint->hdc = dc;
  paint->fErase = TRUE;
  GetClientRect(window, &paint->rcPaint);
  // A non-zero answer means the background was erased, so fErase becomes FALSE. The update
  // rectangle is the whole client area.
  paint->fErase = !SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  return dc;
}

// Releases the device context only. The painter stays open until the bridge calls QzEndPaint after
// WM_PAINT.
BOOL EndPaint(HWND, const PAINTSTRUCT* paint)
{
  if (!paint || !paint->hdc)
    return FALSE;
  QzDeleteWindowDC(paint->hdc);
  return TRUE;
}

void QzEndPaint(HWND window)
{
  if (window->painter) {
    window->painter->end();
    delete window->painter;
    window->painter = nullptr;
  }
}

HDC GetDC(HWND window)
{
  if (window == nullptr || window == GetDesktopWindow())
    return CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  if (!QzIsLive(window))
    return nullptr;
  // During a paint the context draws through the open painter, as a second one on the same widget
  // would fail.
  HDC dc = QzCreateWindowDC(window, window->inPaint ? window->painter : nullptr);
  if (window->font)
    SelectObject(dc, window->font);
  return dc;
}

HDC GetWindowDC(HWND window)
{
  if (!QzIsLive(window))
    return GetDC(window);
  return QzFrameDC(window);
}

int ReleaseDC(HWND, HDC dc)
{
  return DeleteDC(dc);
}

// The rectangle is in client coordinates and is shifted to the widget's. Painting is only
// scheduled; UpdateWindow forces it.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL)
{
  if (!QzIsLive(window) || !window->widget)
    return FALSE;
  if (rect)
    window->widget->update(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top)
                               .translated(QzClientOrigin(window)));
  else
    window->widget->update();
  return TRUE;
}

BOOL ValidateRect(HWND window, const RECT*)
{
  return QzIsLive(window);
}

BOOL UpdateWindow(HWND window)
{
  if (!QzIsLive(window) || !window->widget)
    return FALSE;
  if (window->widget->isVisible())
    window->widget->repaint();
  return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, void*, UINT flags)
{
  if (!QzIsLive(window))
    return FALSE;
  // Invalidation comes first, so that with both flags set the new area is painted before the call
  // returns.
  if (flags & (RDW_INVALIDATE | RDW_FRAME))
    InvalidateRect(window, rect, flags & RDW_ERASE);
  if (flags & RDW_UPDATENOW)
    UpdateWindow(window);
  return TRUE;
}

BOOL LockWindowUpdate(HWND window)
{
  if (!window) {
    if (QzIsLive(sLockedWindow) && sLockedWindow->widget)
      sLockedWindow->widget->setUpdatesEnabled(true);
    sLockedWindow = nullptr;
    return TRUE;
  }
  // One window can be locked at a time, and a second request fails while the first window is live.
  if (!QzIsLive(window) || !window->widget || (sLockedWindow && QzIsLive(sLockedWindow)))
    return FALSE;
  sLockedWindow = window;
  window->widget->setUpdatesEnabled(false);
  return TRUE;
}

// Colours are fixed values and do not follow the desktop's theme. An index not listed gets the
// grey of button faces.
DWORD GetSysColor(int index)
{
  switch (index) {
  case COLOR_WINDOW:
  case COLOR_HIGHLIGHTTEXT:
  case COLOR_BTNHIGHLIGHT:
    return RGB(255, 255, 255);
  case COLOR_WINDOWTEXT:
  case COLOR_BTNTEXT:
  case COLOR_WINDOWFRAME:
  case COLOR_3DDKSHADOW:
    return RGB(0, 0, 0);
  case COLOR_HIGHLIGHT:
    return RGB(0, 120, 215);
  case COLOR_BTNFACE:
  case COLOR_SCROLLBAR:
    return RGB(240, 240, 240);
  case COLOR_BTNSHADOW:
  case COLOR_GRAYTEXT:
    return RGB(160, 160, 160);
  case COLOR_3DLIGHT:
    return RGB(227, 227, 227);
  case COLOR_INFOBK:
    return RGB(255, 255, 225);
  case COLOR_BACKGROUND:
    return RGB(0, 0, 0);
  default:
    return RGB(240, 240, 240);
  }
}

// Each brush is made on first use and handed out again for the same index, so callers must not
// delete it.
HBRUSH GetSysColorBrush(int index)
{
  static HBRUSH brushes[32] = {};
  if (index < 0 || index >= 32)
    return nullptr;
  if (!brushes[index])
    brushes[index] = CreateSolidBrush(GetSysColor(index));
  return brushes[index];
}

int GetSystemMetrics(int index)
{
  QScreen* screen = QCoreApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
  // Before an application exists the size falls back to 1024 by 768, unless an X display supplies
  // it below.
  QRect geometry = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  // The screen that grabs read is the X display's, where there is one.
  if (X11Desktop* desktop = X11Desktop::Get())
    geometry = QRect(0, 0, desktop->GetWidth(), desktop->GetHeight());
  switch (index) {
  case SM_CXSCREEN:
  case SM_CXFULLSCREEN:
    return geometry.width();
  case SM_CYSCREEN:
  case SM_CYFULLSCREEN:
    return geometry.height();
  case SM_CXVSCROLL:
    return 17;
  case SM_CYCAPTION:
    return 23;
  case SM_CXBORDER:
  case SM_CYBORDER:
    return 1;
  case SM_CXICON:
  case SM_CYICON:
  case SM_CXCURSOR:
  case SM_CYCURSOR:
    return 32;
  case SM_CYMENU:
    return 20;
  case SM_CXMIN:
    return 136;
  case SM_CYMIN:
    return 39;
  case SM_CXFRAME:
  case SM_CYFRAME:
    return 4;
  case SM_CXSMICON:
  case SM_CYSMICON:
    return 16;
  case SM_CYSMCAPTION:
    return 17;
  default:
    return 0;
  }
}

// Sets the hook for the calling thread and refuses kinds other than the two that are run here. The
// handle stays good until UnhookWindowsHookEx frees the hook.
HHOOK SetWindowsHookEx(int kind, HOOKPROC procedure, HINSTANCE, DWORD)
{
  if ((kind != WH_CBT && kind != WH_GETMESSAGE) || !procedure)
    return nullptr;
  tHooks.push_back(std::make_unique<Hook>(Hook{kind, procedure}));
  return reinterpret_cast<HHOOK>(tHooks.back().get());
}

BOOL UnhookWindowsHookEx(HHOOK handle)
{
  auto it = std::find_if(tHooks.begin(), tHooks.end(),
                         [&](const std::unique_ptr<Hook>& hook) { return reinterpret_cast<HHOOK>(hook.get()) == handle; });
  if (it == tHooks.end())
    return FALSE;
  tHooks.erase(it);
  return TRUE;
}

// The loops over HookProcedures already call the hooks one after another, so there is nothing to
// pass on here.
LRESULT CallNextHookEx(HHOOK, int, WPARAM, LPARAM)
{
  return 0;
}
