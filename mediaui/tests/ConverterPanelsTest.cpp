/*
 * Drives the converter's panels as a user would and checks both what the windows show and what the
 * records behind them hold. Most tests open a panel, attach a record, then either change the
 * record, to see the panel follow, or work a control, to see the record change. Pages are found
 * through a control they hold, so a hidden page can be examined as well as a shown one. The record
 * has to outlive the panel's use of it, which is why most tests detach it with a null pointer
 * before destroying the window.
 */
#include "CAspectRatioPanel.h"
#include "CAudioOutputPanel.h"
#include "CInputPanel.h"
#include "COutputPanel.h"
#include "CVideoConvertPanel.h"

#include "CVideoInput.h"
#include "CVideoType.h"
#include "CatalogueEnvironment.h"
#include "ConverterPanelsHost.h"
#include "ControlHost.h"

#include <gtest/gtest.h>

namespace {

// Both output panels have an audio codec page and a Windows Media page, so these two ids find the
// pages in either panel.
const int kAudioCompressorId = CAudioCodecPanel::kCompressorId;
const int kWindowsMediaVersionId = CWindowsMediaPanel::kVersionId;

// Which of the output panel's pages would be seen, each known by a control only it holds.
struct SPagesShown {
  // The order matters, because the cases fill the flags by position: {true, false, true, false}
  // means the tabs are shown with the audio page on them.
  bool tabs, video, audio, windowsMedia;
};

bool operator==(const SPagesShown& a, const SPagesShown& b)
{
  return a.tabs == b.tabs && a.video == b.video && a.audio == b.audio && a.windowsMedia == b.windowsMedia;
}

// Lets a failed EXPECT_EQ name each page; the flags print as 0 or 1.
std::ostream& operator<<(std::ostream& out, const SPagesShown& s)
{
  return out << "tabs " << s.tabs << ", video " << s.video << ", audio " << s.audio << ", Windows Media "
             << s.windowsMedia;
}

class ConverterPanelsTest : public ConverterPanelsHost {
protected:
  // The catalogue call runs before the host's own set-up, and so before any panel is opened.
  void SetUp() override
  {
    Catalogue();
    ConverterPanelsHost::SetUp();
  }
  // The pages are dereferenced without a check, so the panel must already be open and hold all
  // three, hidden or not.
  SPagesShown OutputPagesShown(COutputPanel& panel)
  {
    return {Shown(Item(panel, COutputPanel::kTabId)), Shown(*PageHolding(panel, CVideoCodecPanel::kCompressorId)),
            Shown(*PageHolding(panel, kAudioCompressorId)), Shown(*PageHolding(panel, kWindowsMediaVersionId))};
  }

