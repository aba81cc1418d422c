// The window picker offscreen with the mouse as the layer's messages, and on a virtual X
// display picking a window of another process with the pointer moved through XTest.
#include "CListener.h"
#include "CWindowPicker.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "XvfbChild.h"

extern char** environ;

namespace {

// Counts the picks it hears of and keeps the sender of the last.
class CPickListener : public CListener {
public:
  bool ListenToMessage(long message, const void* p, const void* q) override
  {
    if (message != CWindowPicker::kWindowPicked)
      return CListener::ListenToMessage(message, p, q);
    ++mPicks;
    mSender = p;
    return true;
  }
  int mPicks = 0;
  const void* mSender = nullptr;
};

class WindowPickerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    CFrameWnd* frame = TestApplication::MainFrame();
    // The picker is 40 by 40, so the client point 20,20 used for the press is its centre.
    ASSERT_TRUE(mPicker.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(20, 20, 60, 60), frame, 300));
    mPicker.AddListener(&mListener);
  }
  void TearDown() override
  {
    // The listener is declared after the picker and so is destroyed before it; the link is cut
    // here, while both still exist.
    mPicker.RemoveListener(&mListener);
    mPicker.DestroyWindow();
  }

  CWindowPicker mPicker;
  CPickListener mListener;
};

TEST_F(WindowPickerTest, EachPickIsBroadcastOnceWithThePickerAndItsCursorGoesBack)
{
  HCURSOR before = ::GetCursor();
  // The second round shows that a pick leaves nothing behind: cursor and mouse capture must be
  // back for the next press to work the same way.
  for (int pick = 1; pick <= 2; ++pick) {
    mPicker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    // The picker's own cursor shows while the mouse is held, and the picker has the mouse.
    EXPECT_NE(before, ::GetCursor());
    EXPECT_EQ(mPicker.GetSafeHwnd(), ::GetCapture());
    mPicker.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 10));
    // Moving alone must not count; the pick is due when the button is released.
    EXPECT_EQ(0, mListener.mPicks - (pick - 1));
    mPicker.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(pick, mListener.mPicks);
    EXPECT_EQ(static_cast<const void*>(&mPicker), mListener.mSender);
    EXPECT_EQ(before, ::GetCursor());
    EXPECT_EQ(nullptr, ::GetCapture());
  }
  // Moving or releasing without a press picks nothing.
  mPicker.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  mPicker.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(2, mListener.mPicks);
}

// One executable plays three parts. The outer test starts it again on a virtual display with the
// child variable set, and that child starts it once more with the target variable set. Without its
// variable, each inner test skips itself.
const char* const kTargetVariable = "QZ_PICKER_TARGET";
const char* const kChildVariable = "QZ_PICKER_CHILD";
const char* const kTargetTitle = "Picker Target \xC3\xA9t\xC3\xA9";
// The centre is 620,380. The rectangle lies clear of the main frame, which the child test puts at
// 0,0 with a size of 400 by 300, so neither covers the other.
const RECT kTargetRect = {500, 300, 740, 460};

// The other process: a bare X client with one titled window, until it is ended.
TEST(WindowPickerTarget, ShowsATitledWindow)
{
  // Without this check an ordinary run of all tests would hang, since the body never returns.
  if (!std::getenv(kTargetVariable))
    GTEST_SKIP() << "runs only as the target of WindowPickerChild.PicksAWindowOfAnotherProcess";
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XSetWindowAttributes attributes{};
  // Keeps a window manager from moving or framing the window, so that its rectangle stays exactly
  // `kTargetRect`.
  attributes.override_redirect = True;
  attributes.background_pixel = WhitePixel(display, DefaultScreen(display));
  Window window = XCreateWindow(display, DefaultRootWindow(display), kTargetRect.left, kTargetRect.top,
                                unsigned(kTargetRect.right - kTargetRect.left),
                                unsigned(kTargetRect.bottom - kTargetRect.top), 0, CopyFromParent, InputOutput,
                                CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  // The older name property gets a shorter title on purpose different from the UTF-8 one below;
  // the test expects the UTF-8 title to be reported.
  XStoreName(display, window, "Picker Target");
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(kTargetTitle), int(std::strlen(kTargetTitle)));
  XMapRaised(display, window);
  // Sends the buffered requests to the server; without it the process could go to sleep before its
  // window is ever shown.
  XSync(display, False);
  for (;;)
    pause();
}

