/*
 * Opens each codec page by itself in a shown window, binds it to parts of one CVideoType and
 * checks that what the user does to the controls lands in that object. Controls are found by their
 * ids on the page, so the tests cover the page's wiring of its template to its controllers. The
 * object is a member of the fixture and outlives the page, which is local to each test.
 */
#include "CAudioCodecPanel.h"
#include "CVideoCodecPanel.h"
#include "CWindowsMediaPanel.h"

#include "CAudioCompressor.h"
#include "CVideoType.h"
#include "CatalogueEnvironment.h"
#include "ControlHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The pages on their own, in their column templates, inside the program's main window.
class CodecPagesTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    Catalogue();
    AfxGetApp()->m_pMainWnd = &mHost;
  }
  // The host window ends with the fixture while the application object lives on, so the pointer
  // must not stay behind.
  void TearDown() override { AfxGetApp()->m_pMainWnd = nullptr; }

  void Open(CPanel& page)
  {
    ASSERT_TRUE(page.CreateInWindow(&mHost));
    page.ShowWindow(SW_SHOW);
  }
  // The id must exist on the page, as the result is dereferenced at once. The casts below are
  // unchecked, so the id must also belong to a control of that kind.
  static CWnd& Item(CPanel& page, int id) { return *page.GetDlgItem(id); }
  static CComboBox& Combo(CPanel& page, int id) { return static_cast<CComboBox&>(Item(page, id)); }
  static CButton& Button(CPanel& page, int id) { return static_cast<CButton&>(Item(page, id)); }

  CControlHost mHost;
  CVideoType mType;
};

TEST_F(CodecPagesTest, TheVideoPageHandsItsControlsToTheCompressorAndOutputControllers)
{
  CVideoCodecPanel page;
  Open(page);
  page.SetVideoCodec(&mType.GetVideoCodec());
  page.SetVideoOutput(&mType.GetVideoOutput());
  CVideoOutput& output = mType.GetVideoOutput();

  EXPECT_EQ(Combo(page, CVideoCodecPanel::kCompressorId).GetCount(), Catalogue().GetVideoTypeCount());
  EXPECT_EQ(TextOf(Item(page, CVideoCodecPanel::kSettingsId)), "Advanced...");

  // The starting state is read, not assumed. If the size was kept, the click ends that and the
  // width field appears, so its visibility equals the old value; if not, the click hides the
  // field.
  bool keep = output.GetKeepSize();
  UserClick(Button(page, CVideoOutputPanel::kKeepSizeId));
  EXPECT_NE(output.GetKeepSize(), keep);
  EXPECT_EQ(Shown(Item(page, CVideoOutputPanel::kWidthId)), keep);
  // When the first click turned keeping on, a second turns it off again, because the width can be
  // typed only into a shown field.
  if (!keep)
    UserClick(Button(page, CVideoOutputPanel::kKeepSizeId));
  CWnd& width = Item(page, CVideoOutputPanel::kWidthId);
  UserType(width, "352");
  UserEnter(width);
  EXPECT_EQ(output.GetWidth(), 352);

  CComboBox& rates = Combo(page, CVideoOutputPanel::kFrameRateId);
  // The search by text, from the top of the list, keeps the test free of the item's position.
  UserSelect(rates, rates.FindStringExact(-1, "25 fps - PAL"));
  EXPECT_EQ(output.GetFrameRate(), 25.0);
  CComboBox& scaling = Combo(page, CVideoOutputPanel::kScalingId);
  UserSelect(scaling, scaling.FindStringExact(-1, "Pan and Scan"));
  EXPECT_EQ(output.GetScaling(), 1);
  page.DestroyWindow();
}

TEST_F(CodecPagesTest, TheWindowsMediaPageChangesVersionAndProfileOnly)
{
  CWindowsMediaPanel page(false, nullptr);
  Open(page);
  CWmCodec& codec = mType.GetWmCodec();
  codec.SetVersion(8);
  page.SetWmCodec(&codec);
  page.SetVideoOutput(&mType.GetVideoOutput());

  CComboBox& versions = Combo(page, CWindowsMediaPanel::kVersionId);
  EXPECT_EQ(SelectedText(versions), "8");
  UserSelect(versions, versions.FindStringExact(-1, "7"));
  EXPECT_EQ(codec.GetVersion(), 7);
  CComboBox& profiles = Combo(page, CWindowsMediaPanel::kProfileId);
  // Item 1 is picked next, so the list needs at least two.
  ASSERT_GT(profiles.GetCount(), 1);
  UserSelect(profiles, 1);
  EXPECT_EQ(codec.GetProfile(), SelectedText(profiles));

  // The output controls stay hidden and are not bound to the output.
  for (int id : {CVideoOutputPanel::kKeepSizeId, CVideoOutputPanel::kWidthId, CVideoOutputPanel::kFrameRateId,
                 CVideoOutputPanel::kRegulateTimecodeId})
    EXPECT_FALSE(Shown(Item(page, id))) << id;
  EXPECT_EQ(TextOf(Item(page, CVideoOutputPanel::kWidthId)), "");
  page.DestroyWindow();
}

TEST_F(CodecPagesTest, TheAudioPageKeepsItsCodecWritableAndCanHideTheCompressor)
{
  // TrueSpeech is not installed here: the stand-in takes its name.
  StFakeAudioCompressor narrow("DSP Group TrueSpeech(TM)", {{8000, 1, 8, 8544}});
  CAudioCodec& codec = mType.GetAudioCodec();
  codec.SetSampleRate(44100);
  codec.SetChannelCount(2);
  codec.SetBitsPerSample(16);
  codec.SetAudioType(kAudioTrueSpeech);
  CAudioCodecPanel page;
  Open(page);
  page.SetAudioCodec(&codec);
  // The page's monitor brings the codec within what the compressor writes.
  EXPECT_EQ(codec.GetSampleRate(), 8000u);
  EXPECT_EQ(codec.GetChannelCount(), 1u);
  EXPECT_EQ(codec.GetBitsPerSample(), 8u);
  // The correction must reach the controls as well: one channel means the mono button is checked.
  EXPECT_TRUE(Button(page, CAudioCodecPanel::kMonoId).GetCheck());

  page.ShowCompressorChoice(false);
  EXPECT_FALSE(Shown(Item(page, CAudioCodecPanel::kCompressorLabelId)));
  EXPECT_FALSE(Shown(Item(page, CAudioCodecPanel::kCompressorId)));
  page.ShowCompressorChoice(true);
  EXPECT_TRUE(Shown(Item(page, CAudioCodecPanel::kCompressorLabelId)));
  EXPECT_TRUE(Shown(Item(page, CAudioCodecPanel::kCompressorId)));
  page.SetAudioCodec(nullptr);
  page.DestroyWindow();
}

} // namespace
