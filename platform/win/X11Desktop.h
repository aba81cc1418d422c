// The X display as the Windows desktop: its screen, pointer, cursor image, windows, the
// XOR outline drawn on it and key grabs on its root window. Each desktop has connections
// of its own, used under a lock, so any thread (a streaming thread too) may call it.
#pragma once

#include "win_geometry.h"
#include "win_types.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct _XDisplay Display;

class X11Desktop {
public:
  // The desktop of $DISPLAY, opened on first use; null while no display opens.
  static X11Desktop* Get();
  // A desktop on the named display, or null.
  static std::unique_ptr<X11Desktop> Open(const char* displayName);
  X11Desktop(const X11Desktop&) = delete;
  X11Desktop& operator=(const X11Desktop&) = delete;
  ~X11Desktop();

  // Windows of other X clients as HWNDs: the X id shifted up with the low bit set, which no
  // window of the layer (an aligned object) has.
  static HWND ForeignWindow(unsigned long window) { return window ? HWND((window << 1) | 1) : nullptr; }
  // The X id of such a window; 0 for any other HWND.
  static unsigned long XWindowOf(HWND window)
  {
    return (uintptr_t(window) & 1) ? uintptr_t(window) >> 1 : 0;
  }

  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }
  int GetDepth() const { return mDepth; }
  // The bits a pixel takes in memory: a 24-bit display keeps 32.
  int GetBitsPerPixel() const { return mDepth == 24 ? 32 : mDepth; }

  // Copies an area of the screen into 32-bit BGRA rows of stride bytes, top row first;
  // what lies off the screen comes out black.
  bool Grab(int x, int y, int width, int height, uint8_t* bits, int stride);
  bool GetPointer(POINT* point);
  // Whether the keyboard's indicator of that name ("Caps Lock", "Num Lock", "Scroll Lock") is on.
  bool IsIndicatorOn(const char* name);

  struct CursorImage {
    int width = 0;
    int height = 0;
    POINT hotSpot{0, 0};
    std::vector<uint32_t> argb;  // premultiplied, top row first
    // The display's number for this cursor: the same cursor shown again has the same one.
    unsigned long serial = 0;
  };
  bool GetCursorImage(CursorImage* image);

  // Top-level windows by their X ids; 0 is none.
  unsigned long GetWindowAt(int x, int y);
  unsigned long GetActiveWindow();
  bool GetWindowRect(unsigned long window, RECT* rect);
  bool IsWindowMinimized(unsigned long window);
  // Whether the X window still exists.
  bool IsWindow(unsigned long window);
  // Maximised both ways by its window manager (_NET_WM_STATE).
  bool IsWindowMaximized(unsigned long window);
  // The window's title in UTF-8 (_NET_WM_NAME, else WM_NAME); under a window manager the
  // top-level window is its frame, so the title of the client window inside it is taken.
  std::string GetWindowTitle(unsigned long window);

  // Inverts a one-pixel outline of the rectangle on the screen; drawn twice it is gone.
  bool InvertOutline(const RECT& rect);

  // Grabs the key with the modifiers (X masks) on the root window; a press calls
  // pressed(id) on the desktop's event thread. False when another client holds the key.
  bool GrabKey(unsigned keysym, unsigned modifiers, int id, std::function<void(int)> pressed);
  void UngrabKey(int id);

private:
  X11Desktop() = default;
  void RunEvents();
  // Under the event lock.
  void ReleaseKey(unsigned keycode, unsigned modifiers);
  unsigned long TopLevelOf(unsigned long window);
  // The window's property as bytes; empty when it has none.
  std::string GetProperty(unsigned long window, const char* name, unsigned long type);
  // Bottom first, as the X server stacks them.
  std::vector<unsigned long> ChildrenOf(unsigned long window);
  // The window itself or the first window beneath it that carries a title.
  std::string TitleBelow(unsigned long window, int depth);

  struct KeyGrab {
    int id;
    unsigned keycode;
    unsigned modifiers;
    std::function<void(int)> pressed;
  };

  std::mutex mMutex;
  Display* mDisplay = nullptr;
  int mWidth = 0;
  int mHeight = 0;
  int mDepth = 0;
  bool mHasCursorImages = false;

  // Key events arrive on a connection of their own, read by one thread.
  std::mutex mEventMutex;
  Display* mEvents = nullptr;
  std::vector<KeyGrab> mGrabs;
  std::thread mEventThread;
  std::atomic<bool> mStopping{false};
};
