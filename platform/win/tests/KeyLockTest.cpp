// The lock keys' states as the keyboard's indicators show them, on a display of its own.
#include "X11Desktop.h"

#include "XvfbServer.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Presses and releases the key through the XTest extension. XSync waits until the server has
// handled both events, so a query from another connection afterwards sees the new state.
void Tap(Display* display, KeySym key)
{
  KeyCode code = XKeysymToKeycode(display, key);
  XTestFakeKeyEvent(display, code, True, 0);
  XTestFakeKeyEvent(display, code, False, 0);
  XSync(display, False);
}

TEST(KeyLockTest, IndicatorsFollowTheLockKeys)
{
  XvfbServer server;
  if (server.Name().empty())
    GTEST_SKIP() << "Xvfb could not start here";
  std::unique_ptr<X11Desktop> desktop = X11Desktop::Open(server.Name().c_str());
  // The keys are sent over a second connection, so the desktop object has to learn the state from
  // the server.
  Display* keyboard = XOpenDisplay(server.Name().c_str());
  ASSERT_TRUE(desktop && keyboard);
  const struct {
    KeySym key;
    const char* indicator;
  } cases[] = {{XK_Caps_Lock, "Caps Lock"}, {XK_Num_Lock, "Num Lock"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.indicator);
    EXPECT_FALSE(desktop->IsIndicatorOn(c.indicator));
    Tap(keyboard, c.key);
    EXPECT_TRUE(desktop->IsIndicatorOn(c.indicator));
    // A second tap switches the lock off again, which leaves the server as the next case expects
    // it.
    Tap(keyboard, c.key);
    EXPECT_FALSE(desktop->IsIndicatorOn(c.indicator));
  }
  EXPECT_FALSE(desktop->IsIndicatorOn("No Such Indicator"));
  XCloseDisplay(keyboard);
}

}  // namespace