  // The panels get a pointer to this record. As a fixture member it is new for each test, but it
  // is shared by all the cases that a test loops over, so each case sets its own starting
  // container.
  CVideoType mType;
};

// Container values as the file-type combos and the writers read them.
const ESplitterType kAvi = kSplitterAvi, kMp3 = kSplitterMp3, kWma = kSplitterWindowsMedia,
                    kWmv = kSplitterWindowsMedia, kWav = kSplitterWav;

TEST_F(ConverterPanelsTest, TheOutputPanelShowsTheTabsForAviAndTheWindowsMediaPageForWmv)
{
  // The container is set to before when the panel receives the type, tab is the page then clicked,
  // and after is set while the panel is attached.
  struct Case {
    ESplitterType before;
    int tab;
    ESplitterType after;
    SPagesShown shown;
  };
  // In {kAvi, 1, kWmv} the audio tab is open when the container changes, and the change must take
  // away the tabs and the audio page together. Rows that start as WMV use tab 0, since no tabs are
  // shown there to click.
  const Case cases[] = {
      {kAvi, 0, kAvi, {true, true, false, false}},
      {kAvi, 1, kAvi, {true, false, true, false}},
      {kWmv, 0, kAvi, {true, true, false, false}},
      {kAvi, 1, kWmv, {false, false, false, true}},
      // The output panel offers no other container: they leave the pages as they were.
      {kAvi, 0, kMp3, {true, true, false, false}},
      {kAvi, 1, kWav, {true, false, true, false}},
      {kWmv, 0, kWav, {false, false, false, true}},
      {kWmv, 0, kMp3, {false, false, false, true}},
  };
  for (const Case& c : cases) {
    COutputPanel panel;
    Open(panel);
    mType.SetSplitterType(c.before);
    panel.SetVideoType(&mType);
    // Tab 0 needs no click: a newly opened panel is expected to start on it.
    if (c.tab)
      UserClickTab(Tabs(panel, COutputPanel::kTabId), c.tab);
    // The change is made on the record and not through the combo, so the panel can only learn of
    // it from the record itself.
    mType.SetSplitterType(c.after);
    EXPECT_EQ(OutputPagesShown(panel), c.shown) << c.before << " tab " << c.tab << " then " << c.after;
    // mType lives on into the next case while this panel does not, so the panel lets go of it
    // before its window is destroyed.
    panel.SetVideoType(nullptr);
    panel.DestroyWindow();
  }
}

// Goes through changes of container as the output panel's test does, but also looks inside the
// audio page, where the compressor combo can be hidden while the page stays shown.
TEST_F(ConverterPanelsTest, TheAudioOutputPanelShowsTheSettingsTheContainerTakes)
{
  struct Case {
    ESplitterType before, after;
    // These are the audio page, the compressor control on that page, and the Windows Media page,
    // in that order.
    bool audio, compressor, windowsMedia;
  };
  const Case cases[] = {
      {kWav, kAvi, true, true, false},
      // MP3 and WAV fix the compressor.
      {kAvi, kMp3, true, false, false},
      {kAvi, kWav, true, false, false},
      {kAvi, kWma, false, false, true},
      {kWma, kMp3, true, false, false},
      // MPEG-1 is not offered here: nothing changes.
      {kAvi, kSplitterMpeg1, true, true, false},
      {kWma, kSplitterMpeg1, false, false, true},
  };
  for (const Case& c : cases) {
    CAudioOutputPanel panel;
    Open(panel);
    mType.SetSplitterType(c.before);
    panel.SetVideoType(&mType);
    mType.SetSplitterType(c.after);
    // The page is looked up once and kept, because the same window is examined again after the
    // type has been taken away.
    CWnd& audio = *PageHolding(panel, kAudioCompressorId);
    EXPECT_EQ(Shown(audio), c.audio) << c.before << " then " << c.after;
    // The compressor is only checked while its page is shown; for AVI changed to WMA the row tests
    // just the two pages.
    if (c.audio) {
      EXPECT_EQ(Shown(Item(audio, kAudioCompressorId)), c.compressor) << c.before << " then " << c.after;
    }
    EXPECT_EQ(Shown(*PageHolding(panel, kWindowsMediaVersionId)), c.windowsMedia) << c.before << " then " << c.after;
    panel.SetVideoType(nullptr);
    // With no type attached neither page may stay, whichever of them the case ended on.
    EXPECT_FALSE(Shown(audio)) << "without a type";
    EXPECT_FALSE(Shown(*PageHolding(panel, kWindowsMediaVersionId))) << "without a type";
    panel.DestroyWindow();
  }
}

// Here the change comes from the user's side: choosing a file type must write the container into
// the record, and the pages must then follow.
TEST_F(ConverterPanelsTest, TheAudioOutputPanelsFileTypeComboChoosesTheContainer)
{
  CAudioOutputPanel panel;
  Open(panel);
  mType.SetSplitterType(kAvi);
  panel.SetVideoType(&mType);
  CComboBox& types = Combo(panel, CAudioOutputPanel::kFileTypeId);
  EXPECT_EQ(SelectedText(types), "AVI (Audio Only)");
  // Both pages lie over the codec area, which is hidden.
  CRect area = RectIn(Item(panel, CAudioOutputPanel::kCodecAreaId), panel);
  // The area serves as a placeholder that gives both pages their rectangle. All rectangles are
  // taken relative to the panel, so they can be compared directly.
  EXPECT_FALSE(Shown(Item(panel, CAudioOutputPanel::kCodecAreaId)));
  EXPECT_EQ(RectIn(*PageHolding(panel, kAudioCompressorId), panel), area);
  EXPECT_EQ(RectIn(*PageHolding(panel, kWindowsMediaVersionId), panel), area);

  // The search starts from the top of the list and wants the whole text, so the test depends on
  // the combo's exact wording.
  UserSelect(types, types.FindStringExact(-1, "MP3 - MPEG Layer3"));
  EXPECT_EQ(mType.GetSplitterType(), kSplitterMp3);
  EXPECT_FALSE(Shown(Item(*PageHolding(panel, kAudioCompressorId), kAudioCompressorId)));
  UserSelect(types, types.FindStringExact(-1, "WMA - Windows Media Audio"));
  EXPECT_TRUE(Shown(*PageHolding(panel, kWindowsMediaVersionId)));
  // The Windows Media page offers the profiles without video.
  CComboBox& profiles = Combo(*PageHolding(panel, kWindowsMediaVersionId), CWindowsMediaPanel::kProfileId);
  for (const std::string& profile : Items(profiles))
    EXPECT_EQ(profile.find("Video"), std::string::npos) << profile;
  panel.SetVideoType(nullptr);
  panel.DestroyWindow();
}

// Checks that a round trip from AVI to WMV and back keeps the selected tab, and that an edit on a
// page ends up in the attached type.
TEST_F(ConverterPanelsTest, WindowsMediaReplacesTheTabsAndAviBringsThemBackOnTheSelectedTab)
{
  COutputPanel panel;
  Open(panel);
  mType.SetSplitterType(kAvi);
  panel.SetVideoType(&mType);
  CComboBox& types = Combo(panel, COutputPanel::kFileTypeId);
  EXPECT_EQ(Items(types), (std::vector<std::string>{"AVI", "WMV"}));
  EXPECT_EQ(SelectedText(types), "AVI");
  UserClickTab(Tabs(panel, COutputPanel::kTabId), 1);
  EXPECT_EQ(OutputPagesShown(panel), (SPagesShown{true, false, true, false}));

  UserSelect(types, types.FindStringExact(-1, "WMV"));
  EXPECT_EQ(mType.GetSplitterType(), kSplitterWindowsMedia);
  EXPECT_EQ(OutputPagesShown(panel), (SPagesShown{false, false, false, true}));
  // In the tabs' place.
  EXPECT_EQ(RectIn(*PageHolding(panel, kWindowsMediaVersionId), panel),
            RectIn(Item(panel, COutputPanel::kTabId), panel));

  UserSelect(types, types.FindStringExact(-1, "AVI"));
  EXPECT_EQ(mType.GetSplitterType(), kSplitterAvi);
  // The audio tab was selected before WMV was chosen, so AVI must return to the audio page and not
  // to the first tab.
  EXPECT_EQ(OutputPagesShown(panel), (SPagesShown{true, false, true, false}));
  UserClickTab(Tabs(panel, COutputPanel::kTabId), 0);
  EXPECT_EQ(OutputPagesShown(panel), (SPagesShown{true, true, false, false}));

  // The pages edit the type's own records.
  CWnd& video = *PageHolding(panel, CVideoCodecPanel::kCompressorId);
  CWnd& width = Item(video, CVideoOutputPanel::kWidthId);
  // A click toggles the check box, so it is made only when the size is currently kept; after this
  // the output has a width of its own to edit.
  if (mType.GetVideoOutput().GetKeepSize())
    UserClick(static_cast<CButton&>(Item(video, CVideoOutputPanel::kKeepSizeId)));
  UserType(width, "352");
  // Enter commits the typed text; only then is the record read.
  UserEnter(width);
  EXPECT_EQ(mType.GetVideoOutput().GetWidth(), 352);
  panel.SetVideoType(nullptr);
  panel.DestroyWindow();
}

// Checks the nesting at each size: the outer tabs fill the conversion panel, the input and output
// pages fill the outer tabs' display area, and the output panel's own pages are laid out inside
// that.
TEST_F(ConverterPanelsTest, PagesFillTheTabsDisplayAreaWhenThePanelIsResized)
{
  mType.SetSplitterType(kAvi);
  CVideoConvertPanel convert;
  Open(convert);
  convert.SetVideoType(&mType);
  CInputPanel input;
  Open(input);
  // The sizes go up and then below the first one, so the pages have to shrink as well as grow.
  for (CSize size : {CSize(300, 380), CSize(420, 500), CSize(260, 330)}) {
    convert.MoveWindow(0, 0, size.cx, size.cy);
    input.MoveWindow(size.cx, 0, size.cx, size.cy);
    CTabCtrl& outer = Tabs(convert, CVideoConvertPanel::kTabId);
    EXPECT_EQ(RectIn(outer, convert), ClientOf(convert)) << size.cx;
    // The output page is not on the selected tab here, yet its rectangle must be right, or it
    // would appear at an old size when its tab is clicked.
    CWnd& output = *PageHolding(convert, COutputPanel::kFileTypeId);
    EXPECT_EQ(RectIn(*PageHolding(convert, CInputPanel::kTabId), outer), DisplayArea(outer)) << size.cx;
    EXPECT_EQ(RectIn(output, outer), DisplayArea(outer)) << size.cx;

    // The output panel's tabs reach from their own top to its bottom right.
    CTabCtrl& tabs = Tabs(output, COutputPanel::kTabId);
    // The top offset is the same at every size, while the bottom right corner moves with the
    // client area.
    CRect placed = RectIn(tabs, output), client = ClientOf(output);
    EXPECT_EQ(placed.top, Pixels(0, 27, 0, 0).top) << size.cx;
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.BottomRight(), client.BottomRight()) << size.cx;
    EXPECT_EQ(RectIn(*PageHolding(output, CVideoCodecPanel::kCompressorId), tabs), DisplayArea(tabs)) << size.cx;
    EXPECT_EQ(RectIn(*PageHolding(output, kAudioCompressorId), tabs), DisplayArea(tabs)) << size.cx;
    // This page replaces the tabs, so it covers their whole rectangle, whereas the codec pages
    // only fill the display area inside them.
    EXPECT_EQ(RectIn(*PageHolding(output, kWindowsMediaVersionId), output), placed);

    CTabCtrl& inputTabs = Tabs(input, CInputPanel::kTabId);
    EXPECT_EQ(RectIn(inputTabs, input), ClientOf(input));
    EXPECT_EQ(RectIn(*PageHolding(input, CVideoInputPanel::kWidthId), inputTabs), DisplayArea(inputTabs)) << size.cx;
    EXPECT_EQ(RectIn(*PageHolding(input, CAudioInputPanel::kSampleRateId), inputTabs), DisplayArea(inputTabs)) << size.cx;
  }
  convert.SetVideoType(nullptr);
  convert.DestroyWindow();
  input.DestroyWindow();
}

