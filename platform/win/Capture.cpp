#include "WindowObject.h"
#include "win_capture.h"

#include <QPointer>

namespace {

HWND sCapture = nullptr;
// The widget that grabbed the mouse: a window that has gone, or a later window at the same
// address, is never taken for the capturing one.
QPointer<QWidget> sCaptureWidget;

}  // namespace

HWND GetCapture()
{
  if (!QzIsLive(sCapture) || !sCaptureWidget || sCapture->widget != sCaptureWidget)
    return nullptr;
  return sCapture;
}

HWND SetCapture(HWND window)
{
  HWND previous = GetCapture();
  if (!QzIsLive(window) || !window->widget || window == previous)
    return previous;
  if (sCaptureWidget)
    sCaptureWidget->releaseMouse();
  sCapture = window;
  sCaptureWidget = window->widget;
  window->widget->grabMouse();
  if (previous)
    SendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return previous;
}

BOOL ReleaseCapture()
{
  HWND previous = GetCapture();
  if (sCaptureWidget)
    sCaptureWidget->releaseMouse();
  sCapture = nullptr;
  sCaptureWidget = nullptr;
  if (previous)
    SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}
