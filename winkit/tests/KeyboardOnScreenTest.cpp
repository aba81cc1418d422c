// The toolkit's boxes on a real X screen, driven from the keyboard as a user would: the keys
// go through the X server (XTest) to whichever window has its input focus.
#include "CAboutDialog.h"
#include "CProgressDialog.h"
#include "CPrompter.h"
#include "CSelector.h"
#include "ModalBox.h"
#include "TestApplication.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "XvfbChild.h"

#include <X11/keysym.h>

namespace {

// The child's task: where it saves its screenshot.
const char* const kScreenshotVariable = "QZ_KEYBOARD_SCREENSHOT";

class Keyboard {
public:
  Keyboard() : mDisplay(XOpenDisplay(nullptr))
  {
    // The pointer rests off every window, so no key reaches one that the pointer is over.
    if (mDisplay)
      XTestFakeMotionEvent(mDisplay, -1, 1020, 764, 0);
  }
  ~Keyboard()
  {
    if (mDisplay)
      XCloseDisplay(mDisplay);
  }
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  bool Open() const { return mDisplay != nullptr; }

  // Presses the key with the modifiers held, and lets the program take the events.
  void Press(KeySym key, std::vector<KeySym> modifiers = {})
  {
    for (KeySym modifier : modifiers)
      XTestFakeKeyEvent(mDisplay, XKeysymToKeycode(mDisplay, modifier), True, 0);
    XTestFakeKeyEvent(mDisplay, XKeysymToKeycode(mDisplay, key), True, 0);
    XTestFakeKeyEvent(mDisplay, XKeysymToKeycode(mDisplay, key), False, 0);
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
      XTestFakeKeyEvent(mDisplay, XKeysymToKeycode(mDisplay, *modifier), False, 0);
    XSync(mDisplay, False);
    TestApplication::RunUntil([] { return false; }, 100);
  }

private:
  Display* mDisplay;
};

bool HasFocus(HWND box, int id)
{
  HWND control = GetDlgItem(box, id);
  return TestApplication::RunUntil([control] { return GetFocus() == control; }, 2000);
}

// The push buttons of the box that show the default frame.
std::vector<int> Framed(HWND box, std::vector<int> buttons)
{
  std::vector<int> framed;
  for (int id : buttons)
    if ((GetWindowLong(GetDlgItem(box, id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
      framed.push_back(id);
  return framed;
}

// Sends the keys to the next box once it is open; a box that a failed step left open is
// closed, so the test goes on.
void WithBox(const std::function<void(HWND)>& keys)
{
  WhenBoxOpens([keys](HWND box) {
    ASSERT_NE(box, nullptr);
    keys(box);
    if (::testing::Test::HasFatalFailure() && IsWindow(box))
      EndDialog(box, IDABORT);
  });
}

// Runs only in the child process that KeyboardOnScreen.DialogsOnXvfb starts.
class KeyboardOnScreenChild : public ::testing::Test {
protected:
  void SetUp() override
  {
    if (!std::getenv(kScreenshotVariable))
      GTEST_SKIP() << "runs only as the child of KeyboardOnScreen.DialogsOnXvfb";
    TestApplication::MainFrame();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(keyboard.Open());
  }
  void TearDown() override { QzProcessPendingMessages(); }

  Keyboard keyboard;
};

TEST_F(KeyboardOnScreenChild, ThePrompterTabsOutOfItsEditAndEnterPressesTheFocusedOrDefaultButton)
{
  CString response;
  WithBox([&](HWND box) {
    ASSERT_TRUE(HasFocus(box, 1001));
    keyboard.Press(XK_a);
    keyboard.Press(XK_Tab);
    ASSERT_TRUE(HasFocus(box, IDOK));
    EXPECT_EQ(Framed(box, {IDOK, IDCANCEL}), std::vector<int>{IDOK});
    keyboard.Press(XK_Tab);
    ASSERT_TRUE(HasFocus(box, IDCANCEL));
    EXPECT_EQ(Framed(box, {IDOK, IDCANCEL}), std::vector<int>{IDCANCEL});
    QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    EXPECT_TRUE(screen.save(std::getenv(kScreenshotVariable)));
    // Round to the edit and back: it gets the default frame back to OK.
    keyboard.Press(XK_Tab);
    ASSERT_TRUE(HasFocus(box, 1001));
    EXPECT_EQ(Framed(box, {IDOK, IDCANCEL}), std::vector<int>{IDOK});
    keyboard.Press(XK_Tab, {XK_Shift_L});
    ASSERT_TRUE(HasFocus(box, IDCANCEL));
    keyboard.Press(XK_Tab, {XK_Shift_L});
    ASSERT_TRUE(HasFocus(box, IDOK));
    keyboard.Press(XK_Tab, {XK_Shift_L});
    ASSERT_TRUE(HasFocus(box, 1001));
    // Tabbing in selected the whole text: typing replaces it.
    keyboard.Press(XK_b);
    keyboard.Press(XK_Return, {XK_Control_L});
    keyboard.Press(XK_Tab, {XK_Control_L});
    keyboard.Press(XK_c);
    EXPECT_EQ(TextOf(GetDlgItem(box, 1001)), "b\n\tc");
    keyboard.Press(XK_Return);
  });
  EXPECT_TRUE(CPrompter::Prompt("Name of the show:", response));
  EXPECT_EQ(response, "b\n\tc");

  // Enter on the focused Cancel button is Cancel.
  WithBox([&](HWND box) {
    ASSERT_TRUE(HasFocus(box, 1001));
    keyboard.Press(XK_Tab, {XK_Shift_L});
    ASSERT_TRUE(HasFocus(box, IDCANCEL));
    keyboard.Press(XK_Return);
  });
  EXPECT_FALSE(CPrompter::Prompt("Name of the show:", response));

  WithBox([&](HWND box) {
    ASSERT_TRUE(HasFocus(box, 1001));
    keyboard.Press(XK_Escape);
  });
  EXPECT_FALSE(CPrompter::Prompt("Name of the show:", response));
  EXPECT_EQ(response, "b\n\tc");
}

TEST_F(KeyboardOnScreenChild, TheSelectorAndTheAboutBoxGoRoundTheirTabStops)
{
  struct Case {
    std::function<INT_PTR()> open;
    std::vector<int> order;
    std::vector<int> buttons;
    KeySym end;
    INT_PTR result;
  };
  CSelector selector;
  selector.AddSelection("A", false);
  selector.AddSelection("B", true);
  CAboutDialog about;
  about.SetTitle("About Pictavo");
  const Case cases[] = {
    {[&] { return selector.DoModal(); }, {1002, IDOK, IDCANCEL}, {IDOK, IDCANCEL}, XK_Return, IDOK},
    {[&] { return about.DoModal(); }, {IDOK, 1020, 1023}, {IDOK, 1023}, XK_Escape, IDCANCEL},
  };
  for (const Case& test : cases) {
    WithBox([&](HWND box) {
      ASSERT_TRUE(HasFocus(box, test.order[0]));
      for (size_t i = 1; i <= test.order.size(); ++i) {
        keyboard.Press(XK_Tab);
        int id = test.order[i % test.order.size()];
        ASSERT_TRUE(HasFocus(box, id)) << "Tab number " << i << " to " << id;
        bool button = std::find(test.buttons.begin(), test.buttons.end(), id) != test.buttons.end();
        EXPECT_EQ(Framed(box, test.buttons), std::vector<int>{button ? id : test.buttons[0]});
      }
      for (size_t i = test.order.size(); i-- > 0;) {
        keyboard.Press(XK_Tab, {XK_Shift_L});
        ASSERT_TRUE(HasFocus(box, test.order[i])) << "Shift+Tab to " << test.order[i];
      }
      keyboard.Press(test.end);
    });
    EXPECT_EQ(test.open(), test.result);
  }
  EXPECT_EQ(selector.GetResponseText(), "B");
}

class CancelCounter : public CListener {
public:
  bool ListenToMessage(long message, const void* p, const void* q) override
  {
    if (message == CProgressDialog::kProgressCancelled) {
      ++cancels;
      return true;
    }
    return CListener::ListenToMessage(message, p, q);
  }
  int cancels = 0;
};

TEST_F(KeyboardOnScreenChild, TheProgressDialogTakesTheFocusWhenShown)
{
  CProgressDialog dialog(TestApplication::MainFrame());
  CancelCounter counter;
  dialog.AddListener(&counter);
  dialog.Start();
  ASSERT_NE(dialog.m_hWnd, nullptr);
  // Nothing but showing it gave it the keyboard: Enter presses its focused Cancel button.
  ASSERT_TRUE(HasFocus(dialog.m_hWnd, IDCANCEL));
  EXPECT_EQ(GetActiveWindow(), dialog.m_hWnd);
  keyboard.Press(XK_Return);
  EXPECT_EQ(counter.cancels, 1);
  // A window shown without activation leaves the keyboard where it was; shown plainly, it
  // takes it.
  CFrameWnd* frame = TestApplication::MainFrame();
  frame->ShowWindow(SW_HIDE);
  frame->ShowWindow(SW_SHOWNA);
  keyboard.Press(XK_Escape);
  EXPECT_EQ(counter.cancels, 2);
  EXPECT_EQ(GetActiveWindow(), dialog.m_hWnd);
  frame->ShowWindow(SW_HIDE);
  frame->ShowWindow(SW_SHOW);
  EXPECT_TRUE(TestApplication::RunUntil([frame] { return GetActiveWindow() == frame->m_hWnd; }, 2000));
  keyboard.Press(XK_Escape);
  EXPECT_EQ(counter.cancels, 2);
  dialog.End();
}

TEST(KeyboardOnScreen, DialogsOnXvfb)
{
  std::string screenshot = XvfbChild::ScreenshotPath("keyboard-on-screen.png");
  std::remove(screenshot.c_str());
  int status = XvfbChild::Run("KeyboardOnScreenChild.*", kScreenshotVariable, screenshot);
  if (status == -1)
    GTEST_SKIP() << "Xvfb could not start here; the boxes were driven offscreen only";
  EXPECT_EQ(status, 0);
  QImage shot(QString::fromStdString(screenshot));
  EXPECT_FALSE(shot.isNull());
}

}  // namespace
