#include "CResizeVideoDialog.h"

#include "ControlHost.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class ResizeVideoDialogTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mCaller.SetVideoType(kVideoMsVideo1);
    mCaller.SetWidth(160);
    mCaller.SetHeight(120);
    mCaller.SetFrameRate(15);
  }
  // Opens the dialog on the caller's setting; `user` acts inside its modal loop and ends it.
  INT_PTR Run(const std::function<void()>& user)
  {
    mDialog = std::make_unique<CResizeVideoDialog>();
    mDialog->SetSetting(mCaller);
    // The window manager activates a dialog as it opens; the offscreen screen has none.
    QTimer::singleShot(0, [this, user] {
      QWidget* dialog = WidgetOf(*mDialog);
      dialog->activateWindow();
      QApplication::setActiveWindow(dialog);
      user();
    });
    return mDialog->DoModal();
  }
  CWnd& Item(int id) { return *mDialog->GetDlgItem(id); }
  void ExpectCallerUnchanged()
  {
    EXPECT_EQ(160, mCaller.GetWidth());
    EXPECT_EQ(120, mCaller.GetHeight());
    EXPECT_EQ(15.0, mCaller.GetFrameRate());
  }

  CVideoWriterSetting mCaller;
  std::unique_ptr<CResizeVideoDialog> mDialog;
};

double Stored(const CVideoWriterSetting& setting, int field)
{
  switch (field) {
  case CResizeVideoDialog::kWidthField:
    return setting.GetWidth();
  case CResizeVideoDialog::kHeightField:
    return setting.GetHeight();
  default:
    return setting.GetFrameRate();
  }
}

TEST_F(ResizeVideoDialogTest, OpensOnTheSettingWithTheWidthFocused)
{
  EXPECT_EQ(Run([&] {
              EXPECT_STREQ("Output Video Size", TextOf(*mDialog));
              EXPECT_STREQ("160", TextOf(Item(CResizeVideoDialog::kWidthField)));
              EXPECT_STREQ("120", TextOf(Item(CResizeVideoDialog::kHeightField)));
              EXPECT_STREQ("15.00", TextOf(Item(CResizeVideoDialog::kFrameRateField)));
              CWnd* focus = CWnd::GetFocus();
              EXPECT_TRUE(focus && focus->GetDlgCtrlID() == CResizeVideoDialog::kWidthField);
              mDialog->EndDialog(IDCANCEL);
            }),
            IDCANCEL);
}

// What is typed is stored as the setting's validation takes it, and shown back as stored.
TEST_F(ResizeVideoDialogTest, AFieldLeftStoresItsValueAndShowsWhatWasKept)
{
  const struct {
    int field;
    const char* typed;
    double stored;
    const char* shown;
  } cases[] = {
      {CResizeVideoDialog::kWidthField, "320", 320, "320"},
      // Not a number reads as 0, which the setting raises to its smallest frame.
      {CResizeVideoDialog::kWidthField, "wide", 32, "32"},
      // Beyond the range is its end, not the number wrapped round.
      {CResizeVideoDialog::kWidthField, "70000", 65532, "65532"},
      {CResizeVideoDialog::kHeightField, "240", 240, "240"},
      {CResizeVideoDialog::kHeightField, "-8", 32, "32"},
      {CResizeVideoDialog::kFrameRateField, "29.97", 29.97, "29.97"},
      {CResizeVideoDialog::kFrameRateField, "30", 30, "30.00"},
      {CResizeVideoDialog::kFrameRateField, "fast", 0, "0.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run([&] {
                CWnd& field = Item(c.field);
                UserType(field, c.typed);
                Item(IDCANCEL).SetFocus();
                EXPECT_EQ(c.stored, Stored(mDialog->GetSetting(), c.field)) << c.typed;
                EXPECT_STREQ(c.shown, TextOf(field)) << c.typed;
                UserClick(static_cast<CButton&>(Item(IDCANCEL)));
              }),
              IDCANCEL);
    ExpectCallerUnchanged();
  }
}

// Enter commits the field before the default button closes the dialog; the caller copies
// the dialog's setting back.
TEST_F(ResizeVideoDialogTest, EnterStoresTheFieldAndAcceptsTheDialog)
{
  EXPECT_EQ(Run([&] {
              CWnd& width = Item(CResizeVideoDialog::kWidthField);
              UserType(width, "320");
              UserEnter(width);
            }),
            IDOK);
  EXPECT_EQ(320, mDialog->GetSetting().GetWidth());
  EXPECT_EQ(120, mDialog->GetSetting().GetHeight());
  ExpectCallerUnchanged();
}

} // namespace
