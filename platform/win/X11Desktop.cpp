/*
 * Talks to an X server over two Xlib connections: one answers the screen, pointer and window
 * queries under mMutex, the other carries the key grabs and their events under mEventMutex. Public
 * methods that use a connection take a ConnectionLock first; the private helpers expect it to be
 * held already. X errors land in tLastError, which a method clears before its requests where it
 * needs the result. A dropped connection is marked by the I/O handlers and closed by the next
 * ConnectionLock to end, after which calls return false, zero or empty. GrabKey starts the event
 * thread on demand, and the destructor joins it before closing anything.
 */
#include "X11Desktop.h"

#include <algorithm>
#include <cstring>
#include <poll.h>
#include <set>
#include <system_error>
#include <thread>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

namespace {

// Xlib's default error handler ends the process; errors on the desktop's own connections
// are recorded for the calling thread instead, others go to the handler found before.
std::mutex sConnectionsMutex;
// The open connections of this file, guarded by sConnectionsMutex; membership decides whether an
// error is recorded here or passed on.
std::set<Display*> sConnections;
XErrorHandler sPreviousHandler = nullptr;
// Xlib runs the handler on the thread that reads the error, so the code is only meaningful after a
// call that waits for a reply, or after XSync. Success never resets it.
thread_local int tLastError = 0;

int RecordError(Display* display, XErrorEvent* event)
{
  {
    std::lock_guard lock(sConnectionsMutex);
    if (!sConnections.count(display))
      return sPreviousHandler ? sPreviousHandler(display, event) : 0;
  }
  tLastError = event->error_code;
  return 0;
}

// A connection the server dropped stays unusable; without this handler Xlib would end the process.
std::set<Display*> sLostConnections;

XIOErrorHandler sPreviousIOHandler = nullptr;

// Xlib calls this exit handler after the I/O error handler returns, in place of ending the
// process. Marking the display is enough: the failed call then returns to its caller.
void ConnectionLost(Display* display, void*)
{
  std::lock_guard lock(sConnectionsMutex);
  sLostConnections.insert(display);
}

// Returning for one of our own connections lets Xlib go on to ConnectionLost.
int ReportLostConnection(Display* display)
{
  {
    std::lock_guard lock(sConnectionsMutex);
    if (sConnections.count(display))
      return 0;
  }
  return sPreviousIOHandler ? sPreviousIOHandler(display) : 0;
}

bool IsLost(Display* display)
{
  std::lock_guard lock(sConnectionsMutex);
  return sLostConnections.count(display) != 0;
}

Display* OpenConnection(const char* name)
{
  Display* display = XOpenDisplay(name);
  if (!display)
    return nullptr;
  XSetIOErrorExitHandler(display, ConnectionLost, nullptr);
  std::lock_guard lock(sConnectionsMutex);
  // The handlers are process-wide, so they are installed with the first connection. If all
  // connections were closed and one opens again, Xlib may hand back RecordError itself as the
  // previous handler; storing that would make it call itself for foreign displays.
  if (sConnections.empty()) {
    XErrorHandler previous = XSetErrorHandler(RecordError);
    if (previous != RecordError)
      sPreviousHandler = previous;
    XIOErrorHandler previousIO = XSetIOErrorHandler(ReportLostConnection);
    if (previousIO != ReportLostConnection)
      sPreviousIOHandler = previousIO;
  }
  sConnections.insert(display);
  return display;
}

// XCloseDisplay still syncs with the server, so the display stays registered until it returns and
// late errors are recorded. It runs outside sConnectionsMutex because the handlers take that
// mutex.
void CloseConnection(Display* display)
{
  if (!display)
    return;
  XCloseDisplay(display);
  std::lock_guard lock(sConnectionsMutex);
  sConnections.erase(display);
  sLostConnections.erase(display);
}

// A connection's lock held for one call. Once a thread has met a dropped connection Xlib
// lets no other thread in (XCloseDisplay too would wait for ever), so that thread closes
// it here, before the lock goes; the connection is null from then on.
class ConnectionLock {
public:
  ConnectionLock(std::mutex& mutex, Display*& display) : mLock(mutex), mDisplay(display) {}
  // This body runs before mLock is released, and mDisplay refers to the desktop's own pointer, so
  // the next thread to get the lock sees null.
  ~ConnectionLock()
  {
    if (mDisplay && IsLost(mDisplay)) {
      CloseConnection(mDisplay);
      mDisplay = nullptr;
    }
  }
  ConnectionLock(const ConnectionLock&) = delete;
  ConnectionLock& operator=(const ConnectionLock&) = delete;

