/*
 * Gives playback tests a movie, a way to add filters and windows whose contents can be read back
 * as images. Mouse and key messages of these windows gather in one list shared by them all, which
 * grows until ClearDrainedMessages empties it.
 */
#include "PlaybackFixture.h"

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

std::vector<UINT> sDrained;

// Notes only the kind of message, not its window, and still hands it on for default handling.
LRESULT DrainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_LBUTTONDOWN || message == WM_KEYDOWN)
    sDrained.push_back(message);
  return DefWindowProc(window, message, wParam, lParam);
}

// The tolerance leaves room for lossy coding and scaling: a red of 216 passes for 255, 215 does
// not.
bool Near(QColor colour, int red, int green, int blue)
{
  return std::abs(colour.red() - red) < 40 && std::abs(colour.green() - green) < 40 &&
         std::abs(colour.blue() - blue) < 40;
}

} // namespace

IBaseFilter* AddFilter(IGraphBuilder* graph, REFCLSID clsid, const char16_t* name)
{
  IBaseFilter* filter = nullptr;
  // The graph is asked only once the filter exists. If either step fails, Drop releases what there
  // is and leaves NULL; otherwise the caller owns a reference.
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                              reinterpret_cast<void**>(&filter))) ||
      FAILED(graph->AddFilter(filter, name)))
    Drop(filter);
  return filter;
}

bool MakeRedAboveBlueMovie(const std::string& path)
{
  std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "
                        "color=c=red:s=64x48:r=10:d=2,drawbox=x=0:y=24:w=64:h=24:color=blue:t=fill -c:v mjpeg '" +
                        path + "'";
  return std::system(command.c_str()) == 0;
}

HWND MakePlaybackWindow(int width, int height)
{
  // Registers the class on the first call only, since registering the same name again would fail.
  static const bool sRegistered = [] {
    WNDCLASS windowClass = {};
    windowClass.lpfnWndProc = DrainProcedure;
    windowClass.lpszClassName = "QzPlaybackWindow";
    return RegisterClass(&windowClass) != 0;
  }();
  if (!sRegistered)
    return nullptr;
  HWND window = CreateWindowEx(0, "QzPlaybackWindow", "Playback", WS_OVERLAPPEDWINDOW, 0, 0, width, height, nullptr,
                               nullptr, nullptr, nullptr);
  ShowWindow(window, SW_SHOW);
  return window;
}

const std::vector<UINT>& DrainedMessages()
{
  return sDrained;
}

void ClearDrainedMessages()
{
  sDrained.clear();
}

QImage GrabWindow(HWND window)
{
  // Finds the widget behind the window by the handle stored in its qzHwnd property; no match gives
  // a null image.
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->property("qzHwnd").value<quintptr>() == quintptr(window))
      return widget->grab().toImage();
  return QImage();
}

bool ShowsRedAboveBlue(HWND window, int width, int height)
{
  QImage image = GrabWindow(window);
  // Samples the middle of each half, away from the blurred border: in a window 240 high, rows 40
  // and 200.
  return !image.isNull() && Near(image.pixelColor(width / 2, height / 6), 255, 0, 0) &&
         Near(image.pixelColor(width / 2, height * 5 / 6), 0, 0, 255);
}

bool PumpUntil(const std::function<bool()>& condition)
{
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    // Checked before the deadline, so the condition gets one more look after the last sleep.
    if (condition())
      return true;
    if (std::chrono::steady_clock::now() >= until)
      return false;
    QzProcessPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}
