/*
 * Checks the compressor combo, the two dialog buttons and the quality slider against a
 * CVideoCodec. The expected names and types come from the catalogue itself, not from fixed texts,
 * so the tests hold for whatever it lists. Binding a codec fills the combo; a choice then sets the
 * codec's type, and the type decides whether the About and Settings buttons are visible. The
 * slider is moved by mouse events on the Qt widget behind it, so that letting go raises the
 * notification that enters the quality.
 */
#include "CVideoCodecController.h"

#include "CatalogueEnvironment.h"
#include "ControlHost.h"

#include "CDirectShowSystem.h"
#include "CVideoCodec.h"
#include "UFilterUtils.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <gtest/gtest.h>

namespace {

// Hands the track bar's notifications to the test as well, as the panel's map does.
class CNotifyingHost : public CControlHost {
protected:
  // A track bar reports by WM_NOTIFY and not by WM_COMMAND, so NM_RELEASEDCAPTURE is handed to the
  // same callback from here. The message's lParam points to an NMHDR, which names the sender and
  // the code.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
  {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // The slider is created before SetUp assigns the callback, so it may still be empty.
    if (onCommand)
      onCommand(CWnd::FromHandle(header->hwndFrom), header->code);
    // The base class still gets the notification and settles the result.
    return CControlHost::OnNotify(wParam, lParam, result);
  }
};

// The video codec panel's compressor controls, forwarded as the panel does.
class CVideoCodecControllerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mHost.Add(mCompressor, false);
    mHost.Add(mAbout, BS_PUSHBUTTON);
    mHost.Add(mSettings, BS_PUSHBUTTON);
    ASSERT_TRUE(mQuality.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_BOTH | TBS_NOTICKS, CRect(4, 300, 204, 324),
                                &mHost, 11037));
    mHost.onCommand = [this](CWnd* control, UINT code) {
      if (control == &mCompressor && code == CBN_SELCHANGE)
        mController.EnterVideoCodec();
      else if (control == &mQuality && code == NM_RELEASEDCAPTURE)
        mController.EnterQuality();
    };
    mController.SetControls(&mCompressor, &mAbout, &mSettings, &mQuality);
  }
  // Drags the thumb from its place to x and lets it go.
  void Drag(int x)
  {
    auto* slider = qobject_cast<QSlider*>(WidgetOf(mQuality));
    // A failed ASSERT here leaves only this helper; the calling test goes on with the failure
    // recorded.
    ASSERT_NE(slider, nullptr);
    // Finds the middle of the thumb, taken as 10 pixels wide: its left edge travels over the width
    // less 10, and 5 leads to the centre. With a slider 200 wide and position 40 that is 76 + 5 =
    // 81. The press has to hit the thumb for the move to drag it.
    int from = QStyle::sliderPositionFromValue(0, 100, mQuality.GetPos(), slider->width() - 10) + 5;
    for (auto [type, at] : {std::pair{QEvent::MouseButtonPress, from}, std::pair{QEvent::MouseMove, x},
                            std::pair{QEvent::MouseButtonRelease, x}}) {
      QPointF point(at, slider->height() / 2);
      // A release names the left button as the one that changed but reports no button as still
      // held.
      QMouseEvent event(type, point, slider->mapToGlobal(point), Qt::LeftButton,
                        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(slider, &event);
    }
  }

  CNotifyingHost mHost;
  CComboBox mCompressor;
  CButton mAbout;
  CButton mSettings;
  CSliderCtrl mQuality;
  CVideoCodec mCodec;
  CVideoCodecController mController;
};

TEST_F(CVideoCodecControllerTest, TheCompressorsOfTheCatalogueFollowTheCodecBothWays)
{
  EXPECT_EQ(mCompressor.GetCount(), 0) << "filled only for a codec";
  mController.SetVideoCodec(&mCodec);
  // The names are collected in index order, and the combo has to list them in that same order.
  CDirectShowSystem& catalogue = Catalogue();
  std::vector<std::string> names;
  for (int i = 0; i < catalogue.GetVideoTypeCount(); ++i)
    names.push_back(catalogue.GetVideoName(i).Str());
  // With an empty catalogue the loop below would test nothing and names[0] would be out of range.
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(Items(mCompressor), names);
  EXPECT_EQ(SelectedText(mCompressor), catalogue.GetVideoTypeName(mCodec.GetVideoType()));

  for (int i = 0; i < catalogue.GetVideoTypeCount(); ++i) {
    UserSelect(mCompressor, mCompressor.FindStringExact(-1, names[size_t(i)].c_str()));
    EVideoType type = catalogue.GetVideoType(i);
    // The choice has to lead to the type at the same catalogue index as the name.
    EXPECT_EQ(mCodec.GetVideoType(), type) << names[size_t(i)];
    // The compressor's own dialogs are offered as far as it has them.
    EXPECT_EQ(bool(mAbout.IsWindowVisible()), UFilterUtils::HasAboutDialog(type)) << names[size_t(i)];
    EXPECT_EQ(bool(mSettings.IsWindowVisible()), UFilterUtils::HasSettingDialog(type)) << names[size_t(i)];
  }
  mCodec.SetVideoType(catalogue.GetVideoType(0));
  EXPECT_EQ(SelectedText(mCompressor), names[0]);
  mCodec.SetVideoType(kVideoNotSet);
  EXPECT_EQ(mCompressor.GetCurSel(), CB_ERR) << "a type without a name selects nothing";
}

TEST_F(CVideoCodecControllerTest, TheQualityFollowsTheSliderWhenItIsLetGo)
{
  mController.SetVideoCodec(&mCodec);
  EXPECT_EQ(mQuality.GetRangeMin(), 0);
  EXPECT_EQ(mQuality.GetRangeMax(), 100);
  // The quality a fresh codec starts with.
  EXPECT_EQ(mQuality.GetPos(), 75);
  mCodec.SetQuality(40);
  EXPECT_EQ(mQuality.GetPos(), 40);
  // Far beyond the slider's width of 200, so the thumb stops at its upper end; the codec gets the
  // value through the notification of the release.
  Drag(1000);
  EXPECT_EQ(mQuality.GetPos(), 100);
  EXPECT_EQ(mCodec.GetQuality(), 100);
  Drag(0);
  EXPECT_EQ(mCodec.GetQuality(), 0);
}

TEST_F(CVideoCodecControllerTest, DisablingAndEnablingTheControls)
{
  mController.SetVideoCodec(&mCodec);
  mController.Disable();
  for (CWnd* control : {static_cast<CWnd*>(&mCompressor), static_cast<CWnd*>(&mAbout),
                        static_cast<CWnd*>(&mSettings), static_cast<CWnd*>(&mQuality)})
    EXPECT_FALSE(control->IsWindowEnabled());
  // Emptied without the controller knowing, so items found after Enable must come from a new
  // filling.
  mCompressor.ResetContent();
  mController.Enable();
  EXPECT_TRUE(mQuality.IsWindowEnabled());
  EXPECT_TRUE(mCompressor.IsWindowEnabled());
  EXPECT_GT(mCompressor.GetCount(), 0) << "refreshed";
}

} // namespace
