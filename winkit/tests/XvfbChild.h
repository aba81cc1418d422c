// Runs cases of this test program in a child process on a virtual X display of its own (the
// Qt application of this process is already bound to the offscreen platform). The child's
// cases find their task in an environment variable and skip without it.
// Last among the includes: Xlib's macros would clash with the names above it.
#pragma once

#include "XvfbServer.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

#include <X11/extensions/XTest.h>

class XvfbChild {
public:
  // The child's exit status (0 when its cases passed), or -1 when no X server started.
  static int Run(const std::string& filter, const std::string& variable, const std::string& value)
  {
    XvfbServer server;
    if (server.Name().empty())
      return -1;
    std::string command = "env QT_QPA_PLATFORM=xcb DISPLAY=" + server.Name() + " " + variable + "=" + value +
                          " /proc/" + std::to_string(getpid()) + "/exe --gtest_filter=" + filter + " > /dev/null";
    return std::system(command.c_str());
  }

  // Where the parent's tests keep the screenshots they look at.
  static std::string ScreenshotPath(const std::string& name) { return std::string(QZ_BIN_DIR) + "/../tests/" + name; }
};

// Synthetic pointer input on the display the child runs on.
class FakePointer {
public:
  FakePointer() : mDisplay(XOpenDisplay(nullptr)) {}
  ~FakePointer()
  {
    if (mDisplay)
      XCloseDisplay(mDisplay);
  }
  FakePointer(const FakePointer&) = delete;
  FakePointer& operator=(const FakePointer&) = delete;

  bool IsOpen() const { return mDisplay != nullptr; }
  void MoveTo(int x, int y) { Send([&] { XTestFakeMotionEvent(mDisplay, -1, x, y, 0); }); }
  void Press() { Send([&] { XTestFakeButtonEvent(mDisplay, 1, True, 0); }); }
  void Release() { Send([&] { XTestFakeButtonEvent(mDisplay, 1, False, 0); }); }

private:
  template <class Event> void Send(Event event)
  {
    if (!mDisplay)
      return;
    event();
    XSync(mDisplay, False);
    // Events a moment apart carry different server times, as a hand's do.
    usleep(30000);
  }

  Display* mDisplay;
};