// The type is attached while the input tab is selected, so the output page has to be set up for
// WMV while it is still hidden.
TEST_F(ConverterPanelsTest, TheConversionPanelHoldsTheInputAndOutputOnItsTabs)
{
  CVideoConvertPanel panel;
  Open(panel);
  mType.SetSplitterType(kWmv);
  panel.SetVideoType(&mType);
  CTabCtrl& tabs = Tabs(panel, CVideoConvertPanel::kTabId);
  EXPECT_EQ(TabTexts(tabs), (std::vector<std::string>{"Input", "Output"}));
  CWnd& input = *PageHolding(panel, CInputPanel::kTabId);
  CWnd& output = *PageHolding(panel, COutputPanel::kFileTypeId);
  EXPECT_TRUE(Shown(input));
  EXPECT_FALSE(Shown(output));
  UserClickTab(tabs, 1);
  EXPECT_FALSE(Shown(input));
  EXPECT_TRUE(Shown(output));
  EXPECT_EQ(SelectedText(Combo(output, COutputPanel::kFileTypeId)), "WMV");
  // The Windows Media page lies two levels down and can be seen only once the outer tab has
  // brought its parent forward.
  EXPECT_TRUE(Shown(*PageHolding(output, kWindowsMediaVersionId)));
  panel.SetVideoType(nullptr);
  panel.DestroyWindow();
}

