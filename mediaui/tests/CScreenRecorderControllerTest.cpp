/*
 * Binds a CScreenRecorderSetting to a controller that serves both the capture fields and the
 * recorder's own switches, output path and browse button. The save box is replaced by a prompt
 * handler that notes what it was asked and answers from a static record, so a test can play a
 * choice or a cancel. SetUp clears that record and installs the handler, and TearDown puts the
 * earlier handler back. For the switches the tests call the Enter methods, while the text fields
 * are committed with Enter.
 */
#include "CScreenRecorderController.h"

#include "CScreenRecorderSetting.h"
#include "ControlHost.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the save box was asked and answers.
struct SSaveBox {
  std::string defaultName;
  std::string filter;
  std::string answer;
  int asked = 0;
};
// Static because the handler is a plain function and gets no pointer to the fixture. It outlives a
// test, so SetUp resets it.
SSaveBox sSaveBox;

// Prompts of another kind are declined and not counted. The request is noted before the answer is
// looked at, so a cancelled box, played by an empty answer, can be checked too.
INT_PTR AnswerSaveBox(QZPROMPT* prompt)
{
  if (prompt->kind != QZPROMPT_SAVEFILE)
    return FALSE;
  ++sSaveBox.asked;
  auto* box = static_cast<OPENFILENAME*>(prompt->details);
  // On entry this buffer holds the name the box starts with. A null pointer is replaced, because a
  // string must not be assigned from null.
  sSaveBox.defaultName = box->lpstrFile ? box->lpstrFile : "";
  // The filter is a row of texts divided by null characters. The assignment stops at the first of
  // these, so just the first display text is kept.
  sSaveBox.filter = box->lpstrFilter ? box->lpstrFilter : "";
  if (sSaveBox.answer.empty())
    return FALSE;
  prompt->paths = {sSaveBox.answer};
  prompt->filterIndex = 1;
  return TRUE;
}

class ScreenRecorderControllerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    sSaveBox = SSaveBox();
    mPrevious = QzSetPromptHandler(AnswerSaveBox);
    mHost.Add(mCapture, false);
    mHost.Add(mWidth);
    for (CButton* box : {&mCaptureAudio, &mMinimize})
      mHost.Add(*box, BS_AUTOCHECKBOX);
    mHost.Add(mPath);
    mHost.Add(mBrowse, BS_PUSHBUTTON);
    // Of the nine capture controls only the kind combo and the width are given; the controller has
    // to do without the other seven.
    mController.SetControls(&mCapture, nullptr, nullptr, &mWidth, nullptr, nullptr, nullptr, nullptr, nullptr);
    mController.SetRecorderControls(&mCaptureAudio, &mMinimize, &mPath, &mBrowse);
    // Set before the binding, so the path field must be filled by the binding itself and not by a
    // later change.
    mSetting.SetFilePath("c:\\captures\\first.avi");
    mController.SetScreenRecorder(&mSetting);
  }
  void TearDown() override
  {
    mController.SetScreenRecorder(nullptr);
    QzSetPromptHandler(mPrevious);
  }

  QZPROMPTPROC mPrevious = nullptr;
  CControlHost mHost;
  CComboBox mCapture;
  CEntryField mWidth, mPath;
  CButton mCaptureAudio, mMinimize, mBrowse;
  CScreenRecorderSetting mSetting;
  CScreenRecorderController mController;
};

TEST_F(ScreenRecorderControllerTest, BindingShowsTheCaptureAndTheRecordersOwnChoices)
{
  EXPECT_EQ(&mSetting, mController.GetScreenRecorder());
  // Apart from the path, the values expected here are those of a fresh setting.
  EXPECT_STREQ("Screen", SelectedText(mCapture));
  EXPECT_STREQ("320", TextOf(mWidth));
  EXPECT_EQ(BST_UNCHECKED, mCaptureAudio.GetCheck());
  EXPECT_EQ(BST_CHECKED, mMinimize.GetCheck());
  EXPECT_STREQ("c:\\captures\\first.avi", TextOf(mPath));
}

TEST_F(ScreenRecorderControllerTest, TheSwitchesAreBoundBothWays)
{
  // Each row ties a box to the getter, setter and Enter method of its flag, so both flags go
  // through the same steps.
  struct SCase {
    CButton* box;
    bool (CScreenRecorderSetting::*get)() const;
    bool (CScreenRecorderSetting::*set)(bool);
    void (CScreenRecorderController::*enter)();
  };
  const SCase cases[] = {
      {&mCaptureAudio, &CScreenRecorderSetting::GetCaptureAudio, &CScreenRecorderSetting::SetCaptureAudio,
       &CScreenRecorderController::EnterCaptureAudio},
      {&mMinimize, &CScreenRecorderSetting::GetMinimizeWhenCapture, &CScreenRecorderSetting::SetMinimizeWhenCapture,
       &CScreenRecorderController::EnterMinimizeWhenCapture},
  };
  // Each flag is set to true first: the box has to show it, and the click can then only lead to
  // false.
  for (const SCase& c : cases) {
    (mSetting.*c.set)(true);
    EXPECT_EQ(BST_CHECKED, c.box->GetCheck());
    UserClick(*c.box);
    (mController.*c.enter)();
    EXPECT_FALSE((mSetting.*c.get)());
  }
  // The capture page's own fields still reach the setting.
  UserType(mWidth, "64");
  UserEnter(mWidth);
  EXPECT_EQ(64, mSetting.GetWidth());
}

TEST_F(ScreenRecorderControllerTest, TheOutputFileIsTypedOrChosenInTheSaveBox)
{
  UserType(mPath, "c:\\captures\\typed.avi");
  UserEnter(mPath);
  EXPECT_STREQ("c:\\captures\\typed.avi", mSetting.GetFilePath());

  // Cancelling the box changes nothing.
  mController.PromptFilePath();
  // The answer is still empty from SetUp, so the handler returned FALSE as on Cancel. The box was
  // asked all the same and started with the path typed above.
  EXPECT_EQ(1, sSaveBox.asked);
  EXPECT_EQ("c:\\captures\\typed.avi", sSaveBox.defaultName);
  EXPECT_NE(std::string::npos, sSaveBox.filter.find("Audio-only AVI (*.avi)"));
  EXPECT_STREQ("c:\\captures\\typed.avi", mSetting.GetFilePath());

  sSaveBox.answer = "c:\\captures\\chosen.avi";
  // With an answer the handler returns TRUE, and the path arrives in the setting and in the field.
  mController.PromptFilePath();
  EXPECT_STREQ("c:\\captures\\chosen.avi", mSetting.GetFilePath());
  EXPECT_STREQ("c:\\captures\\chosen.avi", TextOf(mPath));
}

TEST_F(ScreenRecorderControllerTest, DisablingCoversBothPages)
{
  mController.Disable();
  // The first two belong to the capture page and the other four to the recorder's, so one call has
  // to reach both groups.
  for (CWnd* control : {static_cast<CWnd*>(&mCapture), static_cast<CWnd*>(&mWidth),
                        static_cast<CWnd*>(&mCaptureAudio), static_cast<CWnd*>(&mMinimize),
                        static_cast<CWnd*>(&mPath), static_cast<CWnd*>(&mBrowse)})
    EXPECT_FALSE(control->IsWindowEnabled());
  mController.Enable();
  EXPECT_TRUE(mBrowse.IsWindowEnabled());
  EXPECT_TRUE(mCapture.IsWindowEnabled());
}

}  // namespace
