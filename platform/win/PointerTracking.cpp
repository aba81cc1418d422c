// The loop of a drag led by a window: the window's widget holds the mouse, and the events
// of the pointer and Escape go to the drag until it ends.
#include "WindowObject.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

class PointerFilter : public QObject {
public:
  PointerFilter(const std::function<bool(UINT, POINT)>& track, QEventLoop& loop) : mTrack(track), mLoop(loop) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override
  {
    switch (event->type()) {
    case QEvent::MouseMove:
      return Hand(WM_MOUSEMOVE, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    case QEvent::MouseButtonRelease:
      // The release goes on to the widget as well, so Qt lets go of the button's grab.
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Hand(WM_LBUTTONUP, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
      return true;
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return Hand(WM_KEYDOWN, QCursor::pos());
      return true;
    default:
      return false;
    }
  }

private:
  bool Hand(UINT message, QPoint screen)
  {
    if (mDone)
      return true;
    try {
      mDone = !mTrack(message, POINT{screen.x(), screen.y()});
    } catch (...) {
      mDone = true;
    }
    if (mDone)
      mLoop.quit();
    return true;
  }

  const std::function<bool(UINT, POINT)>& mTrack;
  QEventLoop& mLoop;
  bool mDone = false;
};

}  // namespace

BOOL QzTrackPointer(HWND window, const std::function<bool(UINT message, POINT screen)>& track)
{
  if (!QzOnUiThread() || !QzIsLive(window) || !window->widget || !window->widget->isVisible())
    return FALSE;
  QPointer<QWidget> widget = window->widget;
  QEventLoop loop;
  PointerFilter filter(track, loop);
  qApp->installEventFilter(&filter);
  widget->grabMouse();
  widget->grabKeyboard();
  loop.exec();
  qApp->removeEventFilter(&filter);
  if (widget) {
    widget->releaseKeyboard();
    widget->releaseMouse();
  }
  return TRUE;
}
