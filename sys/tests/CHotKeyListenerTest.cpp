/*
 * Checks that system-wide hot keys are registered and that a pressed key reaches the listeners as
 * its flag. Simulated key events go to the X server, the layer turns them into WM_HOTKEY for the
 * test window, the window procedure passes the id to Process, and the recorder stores the flag
 * broadcast. Messages arrive only while the test pumps them, so each press is followed by a wait.
 */
#include "CHotKeyListener.h"
#include "CListener.h"
#include "../../platform/win/tests/XvfbServer.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

class CFlagRecorder : public CListener {
public:
  bool ListenToMessage(long message, const void* p, const void* q) override
  {
    // The flag itself travels in the first pointer; it is a number and must not be dereferenced.
    if (message == kHotKeyPressed && !q)
      mFlags.push_back(reinterpret_cast<uintptr_t>(p));
    return true;
  }
  std::vector<uintptr_t> mFlags;
};

// Each test runs in a process of its own under ctest; a whole run has a display by now.
TEST(CHotKeyListenerWithoutDisplay, AddReportsTheKeyItCouldNotRegister)
{
  if (XvfbServer::SharedStarted())
    GTEST_SKIP() << "the program already gave the layer a display; run this test alone";
  unsetenv("DISPLAY");
  CHotKeyListener listener;
  CFlagRecorder recorder;
  listener.AddListener(&recorder);
  EXPECT_FALSE(listener.Add(0x00010005, true, false, false, 0x74));
  // A key that failed to register is not remembered: its id has no flag, and processing it
  // broadcasts nothing.
  EXPECT_EQ(listener.GetFlagById(5), 0ul);
  listener.Process(5);
  EXPECT_TRUE(recorder.mFlags.empty());
  listener.Reset();
}

LRESULT HotKeyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The window procedure has no object of its own and finds the listener here. Null means that
// WM_HOTKEY gets the default handling.
CHotKeyListener* sListener = nullptr;

LRESULT HotKeyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_HOTKEY && sListener) {
    sListener->Process(int(wParam));
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class CHotKeyListenerTest : public testing::Test {
protected:
  void SetUp() override
  {
    if (XvfbServer::Shared().Name().empty())
      GTEST_SKIP() << "Xvfb could not start";
    // A separate connection makes the test act as another program, both when it sends keys and
    // when it grabs one.
    mKeyboard = XOpenDisplay(XvfbServer::Shared().Name().c_str());
    ASSERT_NE(mKeyboard, nullptr);
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = HotKeyWindowProc;
    windowClass.lpszClassName = "QzHotKeyTestWindow";
    RegisterClass(&windowClass);
    mWindow = CreateWindowEx(0, "QzHotKeyTestWindow", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(mWindow, nullptr);
    mListener.SetWindow(mWindow);
    mListener.AddListener(&mRecorder);
    sListener = &mListener;
  }

  void TearDown() override
  {
    // Cleared first so that a late message cannot reach the listener. The keys are then released
    // while their window still exists.
    sListener = nullptr;
    mListener.Reset();
    if (mWindow)
      DestroyWindow(mWindow);
    if (mKeyboard)
      XCloseDisplay(mKeyboard);
  }

  void Press(KeySym modifier, KeySym key)
  {
    KeyCode modifierCode = XKeysymToKeycode(mKeyboard, modifier);
    KeyCode keyCode = XKeysymToKeycode(mKeyboard, key);
    // The modifier goes down first and up last, so that it is held for the whole key press.
    XTestFakeKeyEvent(mKeyboard, modifierCode, True, 0);
    XTestFakeKeyEvent(mKeyboard, keyCode, True, 0);
    XTestFakeKeyEvent(mKeyboard, keyCode, False, 0);
    XTestFakeKeyEvent(mKeyboard, modifierCode, False, 0);
    XSync(mKeyboard, False);
  }

  void AwaitFlags(size_t count)
  {
    // Waits at most about 3 seconds, 300 rounds of 10 ms, and stops as soon as enough flags have
    // come. A timeout is not reported here; the caller's comparison fails instead.
    for (int i = 0; i < 300 && mRecorder.mFlags.size() < count; ++i) {
      QzProcessPendingMessages();
      Sleep(10);
    }
  }

  Display* mKeyboard = nullptr;
  HWND mWindow = nullptr;
  CHotKeyListener mListener;
  CFlagRecorder mRecorder;
};

TEST_F(CHotKeyListenerTest, PressedKeyBroadcastsItsFlag)
{
  ASSERT_TRUE(mListener.Add(0x00010005, true, false, false, 0x74));  // Ctrl+F5
  ASSERT_TRUE(mListener.Add(0x00000007, false, true, false, 'K'));   // Alt+K
  // The id is the low word of the flag: 0x00010005 is found under 5, and the whole value is what
  // listeners get.
  EXPECT_EQ(mListener.GetFlagById(5), 0x00010005ul);
  EXPECT_EQ(mListener.GetFlagById(9), 0ul);

  Press(XK_Control_L, XK_F5);
  AwaitFlags(1);
  EXPECT_EQ(mRecorder.mFlags, std::vector<uintptr_t>{0x00010005});
  Press(XK_Alt_L, XK_k);
  AwaitFlags(2);
  EXPECT_EQ(mRecorder.mFlags, (std::vector<uintptr_t>{0x00010005, 0x00000007}));

  // An id that was never added broadcasts nothing.
  mListener.Process(9);
  EXPECT_EQ(mRecorder.mFlags.size(), 2u);
}

TEST_F(CHotKeyListenerTest, KeysTakenOrInvalidAreReported)
{
  // Another program holds Ctrl+F6.
  Window root = DefaultRootWindow(mKeyboard);
  XGrabKey(mKeyboard, XKeysymToKeycode(mKeyboard, XK_F6), ControlMask, root, False, GrabModeAsync, GrabModeAsync);
  // The grab must be in force at the server before the listener tries the same key.
  XSync(mKeyboard, False);
  EXPECT_FALSE(mListener.Add(0x00000006, true, false, false, 0x75));
  EXPECT_EQ(mListener.GetFlagById(6), 0ul);

  // The low word is the id, so it must be a valid integer atom.
  EXPECT_FALSE(mListener.Add(0x00010000, true, false, false, 0x74));
  // The flag above has the id 0 and this one 0xC001; integer atoms run from 1 to 0xBFFF.
  EXPECT_FALSE(mListener.Add(0x0000C001, true, false, false, 0x74));

  // Reset gives the keys back: they register again.
  ASSERT_TRUE(mListener.Add(0x00000003, false, false, true, 'Q'));
  // The flag differs, but its low word is again 3 and the key is the same, so it is refused while
  // the first is held.
  EXPECT_FALSE(mListener.Add(0x00020003, false, false, true, 'Q'));
  mListener.Reset();
  EXPECT_TRUE(mListener.Add(0x00000003, false, false, true, 'Q'));
}

} // namespace
