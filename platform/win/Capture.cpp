#include "WindowObject.h"
#include "win_capture.h"

#include <QEvent>
#include <QPointer>

namespace {

HWND sCapture = nullptr;
// The widget that grabbed the mouse: a window that has gone, or a later window at the same
// address, is never taken for the capturing one.
QPointer<QWidget> sCaptureWidget;

// X refuses a pointer grab on a window that is not shown, and Qt then routes no mouse
// events to the widget at all: a capture taken before the window shows (in a dialog's
// initialisation) grabs once the widget is shown.
class GrabWhenShown : public QObject {
public:
  explicit GrabWhenShown(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Show && watched == parent()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget == sCaptureWidget)
        widget->grabMouse();
      deleteLater();
    }
    return false;
  }
};

void Grab(QWidget* widget)
{
  if (widget->isVisible())
    widget->grabMouse();
  else
    new GrabWhenShown(widget);
}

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
  Grab(window->widget);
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
