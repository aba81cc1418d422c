// The desktop dialog offscreen with the mouse as the layer's messages, and on a virtual X
// display with the pointer moved and pressed through XTest.
#include "CDesktopDialog.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <cstdlib>
#include <functional>

#include "XvfbChild.h"

namespace {

struct SPick {
  unsigned short x;
  unsigned short y;
  unsigned short width;
  unsigned short height;
};

SPick PickedBy(CDesktopDialog& dialog)
{
  return SPick{dialog.GetX(), dialog.GetY(), dialog.GetWidth(), dialog.GetHeight()};
}

// Runs the user's actions once the dialog has started and, on a real display, been shown.
class CScriptedDesktopDialog : public CDesktopDialog {
public:
  CScriptedDesktopDialog(std::function<void(CDesktopDialog&)> user, int delay = 0)
      : CDesktopDialog(nullptr), mUser(std::move(user)), mDelay(delay)
  {
  }

protected:
  BOOL OnInitDialog() override
  {
    BOOL result = CDesktopDialog::OnInitDialog();
    // The timer fires only when a message loop runs, so the user's actions come after OnInitDialog
    // has returned and DoModal is waiting for them, even with a delay of 0.
    QTimer::singleShot(mDelay, [this] { mUser(*this); });
    return result;
  }

private:
  std::function<void(CDesktopDialog&)> mUser;
  int mDelay;
};

void Mouse(CWnd& window, UINT message, int x, int y)
{
  // The button flag is left out of the release, since it tells which buttons are still down.
  window.SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
}

TEST(DesktopDialog, TheRectangleIsNormalisedWhicheverWayItIsDragged)
{
  TestApplication::MainFrame();
  struct SCase {
    POINT from;
    POINT to;
    SPick picked;
  };
  // The picked rectangle starts at the smaller x and y and has the distances as its size: from
  // (300, 50) to (20, 250) gives x 20, y 50, width 300 - 20 = 280 and height 250 - 50 = 200.
  const SCase cases[] = {
      {{500, 400}, {100, 100}, {100, 100, 400, 300}},
      {{100, 100}, {500, 400}, {100, 100, 400, 300}},
      {{300, 50}, {20, 250}, {20, 50, 280, 200}},
  };
  for (const SCase& c : cases) {
    CScriptedDesktopDialog dialog([&](CDesktopDialog& shown) {
      Mouse(shown, WM_LBUTTONDOWN, c.from.x, c.from.y);
      Mouse(shown, WM_MOUSEMOVE, (c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2);
      Mouse(shown, WM_MOUSEMOVE, c.to.x, c.to.y);
      Mouse(shown, WM_LBUTTONUP, c.to.x, c.to.y);
    });
    ASSERT_EQ(IDOK, dialog.DoModal());
    SPick picked = PickedBy(dialog);
    SCOPED_TRACE(c.from.x);
    EXPECT_EQ(c.picked.x, picked.x);
    EXPECT_EQ(c.picked.y, picked.y);
    EXPECT_EQ(c.picked.width, picked.width);
    EXPECT_EQ(c.picked.height, picked.height);
  }
}

// Without a press there is no starting corner, so the move and release at (200, 200) must not
// yield an empty or partial rectangle; the dialog still closes with IDOK and answers the screen's
// full size.
TEST(DesktopDialog, AReleaseWithoutAPressPicksTheWholeScreen)
{
  TestApplication::MainFrame();
  CScriptedDesktopDialog dialog([](CDesktopDialog& shown) {
    Mouse(shown, WM_MOUSEMOVE, 200, 200);
    Mouse(shown, WM_LBUTTONUP, 200, 200);
  });
  ASSERT_EQ(IDOK, dialog.DoModal());
  EXPECT_EQ(0, dialog.GetX());
  EXPECT_EQ(0, dialog.GetY());
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), dialog.GetWidth());
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), dialog.GetHeight());
}

const char* const kChildVariable = "QZ_DESKTOP_DIALOG_CHILD";

TEST(DesktopDialogChild, PicksARegionWithThePointer)
{
  // In an ordinary run the variable is unset and the test steps aside, since the pointer needs the
  // virtual display.
  if (!std::getenv(kChildVariable))
    GTEST_SKIP() << "runs only as the child of DesktopDialog.PicksARegionOnXvfb";
  TestApplication::MainFrame();
  FakePointer pointer;
  ASSERT_TRUE(pointer.IsOpen());
  CScriptedDesktopDialog dialog([&](CDesktopDialog& shown) {
    // The dialog covers the screen and has the mouse before the user presses.
    EXPECT_EQ(shown.GetSafeHwnd(), ::GetCapture());
    // No second thread is needed here: the pointer events wait in the X queue until this callback
    // returns to the dialog's loop.
    pointer.MoveTo(500, 400);
    pointer.Press();
    pointer.MoveTo(300, 250);
    pointer.MoveTo(100, 100);
    pointer.Release();
  }, 500);
  ASSERT_EQ(IDOK, dialog.DoModal());
  EXPECT_EQ(100, dialog.GetX());
  EXPECT_EQ(100, dialog.GetY());
  EXPECT_EQ(400, dialog.GetWidth());
  EXPECT_EQ(300, dialog.GetHeight());
}

TEST(DesktopDialog, PicksARegionOnXvfb)
{
  // A status of -1 means the virtual display did not start, which skips the test instead of
  // failing it.
  int status = XvfbChild::Run("DesktopDialogChild.*", kChildVariable, "1");
  if (status == -1)
    GTEST_SKIP() << "Xvfb could not start here; the dialog was only driven offscreen";
  EXPECT_EQ(0, status);
}

}  // namespace
