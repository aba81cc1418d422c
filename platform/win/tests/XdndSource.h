// Drags local files onto a window of another client of an X display through the X
// drag-and-drop protocol, as a desktop's file manager does: a source window of its own,
// the offer of "text/uri-list", the position, the drop, and the answer to the target's
// request for the data. Used from a thread of its own while the target's event loop runs.
#pragma once

// Google Test comes before Xlib, whose macros (None, Bool) would clash with its names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

class XdndSource {
public:
  explicit XdndSource(const std::string& display) : mDisplay(XOpenDisplay(display.c_str()))
  {
    if (!mDisplay)
      return;
    mSource = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 0, 0, 1, 1, 0, 0, 0);
    for (auto& [atom, name] : {std::pair{&mAware, "XdndAware"}, {&mEnter, "XdndEnter"}, {&mPosition, "XdndPosition"},
                               {&mStatus, "XdndStatus"}, {&mDrop, "XdndDrop"}, {&mFinished, "XdndFinished"},
                               {&mLeave, "XdndLeave"}, {&mSelection, "XdndSelection"}, {&mCopy, "XdndActionCopy"},
                               {&mUriList, "text/uri-list"}, {&mTargets, "TARGETS"}})
      *atom = XInternAtom(mDisplay, name, False);
  }
  ~XdndSource()
  {
    if (mDisplay)
      XCloseDisplay(mDisplay);
  }
  XdndSource(const XdndSource&) = delete;
  XdndSource& operator=(const XdndSource&) = delete;

  // Drags the files onto the point of the top-level target window (in its own coordinates)
  // and drops them there. True once the target has finished and accepted the drop; false
  // when it refuses, is not drop-aware or does not answer within the time.
  bool Drop(Window target, int x, int y, const std::vector<std::string>& paths, int milliseconds = 10000)
  {
    if (!mDisplay)
      return false;
    long version = AwareVersion(target);
    if (version < 3)
      return false;
    mData.clear();
    for (const std::string& path : paths)
      mData += "file://" + Encoded(path) + "\r\n";
    XSetSelectionOwner(mDisplay, mSelection, mSource, CurrentTime);
    Window child;
    int rootX = 0, rootY = 0;
    XTranslateCoordinates(mDisplay, target, DefaultRootWindow(mDisplay), x, y, &rootX, &rootY, &child);
    Send(target, mEnter, {long(mSource), std::min(version, 5L) << 24, long(mUriList), 0, 0});
    Send(target, mPosition, {long(mSource), 0, (long(rootX) << 16) | rootY, CurrentTime, long(mCopy)});

    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    bool dropped = false;
    while (std::chrono::steady_clock::now() < deadline) {
      if (!XPending(mDisplay)) {
        pollfd wait{ConnectionNumber(mDisplay), POLLIN, 0};
        poll(&wait, 1, 20);
        continue;
      }
      XEvent event;
      XNextEvent(mDisplay, &event);
      if (event.type == SelectionRequest) {
        Answer(event.xselectionrequest);
      } else if (event.type == ClientMessage && event.xclient.message_type == mStatus && !dropped) {
        if (!(event.xclient.data.l[1] & 1)) {
          Send(target, mLeave, {long(mSource), 0, 0, 0, 0});
          return false;
        }
        Send(target, mDrop, {long(mSource), 0, CurrentTime, 0, 0});
        dropped = true;
      } else if (event.type == ClientMessage && event.xclient.message_type == mFinished) {
        return version < 5 || (event.xclient.data.l[1] & 1);
      }
    }
    return false;
  }

private:
  long AwareVersion(Window target)
  {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    long version = 0;
    if (XGetWindowProperty(mDisplay, target, mAware, 0, 1, False, XA_ATOM, &type, &format, &count, &after, &value) ==
            Success &&
        value && count == 1 && format == 32)
      version = *reinterpret_cast<long*>(value);
    if (value)
      XFree(value);
    return version;
  }

  void Send(Window target, Atom message, std::initializer_list<long> data)
  {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = message;
    event.xclient.format = 32;
    int i = 0;
    for (long value : data)
      event.xclient.data.l[i++] = value;
    XSendEvent(mDisplay, target, False, NoEventMask, &event);
    XFlush(mDisplay);
  }

  // The list of files, or the one type it comes in; nothing else is offered.
  void Answer(const XSelectionRequestEvent& request)
  {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = request.property ? request.property : request.target;
    if (request.target == mUriList) {
      XChangeProperty(mDisplay, request.requestor, reply.xselection.property, mUriList, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(mData.data()), int(mData.size()));
    } else if (request.target == mTargets) {
      Atom offered[] = {mTargets, mUriList};
      XChangeProperty(mDisplay, request.requestor, reply.xselection.property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), 2);
    } else {
      reply.xselection.property = 0;
    }
    XSendEvent(mDisplay, request.requestor, False, NoEventMask, &reply);
    XFlush(mDisplay);
  }

  // A path as the path of a file URI: unreserved bytes and '/' stay, others are %XX.
  static std::string Encoded(const std::string& path)
  {
    std::string text;
    for (unsigned char c : path) {
      if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
        text += char(c);
      } else {
        char escape[4];
        std::snprintf(escape, sizeof escape, "%%%02X", c);
        text += escape;
      }
    }
    return text;
  }

  Display* mDisplay;
  Window mSource = 0;
  Atom mAware = 0, mEnter = 0, mPosition = 0, mStatus = 0, mDrop = 0, mFinished = 0, mLeave = 0, mSelection = 0,
       mCopy = 0, mUriList = 0, mTargets = 0;
  std::string mData;
};