  // False once the connection is closed or lost.
  explicit operator bool() const { return mDisplay && !IsLost(mDisplay); }

private:
  std::lock_guard<std::mutex> mLock;
  Display*& mDisplay;
};

// Number Lock and Caps Lock must not stop a hot key, so each key is grabbed with all four.
constexpr unsigned kLockMasks[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

// Moves the masked bits down and scales them to 0..255. With mask 0xF800 and pixel 0x8000 the
// shift is 11, value 16 and top 31, giving 16 * 255 / 31 = 131. A zero mask must leave early: it
// has no lowest bit to count to and would divide by zero.
unsigned ChannelOf(unsigned long pixel, unsigned long mask)
{
  if (!mask)
    return 0;
  int shift = __builtin_ctzl(mask);
  unsigned long value = (pixel & mask) >> shift;
  unsigned long top = mask >> shift;
  return unsigned(value * 255 / top);
}

} // namespace

// The mutex is held while opening, so two threads cannot open two desktops. A failed open stores
// null and the next call tries again. The caller borrows the pointer.
X11Desktop* X11Desktop::Get()
{
  static std::mutex mutex;
  static std::unique_ptr<X11Desktop> desktop;
  std::lock_guard lock(mutex);
  if (!desktop)
    desktop = Open(nullptr);
  return desktop.get();
}

std::unique_ptr<X11Desktop> X11Desktop::Open(const char* displayName)
{
  Display* display = OpenConnection(displayName);
  if (!display)
    return nullptr;
  std::unique_ptr<X11Desktop> desktop(new X11Desktop);
  desktop->mDisplay = display;
  int screen = DefaultScreen(display);
  desktop->mWidth = DisplayWidth(display, screen);
  desktop->mHeight = DisplayHeight(display, screen);
  desktop->mDepth = DefaultDepth(display, screen);
  int eventBase = 0;
  int errorBase = 0;
  desktop->mHasCursorImages = XFixesQueryExtension(display, &eventBase, &errorBase);
  // May be null while the desktop is still returned: queries then work and GrabKey fails.
  desktop->mEvents = OpenConnection(displayName);
  return desktop;
}

X11Desktop::~X11Desktop()
{
  // The event thread looks at the flag at least every 50 ms unless a callback is running. It uses
  // mEvents, so it must be joined before the connection closes; for the same reason a callback
  // must not destroy the desktop, as a thread cannot join itself.
  mStopping = true;
  if (mEventThread.joinable())
    mEventThread.join();
  CloseConnection(mEvents);
  CloseConnection(mDisplay);
}

bool X11Desktop::Grab(int x, int y, int width, int height, uint8_t* bits, int stride)
{
  if (!bits || width <= 0 || height <= 0 || stride < width * 4)
    return false;
  // Opaque black goes in first, so whatever the copy below doesn't reach is already right, and an
  // area wholly off the screen succeeds without asking the server.
  for (int row = 0; row < height; ++row) {
    uint32_t* line = reinterpret_cast<uint32_t*>(bits + size_t(row) * size_t(stride));
    std::fill(line, line + width, 0xFF000000u);
  }
  // XGetImage fails for an area that leaves the screen, so only the visible part is requested.
  // With x = -10, width = 100 on a 1920-pixel screen, left is 0 and right is 90, and each copied
  // row starts at column 10 of the output.
  int left = std::max(x, 0);
  int top = std::max(y, 0);
  int right = std::min(x + width, mWidth);
  int bottom = std::min(y + height, mHeight);
  if (left >= right || top >= bottom)
    return true;

  ConnectionLock lock(mMutex, mDisplay);
  if (!lock)
    return false;
  tLastError = 0;
  XImage* image = XGetImage(mDisplay, DefaultRootWindow(mDisplay), left, top, unsigned(right - left),
                            unsigned(bottom - top), AllPlanes, ZPixmap);
  if (!image)
    return false;
  // Such pixels already have the output's layout and need only their alpha byte set, since the
  // server leaves it undefined. Other formats go through XGetPixel, which deals with depth and
  // byte order, and are scaled channel by channel.
  bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst && image->red_mask == 0xFF0000 &&
                image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
  for (int row = 0; row < bottom - top; ++row) {
    uint32_t* line = reinterpret_cast<uint32_t*>(bits + size_t(row + top - y) * size_t(stride)) + (left - x);
    if (direct) {
      const uint32_t* source = reinterpret_cast<const uint32_t*>(image->data + size_t(row) * image->bytes_per_line);
      for (int column = 0; column < right - left; ++column)
        line[column] = source[column] | 0xFF000000u;
      continue;
    }
    for (int column = 0; column < right - left; ++column) {
      unsigned long pixel = XGetPixel(image, column, row);
      line[column] = 0xFF000000u | ChannelOf(pixel, image->red_mask) << 16 |
                     ChannelOf(pixel, image->green_mask) << 8 | ChannelOf(pixel, image->blue_mask);
    }
  }
  XDestroyImage(image);
  return true;
}

bool X11Desktop::IsIndicatorOn(const char* name)
{
  ConnectionLock lock(mMutex, mDisplay);
  if (!lock)
    return false;
  Bool on = False;
  Atom atom = XInternAtom(mDisplay, name, False);
  // The call fails when the keyboard has no indicator of that name, leaving "on" unset by it, so
  // both results count.
  return XkbGetNamedIndicator(mDisplay, atom, nullptr, &on, nullptr, nullptr) && on;
}

bool X11Desktop::GetPointer(POINT* point)
{
  if (!point)
    return false;
  ConnectionLock lock(mMutex, mDisplay);
  if (!lock)
    return false;
  Window root;
  Window child;
  int rootX = 0;
  int rootY = 0;
  int windowX = 0;
  int windowY = 0;
  unsigned mask = 0;
  // Fails when the pointer is on another screen of the display; the point is then left alone.
  if (!XQueryPointer(mDisplay, DefaultRootWindow(mDisplay), &root, &child, &rootX, &rootY, &windowX, &windowY, &mask))
    return false;
  *point = POINT{rootX, rootY};
  return true;
}

bool X11Desktop::GetCursorImage(CursorImage* image)
{
  if (!image || !mHasCursorImages)
    return false;
  ConnectionLock lock(mMutex, mDisplay);
  if (!lock)
    return false;
  XFixesCursorImage* cursor = XFixesGetCursorImage(mDisplay);
  if (!cursor)
    return false;
  image->width = cursor->width;
  image->height = cursor->height;
  image->hotSpot = POINT{cursor->xhot, cursor->yhot};
  image->serial = cursor->cursor_serial;
  // The pixels come as longs, one ARGB value in each.
  image->argb.assign(cursor->pixels, cursor->pixels + size_t(cursor->width) * cursor->height);
  // The pixels lie in the same block as the structure, so they are copied before this.
  XFree(cursor);
  return image->width > 0 && image->height > 0;
}

unsigned long X11Desktop::GetWindowAt(int x, int y)
{
  ConnectionLock lock(mMutex, mDisplay);
  if (!lock)
    return 0;
  Window root = DefaultRootWindow(mDisplay);
  Window child = 0;
  int childX = 0;
  int childY = 0;
  // Translating from the root to itself leaves the point as it is; the call is made for its last
  // result, the mapped child of the root that contains the point, or 0 over the bare root.
  if (!XTranslateCoordinates(mDisplay, root, root, x, y, &childX, &childY, &child))
    return 0;
  return child;
}

// Climbs from parent to parent until the next one is the root: for a client inside a frame the
// result is the frame. The root itself, 0 and a window that vanishes on the way give 0. Needs
// mMutex held.
unsigned long X11Desktop::TopLevelOf(unsigned long window)
{
  Window root = DefaultRootWindow(mDisplay);
  while (window && window != root) {
    Window parent = 0;
    Window foundRoot = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(mDisplay, window, &foundRoot, &parent, &children, &count))
      return 0;
    if (children)
      XFree(children);
    if (parent == root)
      return window;
    window = parent;
  }
  return 0;
}

