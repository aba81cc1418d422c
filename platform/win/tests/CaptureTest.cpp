/*
 * Moves the mouse capture between two popup windows and checks the WM_CAPTURECHANGED messages,
 * which their shared procedure logs as pairs of loser and new owner.
 */
#include "windows.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Which window heard of a lost capture, and who took it.
std::vector<std::pair<HWND, HWND>> sChanges;

LRESULT CaptureLog(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_CAPTURECHANGED)
    sChanges.emplace_back(window, reinterpret_cast<HWND>(lParam));
  return DefWindowProc(window, message, wParam, lParam);
}

TEST(CaptureTest, TheWindowThatLosesTheCaptureHearsWhoTookIt)
{
  QzEnsureApplication();
  WNDCLASS wc{};
  wc.lpfnWndProc = CaptureLog;
  wc.lpszClassName = "CaptureLog";
  RegisterClass(&wc);
  auto make = [] {
    return CreateWindowEx(0, "CaptureLog", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  };
  HWND first = make(), second = make();
  EXPECT_EQ(SetCapture(first), nullptr);
  EXPECT_EQ(GetCapture(), first);
  // Taking the capture again returns the holder itself and sends no message, as the empty list
  // shows.
  EXPECT_EQ(SetCapture(first), first);
  EXPECT_TRUE(sChanges.empty());
  EXPECT_EQ(SetCapture(second), first);
  EXPECT_EQ(sChanges, (std::vector<std::pair<HWND, HWND>>{{first, second}}));
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  // A plain release has no new owner, so the message carries null.
  EXPECT_EQ(sChanges.back(), std::make_pair(second, HWND(nullptr)));

  // A window that goes takes its capture with it.
  SetCapture(first);
  // The second window is still alive here, so null shows that the capture is dropped, not handed
  // on.
  DestroyWindow(first);
  EXPECT_EQ(GetCapture(), nullptr);
  DestroyWindow(second);
  QzProcessPendingMessages();
}

} // namespace