// Takes one input through display, correction, reset and release, with the records changed
// directly where no control can do it.
TEST_F(ConverterPanelsTest, TheInputPanelShowsTheInputsPictureAndSound)
{
  CVideoInput file;
  CVideoInfo& picture = file.GetVideoInfo();
  picture.SetWidth(720);
  picture.SetHeight(576);
  picture.SetFrameRate(25.0);
  // This is the ratio that belongs to the file. It is kept apart from the one the user may choose,
  // so the reset button has something to return to.
  picture.SetOriginalAspectRatio(CImageInfo::kRatio4x3);
  CAudioInfo& sound = file.GetAudioInfo();
  sound.SetSampleRate(44100);
  sound.SetChannelCount(1);
  sound.SetBitsPerSample(8);

  CInputPanel panel;
  Open(panel);
  panel.SetVideoInput(&file);
  CTabCtrl& tabs = Tabs(panel, CInputPanel::kTabId);
  EXPECT_EQ(TabTexts(tabs), (std::vector<std::string>{"Video", "Audio"}));
  CWnd& video = *PageHolding(panel, CVideoInputPanel::kWidthId);
  CWnd& audio = *PageHolding(panel, CAudioInputPanel::kSampleRateId);
  EXPECT_TRUE(Shown(video));
  EXPECT_FALSE(Shown(audio));
  EXPECT_EQ(TextOf(Item(video, CVideoInputPanel::kWidthId)), "720");
  EXPECT_EQ(TextOf(Item(video, CVideoInputPanel::kHeightId)), "576");
  EXPECT_EQ(TextOf(Item(video, CVideoInputPanel::kFrameRateId)), "25 fps - PAL");
  EXPECT_EQ(SelectedText(Combo(video, CVideoInputPanel::kAspectRatioId)), "4 x 3 - TV");

  // The user corrects the ratio the input is read with, then goes back to the file's own.
  CComboBox& ratios = Combo(video, CVideoInputPanel::kAspectRatioId);
  UserSelect(ratios, ratios.FindStringExact(-1, "16 x 9 - Wide"));
  // The choice goes straight into the input's own record, not into a copy held by the page.
  EXPECT_DOUBLE_EQ(picture.GetAspectRatio(), CImageInfo::kRatio16x9);
  UserClick(static_cast<CButton&>(Item(video, CVideoInputPanel::kResetId)));
  EXPECT_DOUBLE_EQ(picture.GetAspectRatio(), CImageInfo::kRatio4x3);
  EXPECT_EQ(SelectedText(ratios), "4 x 3 - TV");

  UserClickTab(tabs, 1);
  EXPECT_FALSE(Shown(video));
  EXPECT_TRUE(Shown(audio));
  EXPECT_EQ(TextOf(Item(audio, CAudioInputPanel::kSampleRateId)), "44.1 khz - CD Quality");
  EXPECT_EQ(TextOf(Item(audio, CAudioInputPanel::kBitsPerSampleId)), "8");
  CButton& mono = static_cast<CButton&>(Item(audio, CAudioInputPanel::kMonoId));
  CButton& stereo = static_cast<CButton&>(Item(audio, CAudioInputPanel::kStereoId));
  // One channel was set above, so mono is checked, and the stereo button is disabled since the
  // page offers no editing.
  EXPECT_EQ(mono.GetCheck(), BST_CHECKED);
  EXPECT_FALSE(stereo.IsWindowEnabled());
  // The audio page only shows: a click on the other channel count changes nothing.
  UserClick(mono);
  EXPECT_EQ(sound.GetChannelCount(), 1u);

  // Let go, the pages no longer follow the input.
  panel.SetVideoInput(nullptr);
  // Both values differ from those on display, so a page still attached would show 320 and 16 in
  // place of 720 and 8.
  picture.SetWidth(320);
  sound.SetBitsPerSample(16);
  EXPECT_EQ(TextOf(Item(video, CVideoInputPanel::kWidthId)), "720");
  EXPECT_EQ(TextOf(Item(audio, CAudioInputPanel::kBitsPerSampleId)), "8");
  panel.DestroyWindow();
}