unsigned long X11Desktop::GetActiveWindow()
{
  ConnectionLock lock(mMutex, mDisplay);
  if (!lock)
    return 0;
  tLastError = 0;
  // A window manager names the active window; without one the input focus tells.
  Atom active = XInternAtom(mDisplay, "_NET_ACTIVE_WINDOW", True);
  if (active != None) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(mDisplay, DefaultRootWindow(mDisplay), active, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
      // Xlib stores 32-bit items as longs, which is what a Window is. Any other shape counts as no
      // answer and the input focus is asked instead.
      Window window = count == 1 && format == 32 ? *reinterpret_cast<Window*>(data) : 0;
      XFree(data);
      if (window)
        return TopLevelOf(window);
    }
  }
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(mDisplay, &focus, &revert);
  if (focus == None || focus == PointerRoot)
    return 0;
  return TopLevelOf(focus);
}

bool X11Desktop::GetWindowRect(unsigned long window, RECT* rect)
{
  if (!window || !rect)
    return false;
  ConnectionLock lock(mMutex, mDisplay);
  if (!lock)
    return false;
  tLastError = 0;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(mDisplay, window, &attributes))
    return false;
  Window root = DefaultRootWindow(mDisplay);
  Window child = 0;
  int x = 0;
  int y = 0;
  // The attributes hold a position relative to the parent, so the window's own origin is
  // translated to the root instead. That origin lies inside the X border, which the rectangle
  // leaves out.
  if (!XTranslateCoordinates(mDisplay, window, root, 0, 0, &x, &y, &child))
    return false;
  *rect = RECT{x, y, x + attributes.width, y + attributes.height};
  return tLastError == 0;
}