// Starts this same executable, limited to the target test, and returns its process id, or 0 on
// failure. The environment is passed on whole, so the target opens the same display.
pid_t StartTarget()
{
  std::string exe = "/proc/" + std::to_string(getpid()) + "/exe";
  std::string filter = "--gtest_filter=WindowPickerTarget.*";
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable)
    variables.emplace_back(*variable);
  variables.push_back(std::string(kTargetVariable) + "=1");
  // The pointers are taken once `variables` is complete, because adding to it later could move the
  // strings.
  std::vector<char*> environment;
  for (std::string& variable : variables)
    environment.push_back(variable.data());
  environment.push_back(nullptr);
  char* arguments[] = {exe.data(), filter.data(), nullptr};
  pid_t pid = 0;
  return posix_spawn(&pid, exe.c_str(), nullptr, nullptr, arguments, environment.data()) == 0 ? pid : 0;
}

void StopTarget(pid_t pid)
{
  kill(pid, SIGTERM);
  int status = 0;
  // Waiting collects the ended process. Its X connection is closed by then, which makes the server
  // remove its window.
  waitpid(pid, &status, 0);
}

// The buffer starts out empty, so a window that is gone gives an empty title.
std::string TitleOf(HWND window)
{
  char title[128] = "";
  ::GetWindowText(window, title, int(sizeof title));
  return title;
}

TEST_F(WindowPickerTest, ChildPicksAWindowOfAnotherProcess)
{
  if (!std::getenv(kChildVariable))
    GTEST_SKIP() << "runs only as the child of WindowPickerTest.PicksAWindowOfAnotherProcessOnXvfb";
  TestApplication::MainFrame()->MoveWindow(0, 0, 400, 300);
  pid_t target = StartTarget();
  ASSERT_NE(0, target);
  POINT centre{(kTargetRect.left + kTargetRect.right) / 2, (kTargetRect.top + kTargetRect.bottom) / 2};
  // The target starts in its own time, so wait until its titled window is what lies at the point.
  ASSERT_TRUE(TestApplication::RunUntil([&] { return TitleOf(::WindowFromPoint(centre)) == kTargetTitle; }));
  HWND shown = ::WindowFromPoint(centre);
  FakePointer pointer;
  CRect picker;
  mPicker.GetWindowRect(&picker);
  pointer.MoveTo(picker.CenterPoint().x, picker.CenterPoint().y);
  pointer.Press();
  // The press arrives through the event loop; moving before the picker has captured the mouse
  // would send the moves elsewhere.
  EXPECT_TRUE(TestApplication::RunUntil([&] { return ::GetCapture() == mPicker.GetSafeHwnd(); }, 2000));
  pointer.MoveTo(centre.x - 50, centre.y);
  pointer.MoveTo(centre.x, centre.y);
  // Gives the moves time to be handled before the button goes up.
  TestApplication::RunUntil([] { return false; }, 300);
  pointer.Release();
  EXPECT_TRUE(TestApplication::RunUntil([&] { return mListener.mPicks == 1; }, 2000));
  EXPECT_EQ(shown, mPicker.GetWindow());
  EXPECT_EQ(kTargetTitle, TitleOf(mPicker.GetWindow()));
  CRect rect;
  ASSERT_TRUE(::GetWindowRect(mPicker.GetWindow(), &rect));
  EXPECT_EQ(CRect(kTargetRect), rect);
  EXPECT_FALSE(::IsZoomed(mPicker.GetWindow()));
  EXPECT_TRUE(::IsWindow(mPicker.GetWindow()));
  StopTarget(target);
  // The picker still holds the old handle after the target ends; the handle has to turn invalid by
  // itself, without a new pick.
  EXPECT_TRUE(TestApplication::RunUntil([&] { return !::IsWindow(mPicker.GetWindow()); }, 2000));
  EXPECT_EQ("", TitleOf(mPicker.GetWindow()));
}

TEST(WindowPicker, PicksAWindowOfAnotherProcessOnXvfb)
{
  int status = XvfbChild::Run("WindowPickerTest.ChildPicksAWindowOfAnotherProcess", kChildVariable, "1");
  // -1 means that there was no display to test on and is not a failure; otherwise the child's
  // status must be 0.
  if (status == -1)
    GTEST_SKIP() << "Xvfb could not start here; the picker was only driven offscreen";
  EXPECT_EQ(0, status);
}

}  // namespace