// The panel edits two separate records, the input's ratio and the output's ratio and scaling, so
// the test checks after most steps that the other side stayed as it was.
TEST_F(ConverterPanelsTest, TheAspectRatioPanelsResetTouchesTheInputOnly)
{
  CVideoInfo input;
  input.SetOriginalAspectRatio(CImageInfo::kRatio4x3);
  // The current ratio is set away from the original 4 x 3, so that the reset has a visible effect;
  // 2.35 has no named entry and shows as a plain number.
  input.SetAspectRatio(2.35);
  CVideoOutput& output = mType.GetVideoOutput();
  // The output gets values that differ from the input's, so a reset that reached it would be
  // noticed.
  output.SetAspectRatio(CImageInfo::kRatio16x9);
  output.SetScaling(kPanAndScan);

  CAspectRatioPanel panel;
  Open(panel);
  panel.SetVideoInput(&input);
  panel.SetVideoOutput(&output);
  CComboBox& inputRatios = Combo(panel, CAspectRatioPanel::kInputAspectRatioId);
  CComboBox& outputRatios = Combo(panel, CAspectRatioPanel::kOutputAspectRatioId);
  CComboBox& scalings = Combo(panel, CAspectRatioPanel::kScalingId);
  EXPECT_EQ(SelectedText(inputRatios), "2.35");
  EXPECT_EQ(SelectedText(outputRatios), "16 x 9 - Wide");
  EXPECT_EQ(SelectedText(scalings), "Pan and Scan");

  UserClick(static_cast<CButton&>(Item(panel, CAspectRatioPanel::kResetId)));
  EXPECT_DOUBLE_EQ(input.GetAspectRatio(), CImageInfo::kRatio4x3);
  EXPECT_EQ(SelectedText(inputRatios), "4 x 3 - TV");
  EXPECT_DOUBLE_EQ(output.GetAspectRatio(), CImageInfo::kRatio16x9);
  EXPECT_EQ(output.GetScaling(), kPanAndScan);
  EXPECT_EQ(SelectedText(outputRatios), "16 x 9 - Wide");

  // Each combo edits its own record.
  UserSelect(outputRatios, outputRatios.FindStringExact(-1, "4 x 3 - TV"));
  EXPECT_DOUBLE_EQ(output.GetAspectRatio(), CImageInfo::kRatio4x3);
  EXPECT_DOUBLE_EQ(input.GetAspectRatio(), CImageInfo::kRatio4x3);
  UserSelect(scalings, scalings.FindStringExact(-1, "Letter Box"));
  EXPECT_EQ(output.GetScaling(), kLetterbox);
  // The output is at 4 x 3 by now, so moving the input to 16 x 9 leaves the two records with
  // different ratios and shows that neither drags the other along.
  UserSelect(inputRatios, inputRatios.FindStringExact(-1, "16 x 9 - Wide"));
  EXPECT_DOUBLE_EQ(input.GetAspectRatio(), CImageInfo::kRatio16x9);
  EXPECT_DOUBLE_EQ(output.GetAspectRatio(), CImageInfo::kRatio4x3);
  // A typed ratio arrives when the combo commits it.
  UserType(outputRatios, "1.85");
  // The typed 1.85 is committed by Enter, without any list entry being chosen.
  UserEnter(outputRatios);
  EXPECT_DOUBLE_EQ(output.GetAspectRatio(), 1.85);
  panel.DestroyWindow();
}

} // namespace
