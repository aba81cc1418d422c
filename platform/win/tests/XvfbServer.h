// A virtual X display that a test starts for itself and ends when it goes.
#pragma once

// Google Test comes before Xlib, whose macros (None, Bool) would clash with its names.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

class XvfbServer {
public:
  XvfbServer()
  {
    int ready[2];
    if (pipe(ready) != 0)
      return;
    // Made before the fork: the child only executes the server.
    std::string fd = std::to_string(ready[1]);
    mPid = fork();
    if (mPid == 0) {
      close(ready[0]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-br",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    // The server writes its display number once it accepts connections.
    pollfd wait{ready[0], POLLIN, 0};
    char number[16] = {};
    if (mPid > 0 && poll(&wait, 1, 10000) == 1 && read(ready[0], number, sizeof number - 1) > 0)
      mName = ":" + std::to_string(std::atoi(number));
    // Kept open while the server runs: it ends itself when it cannot write there.
    mReady = ready[0];
  }

  ~XvfbServer()
  {
    // The server can take a SIGTERM and still sleep on; a second one ends it, and a
    // server that ignores both is killed, so that stopping it never holds the test.
    if (mPid > 0 && !(Signal(SIGTERM) && Ended(2000)) && !(Signal(SIGTERM) && Ended(2000)) && Signal(SIGKILL))
      waitpid(mPid, nullptr, 0);
    if (mReady >= 0)
      close(mReady);
  }

  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // One server for the whole test program, made $DISPLAY: the layer's own connection to
  // the display lasts until the program ends, so the server must outlive it.
  static XvfbServer& Shared()
  {
    static XvfbServer server;
    if (!server.Name().empty())
      setenv("DISPLAY", server.Name().c_str(), 1);
    SharedStarted() = true;
    return server;
  }
  // Once set, the layer may hold a connection to the shared display for good.
  static bool& SharedStarted()
  {
    static bool started = false;
    return started;
  }

  // Empty when the server could not start.
  const std::string& Name() const { return mName; }

private:
  bool Signal(int number) { return kill(mPid, number) == 0; }

  // Reaps the server if it ends within the time.
  bool Ended(int milliseconds)
  {
    for (int waited = 0; waited <= milliseconds; waited += 10) {
      pid_t reaped = waitpid(mPid, nullptr, WNOHANG);
      if (reaped == mPid || (reaped < 0 && errno != EINTR))
        return true;
      usleep(10000);
    }
    return false;
  }

  pid_t mPid = -1;
  int mReady = -1;
  std::string mName;
};

// Another client of a display with one window of a solid colour, shown at once.
class XColourWindow {
public:
  XColourWindow(const std::string& display, int x, int y, unsigned width, unsigned height, unsigned long colour)
      : mClient(XOpenDisplay(display.c_str()))
  {
    if (!mClient)
      return;
    mWindow = XCreateSimpleWindow(mClient, DefaultRootWindow(mClient), x, y, width, height, 0, 0, colour);
    XMapWindow(mClient, mWindow);
    XSync(mClient, False);
  }
  ~XColourWindow()
  {
    if (mClient)
      XCloseDisplay(mClient);
  }
  XColourWindow(const XColourWindow&) = delete;
  XColourWindow& operator=(const XColourWindow&) = delete;

  // Null when the display did not open.
  Display* Client() const { return mClient; }
  Window Id() const { return mWindow; }

private:
  Display* mClient;
  Window mWindow = 0;
};
