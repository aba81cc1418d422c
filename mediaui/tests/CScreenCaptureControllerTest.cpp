/*
 * Exercises the capture page, where the chosen capture kind decides which of the rectangle fields,
 * region button, window picker and title are shown. Changes of the CScreenCaptureSetting appear in
 * the controls at once. In the other direction the tests call the Enter method for the kind combo
 * and the cursor switch, while the number fields and the picker reach the setting without such a
 * call. A captured window's title is read when its handle is set and again on ReflectWindow.
 */
#include "CScreenCaptureController.h"

#include "CScreenCaptureSetting.h"
#include "CWindowPicker.h"
#include "ControlHost.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ScreenCaptureControllerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mHost.Add(mCapture, false);
    for (CEntryField* field : {&mX, &mY, &mWidth, &mHeight})
      mHost.Add(*field);
    for (CStatic* label : {&mXLabel, &mYLabel, &mWidthLabel, &mHeightLabel, &mTitle})
      mHost.Add(*label);
    mHost.Add(mRegion, BS_PUSHBUTTON);
    mHost.Add(mCaptureCursor, BS_AUTOCHECKBOX);
    // The picker makes its own window as a child of the host. If that fails, gtest skips the test
    // body, so no test runs with a picker that has no window; TearDown still runs.
    ASSERT_TRUE(mPicker.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(320, 4, 360, 44), &mHost, 900));
    mController.SetControls(&mCapture, &mX, &mY, &mWidth, &mHeight, &mRegion, &mPicker, &mTitle, &mCaptureCursor);
    mController.SetStatics(&mXLabel, &mYLabel, &mWidthLabel, &mHeightLabel);
    mController.SetScreenCapture(&mSetting);
  }
  void TearDown() override
  {
    // Unbound before the picker's window goes, so the controller follows no setting while one of
    // its controls is without a window.
    mController.SetScreenCapture(nullptr);
    mPicker.DestroyWindow();
  }

  CControlHost mHost;
  CComboBox mCapture;
  CEntryField mX, mY, mWidth, mHeight;
  CStatic mXLabel, mYLabel, mWidthLabel, mHeightLabel, mTitle;
  CButton mRegion, mCaptureCursor;
  CWindowPicker mPicker;
  CScreenCaptureSetting mSetting;
  CScreenCaptureController mController;
};

TEST_F(ScreenCaptureControllerTest, EachCaptureKindShowsItsOwnControls)
{
  // The combo was filled by the binding in SetUp. The order matters for the choices by index
  // further down: 2 is Window and 3 is Cursor Area.
  EXPECT_EQ((std::vector<std::string>{"Screen", "Region", "Window", "Cursor Area"}), Items(mCapture));
  // The field cornerEnabled is compared for kinds that show the rectangle, while xText is compared
  // for each row, hidden or not.
  struct SCase {
    EScreenCapture kind;
    const char* item;
    bool rectangle;
    bool region;
    bool window;
    bool cornerEnabled;
    const char* xText;
  };
  // The rows depend on their order, because a hidden corner keeps its text: Window follows Region
  // and still reads 16, Screen follows Cursor Area and still reads N/A. The last row repeats
  // Region to show that N/A was display only and the stored 16 comes back.
  const SCase cases[] = {
      {kCaptureRectangle, "Region", true, true, false, true, "16"},
      {kCaptureWindow, "Window", false, false, true, true, "16"},
      {kCaptureFollowCursor, "Cursor Area", true, false, false, false, "N/A"},
      {kCaptureScreen, "Screen", false, false, false, false, "N/A"},
      {kCaptureRectangle, "Region", true, true, false, true, "16"},
  };
  mSetting.SetX(16);
  mSetting.SetY(24);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.item);
    mSetting.SetCapture(c.kind);
    EXPECT_STREQ(c.item, SelectedText(mCapture));
    // The casts give the list one element type, which the fields and labels do not share by
    // themselves.
    for (CWnd* control : {static_cast<CWnd*>(&mX), static_cast<CWnd*>(&mHeight), static_cast<CWnd*>(&mXLabel),
                          static_cast<CWnd*>(&mHeightLabel)})
      EXPECT_EQ(c.rectangle, Shown(*control));
    EXPECT_EQ(c.region, Shown(mRegion));
    EXPECT_EQ(c.window, Shown(mPicker));
    EXPECT_EQ(c.window, Shown(mTitle));
    if (c.rectangle) {
      EXPECT_EQ(c.cornerEnabled, bool(mX.IsWindowEnabled()));
      EXPECT_EQ(c.cornerEnabled, bool(mY.IsWindowEnabled()));
      EXPECT_TRUE(mWidth.IsWindowEnabled());
    }
    // The corner keeps what it showed last while it is hidden.
    EXPECT_STREQ(c.xText, TextOf(mX));
  }
  // The loop ends on Region with 24 in the Y field, so N/A there shows that the choice went to the
  // setting and back to the fields.
  UserSelect(mCapture, 3);
  mController.EnterCapture();
  EXPECT_EQ(kCaptureFollowCursor, mSetting.GetCapture());
  EXPECT_STREQ("N/A", TextOf(mY));
  UserSelect(mCapture, 2);
  mController.EnterCapture();
  EXPECT_EQ(kCaptureWindow, mSetting.GetCapture());
}