bool X11Desktop::IsWindowMinimized(unsigned long window)
{
  ConnectionLock lock(mMutex, mDisplay);
  if (!lock)
    return false;
  tLastError = 0;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(mDisplay, window, &attributes))
    return false;
  // Viewable means that the window and all its ancestors are mapped, so a client in an unmapped
  // frame counts as minimized. A window that no longer exists has returned false above.
  if (attributes.map_state == IsViewable)
    return false;
  // Iconified by a window manager, or simply not shown: either way nothing of it is on screen.
  return true;
}

bool X11Desktop::IsWindow(unsigned long window)
{
  if (!window)
    return false;
  ConnectionLock lock(mMutex, mDisplay);
  if (!lock)
    return false;
  tLastError = 0;
  XWindowAttributes attributes;
  return XGetWindowAttributes(mDisplay, window, &attributes) && tLastError == 0;
}

// Needs mMutex held. A property of another type than the one asked for comes back without items
// and gives an empty string.
std::string X11Desktop::GetProperty(unsigned long window, const char* name, unsigned long type)
{
  Atom property = XInternAtom(mDisplay, name, True);
  if (property == None)
    return {};
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  tLastError = 0;
  // The length is in 32-bit units, so at most 4096 bytes of the property are read.
  if (XGetWindowProperty(mDisplay, window, property, 0, 1024, False, type, &actualType, &format, &count, &after,
                         &data) != Success ||
      !data)
    return {};
  // Longs of 32-bit properties take a long each in memory.
  size_t bytes = format == 32 ? count * sizeof(long) : format == 16 ? count * 2 : count;
  std::string value(reinterpret_cast<const char*>(data), tLastError ? 0 : bytes);
  XFree(data);
  return value;
}

