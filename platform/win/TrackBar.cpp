#include "ControlSupport.h"
#include "win_trackbar.h"

#include <QMouseEvent>
#include <QSlider>
#include <algorithm>

// Track bars on a slider. A move from code notifies no one; letting the thumb go after the
// user pressed the bar tells the parent, whatever the press did (drag or page step).
using namespace QzControls;

namespace {

class TrackBar : public QSlider {
public:
  TrackBar(HWND window, QWidget* parent) : QSlider(parent), mWindow(window) {}

protected:
  void mouseReleaseEvent(QMouseEvent* event) override
  {
    QSlider::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && QzIsLive(mWindow))
      NotifyParent(mWindow, NM_RELEASEDCAPTURE);
  }

private:
  HWND mWindow;
};

QSlider::TickPosition Ticks(DWORD style)
{
  if (style & TBS_NOTICKS)
    return QSlider::NoTicks;
  if (style & TBS_BOTH)
    return QSlider::TicksBothSides;
  return (style & TBS_TOP) ? QSlider::TicksAbove : QSlider::TicksBelow;
}

// The platform's keys move by one and by a fifth of the range.
void SetRange(QSlider* slider, int minimum, int maximum)
{
  slider->setRange(minimum, std::max(minimum, maximum));
  slider->setPageStep(std::max(1, (slider->maximum() - slider->minimum()) / 5));
}

QWidget* CreateTrackBar(HWND window, QWidget* parent)
{
  auto* slider = new TrackBar(window, parent);
  slider->setOrientation((window->style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal);
  slider->setTickPosition(Ticks(window->style));
  slider->setSingleStep(1);
  SetRange(slider, 0, 100);
  return slider;
}

LRESULT TrackBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* slider = WidgetOf<QSlider>(window);
  if (!slider)
    return DefWindowProc(window, message, wParam, lParam);
  switch (message) {
  case TBM_GETPOS:
    return slider->value();
  case TBM_GETRANGEMIN:
    return slider->minimum();
  case TBM_GETRANGEMAX:
    return slider->maximum();
  case TBM_SETPOS: {
    StFromCode fromCode(window);
    slider->setValue(std::clamp(int(lParam), slider->minimum(), slider->maximum()));
    return 0;
  }
  case TBM_SETRANGE: {
    StFromCode fromCode(window);
    SetRange(slider, LOWORD(lParam), HIWORD(lParam));
    return 0;
  }
  default:
    return DefWindowProc(window, message, wParam, lParam);
  }
}

const bool sTrackBarRegistered = [] {
  BuiltIn(TRACKBAR_CLASS, TrackBarProc, CreateTrackBar);
  return true;
}();

}  // namespace