TEST_F(ScreenCaptureControllerTest, TypedNumbersAreCorrectedAndShown)
{
  mSetting.SetCapture(kCaptureRectangle);
  // The getter is a member pointer, so that each row can name the one belonging to its field.
  struct SCase {
    CEntryField* field;
    const char* typed;
    const char* shown;
    unsigned short (CScreenCaptureSetting::*get)() const;
    unsigned short stored;
  };
  // A negative corner becomes 0, and so does a negative width, but a height does not go below 32:
  // 10, -3 and a text without a number end there. Sides are rounded up and not to the nearest
  // multiple: 250 is closer to 248 and still becomes 256.
  const SCase cases[] = {
      {&mX, "-5", "0", &CScreenCaptureSetting::GetX, 0},
      {&mX, "37", "37", &CScreenCaptureSetting::GetX, 37},
      {&mY, "-1", "0", &CScreenCaptureSetting::GetY, 0},
      {&mY, "12", "12", &CScreenCaptureSetting::GetY, 12},
      {&mWidth, "-8", "0", &CScreenCaptureSetting::GetWidth, 0},
      // The setting keeps sides in multiples of 8.
      {&mWidth, "100", "104", &CScreenCaptureSetting::GetWidth, 104},
      {&mHeight, "10", "32", &CScreenCaptureSetting::GetHeight, 32},
      {&mHeight, "-3", "32", &CScreenCaptureSetting::GetHeight, 32},
      {&mHeight, "words", "32", &CScreenCaptureSetting::GetHeight, 32},
      {&mHeight, "250", "256", &CScreenCaptureSetting::GetHeight, 256},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.typed);
    UserType(*c.field, c.typed);
    // Enter commits the field; no method of the controller is called by the test.
    UserEnter(*c.field);
    EXPECT_EQ(c.stored, (mSetting.*c.get)());
    EXPECT_STREQ(c.shown, TextOf(*c.field));
  }
}

TEST_F(ScreenCaptureControllerTest, TheCursorSwitchIsBoundBothWays)
{
  // Set to false first, so that the click has one definite result whatever a fresh setting holds.
  mSetting.SetCaptureCursor(false);
  EXPECT_EQ(BST_UNCHECKED, mCaptureCursor.GetCheck());
  UserClick(mCaptureCursor);
  mController.EnterCaptureCursor();
  EXPECT_TRUE(mSetting.GetCaptureCursor());
  mSetting.SetCaptureCursor(false);
  EXPECT_EQ(BST_UNCHECKED, mCaptureCursor.GetCheck());
}

TEST_F(ScreenCaptureControllerTest, TheWindowTitleIsReadOnlyFromALiveWindow)
{
  EXPECT_STREQ("No window selected", TextOf(mTitle));
  // Longer than the title shows: the first 127 characters are expected, so a long title is cut and
  // not refused.
  const std::string longTitle(200, 'w');
  // A plain static control serves as the captured window, since it has a handle and a text.
  CStatic titled;
  mHost.Add(titled);
  titled.SetWindowText(longTitle.c_str());
  mSetting.SetWindow(titled.GetSafeHwnd());
  EXPECT_EQ(longTitle.substr(0, 127), std::string(TextOf(mTitle)));
  titled.SetWindowText("");
  // A new window text does not pass through the setting, so the title has to be read again by this
  // call. A window with an empty title is shown like no window, although its handle is still good.
  mController.ReflectWindow();
  EXPECT_STREQ("No window selected", TextOf(mTitle));
  titled.SetWindowText("Editor");
  mController.ReflectWindow();
  EXPECT_STREQ("Editor", TextOf(mTitle));
  // A closed window's handle may come back for another window: it is not read any more.
  titled.DestroyWindow();
  mController.ReflectWindow();
  EXPECT_STREQ("No window selected", TextOf(mTitle));
}

TEST_F(ScreenCaptureControllerTest, APickOfThePickerBecomesTheCapturedWindow)
{
  // The picker is shown for this kind only, so the kind is set before the mouse messages.
  mSetting.SetCapture(kCaptureWindow);
  mPicker.SetWindowText("Picked here");
  // Both points lie inside the picker's own 40 by 40 window, so the picker picks itself and its
  // text is the title expected below.
  mPicker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  mPicker.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
  // Stops the test on a null pick, since the comparison below would also hold for two null
  // handles.
  ASSERT_NE(nullptr, mPicker.GetWindow());
  EXPECT_EQ(mPicker.GetWindow(), mSetting.GetWindow());
  EXPECT_STREQ("Picked here", TextOf(mTitle));
}

TEST_F(ScreenCaptureControllerTest, DisablingLeavesTheTitleAndEnablingRefreshes)
{
  mController.Disable();
  for (CWnd* control : {static_cast<CWnd*>(&mCapture), static_cast<CWnd*>(&mX), static_cast<CWnd*>(&mHeight),
                        static_cast<CWnd*>(&mRegion), static_cast<CWnd*>(&mPicker),
                        static_cast<CWnd*>(&mCaptureCursor)})
    EXPECT_FALSE(control->IsWindowEnabled());
  EXPECT_TRUE(mTitle.IsWindowEnabled());
  mController.Enable();
  EXPECT_TRUE(mPicker.IsWindowEnabled());
  EXPECT_TRUE(mCaptureCursor.IsWindowEnabled());
  // No kind was set in this test, so this is the one a fresh setting starts with.
  EXPECT_STREQ("Screen", SelectedText(mCapture));
}

}  // namespace