bool X11Desktop::IsWindowMaximized(unsigned long window)
{
  if (!window)
    return false;
  ConnectionLock lock(mMutex, mDisplay);
  if (!lock)
    return false;
  Atom vertical = XInternAtom(mDisplay, "_NET_WM_STATE_MAXIMIZED_VERT", True);
  Atom horizontal = XInternAtom(mDisplay, "_NET_WM_STATE_MAXIMIZED_HORZ", True);
  if (vertical == None || horizontal == None)
    return false;
  // Both atoms must be present: a window stretched in one direction only is not maximized. The
  // bytes are whole longs, so dividing by their size gives back the number of atoms.
  auto hasState = [&](unsigned long client) {
    std::string states = GetProperty(client, "_NET_WM_STATE", XA_ATOM);
    const long* atoms = reinterpret_cast<const long*>(states.data());
    size_t count = states.size() / sizeof(long);
    bool tall = std::find(atoms, atoms + count, long(vertical)) != atoms + count;
    bool wide = std::find(atoms, atoms + count, long(horizontal)) != atoms + count;
    return tall && wide;
  };
  if (hasState(window))
    return true;
  // A window manager's frame carries no state of its own: its client window does.
  std::vector<unsigned long> children = ChildrenOf(window);
  return std::any_of(children.begin(), children.end(), hasState);
}

std::vector<unsigned long> X11Desktop::ChildrenOf(unsigned long window)
{
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(mDisplay, window, &root, &parent, &children, &count))
    return {};
  // Without children the pointer is null and the count 0, which makes an empty range.
  std::vector<unsigned long> result(children, children + count);
  if (children)
    XFree(children);
  return result;
}

// Depth is the number of levels still to search: 2 covers the window, its children and their
// children. A window's own title wins over those beneath it, and the search stops at the first one
// found.
std::string X11Desktop::TitleBelow(unsigned long window, int depth)
{
  Atom utf8 = XInternAtom(mDisplay, "UTF8_STRING", False);
  std::string title = GetProperty(window, "_NET_WM_NAME", utf8);
  if (title.empty())
    title = GetProperty(window, "WM_NAME", XA_STRING);
  if (!title.empty() || depth == 0)
    return title;
  // The topmost child first.
  std::vector<unsigned long> children = ChildrenOf(window);
  for (auto child = children.rbegin(); child != children.rend() && title.empty(); ++child)
    title = TitleBelow(*child, depth - 1);
  return title;
}

std::string X11Desktop::GetWindowTitle(unsigned long window)
{
  if (!window)
    return {};
  ConnectionLock lock(mMutex, mDisplay);
  if (!lock)
    return {};
  // A frame holds its client one or two levels down.
  return TitleBelow(window, 2);
}

bool X11Desktop::InvertOutline(const RECT& rect)
{
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0)
    return false;
  ConnectionLock lock(mMutex, mDisplay);
  if (!lock)
    return false;
  Window root = DefaultRootWindow(mDisplay);
  XGCValues values;
  // Exclusive-or with all ones flips every bit, so the same call again restores the pixels.
  // IncludeInferiors is needed because drawing on the root is otherwise clipped by the windows
  // over it.
  values.function = GXxor;
  values.foreground = 0xFFFFFFFF;
  values.plane_mask = AllPlanes;
  values.subwindow_mode = IncludeInferiors;
  GC gc = XCreateGC(mDisplay, root, GCFunction | GCForeground | GCPlaneMask | GCSubwindowMode, &values);
  // XDrawRectangle covers one pixel more than its width and height: for left 10 and right 20 it
  // gets 9 and touches columns 10 to 19. A rectangle one pixel thick has no opposite edges, so it
  // is filled as a line.
  if (width == 1 || height == 1)
    XFillRectangle(mDisplay, root, gc, rect.left, rect.top, unsigned(width), unsigned(height));
  else
    XDrawRectangle(mDisplay, root, gc, rect.left, rect.top, unsigned(width - 1), unsigned(height - 1));
  XFreeGC(mDisplay, gc);
  XSync(mDisplay, False);
  return true;
}

