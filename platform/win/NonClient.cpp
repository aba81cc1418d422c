// The frame that a window's procedure keeps around its client area (WM_NCCALCSIZE), its
// painting (WM_NCPAINT), its hit testing (WM_NCHITTEST) and the mouse messages there.
// Windows that leave these messages to the default procedure keep the layer's own frame.
#include "GdiObject.h"
#include "WindowObject.h"
#include "win_nonclient.h"

#include <QMouseEvent>

namespace {

// Gives a child's rectangle in its parent's client coordinates and that of other windows in screen
// coordinates.
RECT ParentRect(HWND window)
{
  RECT rect{};
  GetWindowRect(window, &rect);
  if ((window->style & WS_CHILD) && window->parent) {
    POINT topLeft{rect.left, rect.top};
    ScreenToClient(window->parent, &topLeft);
    OffsetRect(&rect, topLeft.x - rect.left, topLeft.y - rect.top);
  }
  return rect;
}

// The client rectangle that the layer gives a window of its own accord.
RECT StandardClient(HWND window, const RECT& windowRect)
{
  // customFrame is lowered while the two calls measure, so that they are asked as for a window
  // without a frame of its own, and is then put back.
  bool custom = std::exchange(window->customFrame, false);
  QPoint origin = QzClientOrigin(window);
  QSize size = QzClientSize(window);
  window->customFrame = custom;
  return RECT{windowRect.left + origin.x(), windowRect.top + origin.y(), windowRect.left + origin.x() + size.width(),
              windowRect.top + origin.y() + size.height()};
}

bool InClient(HWND window, QPoint widgetPoint)
{
  QRect client(QzClientOrigin(window), QzClientSize(window));
  return client.contains(widgetPoint);
}

UINT FrameMessage(QEvent::Type type)
{
  switch (type) {
  case QEvent::MouseButtonPress:
    return WM_NCLBUTTONDOWN;
  case QEvent::MouseButtonRelease:
    return WM_NCLBUTTONUP;
  case QEvent::MouseButtonDblClick:
    return WM_NCLBUTTONDBLCLK;
  default:
    return WM_NCMOUSEMOVE;
  }
}

}  // namespace

void QzRecalcFrame(HWND window)
{
  if (!QzIsLive(window) || !window->widget || window->windowClass->builtIn)
    return;
  RECT windowRect = ParentRect(window);
  RECT standard = StandardClient(window, windowRect);
  NCCALCSIZE_PARAMS params{};
  params.rgrc[0] = windowRect;
  QzDispatch(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params));
  // The procedure may have destroyed the window while it handled the message.
  if (!QzIsLive(window))
    return;
  // The default procedure answers the standard client area; a procedure that ignores the
  // message leaves the rectangle as it came.
  RECT client = params.rgrc[0];
  // Only a rectangle that differs from both the standard client area and the whole window counts
  // as a frame of the window's own.
  window->customFrame = !EqualRect(&client, &standard) && !EqualRect(&client, &windowRect);
  // A window of 100,100,300,250 with a client area of 104,120,296,246 gets the insets 4, 20, 4, 4.
  window->frameInsets = RECT{client.left - windowRect.left, client.top - windowRect.top,
                             windowRect.right - client.right, windowRect.bottom - client.bottom};
}

bool QzPaintFrame(HWND window, QWidget* widget)
{
  if (!window->customFrame)
    return false;
  QPainter painter(widget);
  // QzFrameDC draws through this painter while WM_NCPAINT is handled. It is local to this call, so
  // the pointer must be cleared before returning.
  window->framePainter = &painter;
  QzDispatch(window, WM_NCPAINT, 1, 0);
  if (QzIsLive(window))
    window->framePainter = nullptr;
  return true;
}

HDC QzFrameDC(HWND window)
{
  HDC dc = QzCreateWindowDC(window, window->framePainter);
  dc->wholeWindow = true;
  return dc;
}

// Returns true when the event is used up here and false when it is left to be handled as client
// input. A window that holds the capture keeps getting client input even over its frame.
bool QzFrameMouse(HWND window, QMouseEvent* event, QPoint point)
{
  if (!window->customFrame || GetCapture() == window || InClient(window, point))
    return false;
  // Presses and releases of other buttons over the frame are used up without a message.
  if (event->type() != QEvent::MouseMove && event->button() != Qt::LeftButton)
    return true;
  QPoint screen = window->widget->mapToGlobal(point);
  // Going through short keeps negative screen positions: -5 is packed as 0xFFFB and reads back as
  // -5 with GET_X_LPARAM.
  LPARAM screenPoint = MAKELPARAM(WORD(short(screen.x())), WORD(short(screen.y())));
  auto hit = WPARAM(QzDispatch(window, WM_NCHITTEST, 0, screenPoint));
  if (!QzIsLive(window))
    return true;
  // Each dispatch can destroy the window, so it is checked again before further use. The class
  // cursor is set only if WM_SETCURSOR was answered with 0.
  if (event->type() == QEvent::MouseMove &&
      !QzDispatch(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(WORD(hit), WM_MOUSEMOVE)) &&
      QzIsLive(window) && window->windowClass->wc.hCursor)
    SetCursor(window->windowClass->wc.hCursor);
  if (QzIsLive(window))
    QzDispatch(window, FrameMessage(event->type()), hit, screenPoint);
  return true;
}

void QzWindowPosChanged(HWND window, UINT flags)
{
  if (!QzIsLive(window) || !window->created)
    return;
  RECT rect = ParentRect(window);
  WINDOWPOS position{window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, flags};
  QzDispatch(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
}

LRESULT QzDefFrameProc(HWND window, UINT message, WPARAM, LPARAM lParam)
{
  switch (message) {
  case WM_NCCALCSIZE: {
    auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
    // rgrc[0] comes in as the window rectangle and leaves as the client rectangle.
    if (params)
      params->rgrc[0] = StandardClient(window, params->rgrc[0]);
    return 0;
  }
  case WM_NCHITTEST: {
    QPoint point = window->widget ? window->widget->mapFromGlobal(QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))
                                  : QPoint();
    return InClient(window, point) ? HTCLIENT : HTBORDER;
  }
  default:
    return 0;
  }
}