bool X11Desktop::GrabKey(unsigned keysym, unsigned modifiers, int id, std::function<void(int)> pressed)
{
  ConnectionLock lock(mEventMutex, mEvents);
  if (!lock)
    return false;
  KeyCode keycode = XKeysymToKeycode(mEvents, keysym);
  if (!keycode)
    return false;
  Window root = DefaultRootWindow(mEvents);
  tLastError = 0;
  for (unsigned lockMask : kLockMasks)
    XGrabKey(mEvents, keycode, modifiers | lockMask, root, False, GrabModeAsync, GrabModeAsync);
  // XGrabKey has no reply; a refusal because another client holds the key only arrives with this
  // round trip. One refusal among the four grabs undoes them all.
  XSync(mEvents, False);
  if (tLastError || !lock) {
    ReleaseKey(keycode, modifiers);
    return false;
  }
  // The new thread first waits for mEventMutex, held here until return, so the grab is in mGrabs
  // before any event is read.
  if (!mEventThread.joinable()) {
    try {
      mEventThread = std::thread([this] { RunEvents(); });
    } catch (const std::system_error&) {
      ReleaseKey(keycode, modifiers);
      return false;
    }
  }
  mGrabs.push_back(KeyGrab{id, keycode, modifiers, std::move(pressed)});
  return true;
}

// Removes every grab with this id; an unknown id changes nothing. A press the event thread has
// already collected can still call its function after this returns.
void X11Desktop::UngrabKey(int id)
{
  ConnectionLock lock(mEventMutex, mEvents);
  if (!lock)
    return;
  for (auto grab = mGrabs.begin(); grab != mGrabs.end();) {
    if (grab->id != id) {
      ++grab;
      continue;
    }
    ReleaseKey(grab->keycode, grab->modifiers);
    grab = mGrabs.erase(grab);
  }
}

void X11Desktop::ReleaseKey(unsigned keycode, unsigned modifiers)
{
  Window root = DefaultRootWindow(mEvents);
  for (unsigned lockMask : kLockMasks)
    XUngrabKey(mEvents, keycode, modifiers | lockMask, root);
  XSync(mEvents, False);
}

void X11Desktop::RunEvents()
{
  pollfd connection{-1, POLLIN, 0};
  {
    ConnectionLock lock(mEventMutex, mEvents);
    if (!lock)
      return;
    connection.fd = ConnectionNumber(mEvents);
  }
  while (!mStopping) {
    // Waits without the lock so that grabs can be changed meanwhile. The timeout also picks up
    // events that an XSync on another thread has moved into Xlib's queue, for which the socket no
    // longer wakes the poll.
    poll(&connection, 1, 50);
    std::vector<std::pair<std::function<void(int)>, int>> due;
    {
      ConnectionLock lock(mEventMutex, mEvents);
      if (!lock)
        return;
      // XNextEvent blocks on an empty queue, which would hold the lock, so XPending is asked
      // first.
      while (XPending(mEvents) && !IsLost(mEvents)) {
        XEvent event;
        XNextEvent(mEvents, &event);
        if (event.type != KeyPress)
          continue;
        // Drops the lock bits that the extra grabs let through: Control with Number Lock is 0x14
        // and becomes 0x04, which equals the modifiers stored for the grab.
        unsigned state = event.xkey.state & ~unsigned(LockMask | Mod2Mask);
        for (const KeyGrab& grab : mGrabs)
          if (grab.keycode == event.xkey.keycode && grab.modifiers == state)
            due.emplace_back(grab.pressed, grab.id);
      }
    }
    // Called after the lock is released, because a callback may use GrabKey or UngrabKey and the
    // mutex is not recursive. The functions are copies, so erasing a grab here does no harm to the
    // loop.
    for (auto& [pressed, id] : due)
      pressed(id);
  }
}
