/*
 * Opens CAudioSettingDialog modally and looks at it from inside: a callback queued just before
 * DoModal() runs in the dialog's event loop, reads or uses the controls and closes the dialog. The
 * dialog edits its own copy of the caller's setting, which stays readable after closing and is
 * shown again if the same dialog is reopened. Each callback has to end the dialog, or DoModal()
 * would not return.
 */
#include "CAudioSettingDialog.h"

#include "CatalogueEnvironment.h"
#include "ControlHost.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using D = CAudioSettingDialog;

class AudioSettingDialogTest : public ::testing::Test {
protected:
  void SetUp() override { Catalogue(); }
  INT_PTR Run(CAudioWriterSetting& caller, const std::function<void()>& user)
  {
    // A new dialog for each run, kept in mDialog afterwards so that a test can still read its copy
    // of the setting.
    mDialog = std::make_unique<CAudioSettingDialog>();
    mDialog->SetSetting(&caller);
    return RunAgain(user);
  }
  // Opens the same dialog once more, its controls made anew around the same copy.
  INT_PTR RunAgain(const std::function<void()>& user)
  {
    // A zero timer fires only once an event loop runs, and the next one is that of DoModal(). It
    // must be queued first, since DoModal() blocks until the dialog ends.
    QTimer::singleShot(0, user);
    return mDialog->DoModal();
  }
  // Usable only while the dialog is open. The controls are made anew for each showing, so no
  // reference may be kept beyond the callback.
  CWnd& Item(int id) { return *mDialog->GetDlgItem(id); }
  // The cast is not checked, so the id has to be that of a combo box.
  CComboBox& Combo(int id) { return static_cast<CComboBox&>(Item(id)); }
  CButton& Button(int id) { return static_cast<CButton&>(Item(id)); }
  // The shown value of a group, or "hidden".
  std::string Shown(int combo)
  {
    return Item(combo).IsWindowVisible() ? SelectedText(Combo(combo)).Str() : "hidden";
  }
  std::string Channels()
  {
    // The visibility of the stereo radio stands for both, and anything but a checked Mono is taken
    // for Stereo.
    if (!Item(D::kStereoRadio).IsWindowVisible())
      return "hidden";
    return Button(D::kMonoRadio).GetCheck() == BST_CHECKED ? "Mono" : "Stereo";
  }

  std::unique_ptr<CAudioSettingDialog> mDialog;
};

TEST_F(AudioSettingDialogTest, TheControlsShowTheSetting)
{
  struct SCase {
    ESplitterType container;
    unsigned long rate;
    unsigned short bits;
    unsigned short channels;
    unsigned long bitrate;
    std::string type, shownRate, shownBits, shownChannels, shownBitrate;
  };
  // The zero bit rates of the WAVE rows stay unseen because their group is hidden. The AVI row
  // sets no audio type and expects Uncompressed; its bit rate is that of the PCM format, 22050 ×
  // 16 × 1 = 352800, shown as 352.8 kb/sec.
  const SCase cases[] = {
      {kSplitterWav, 44100, 8, 1, 0, "hidden", "44.1 khz - CD Quality", "8 bits - Low", "Mono", "hidden"},
      {kSplitterWav, 22050, 16, 2, 0, "hidden", "22.05 khz - Medium", "16 bits - Normal", "Stereo", "hidden"},
      // MP3 formats have no sample size.
      {kSplitterMp3, 22050, 0, 2, 64000, "hidden", "22.05 khz - Medium", "hidden", "Stereo", "64.0 kb/sec"},
      {kSplitterAvi, 22050, 16, 1, 352800, "Uncompressed", "22.05 khz - Medium", "16 bits - Normal", "Mono", "352.8 kb/sec"},
      {kSplitterWindowsMedia, 44100, 16, 2, 64000, "hidden", "hidden", "hidden", "hidden", "64.0 kb/sec"},
  };
  for (const SCase& c : cases) {
    CAudioWriterSetting setting;
    setting.SetSplitterType(c.container);
    setting.SetSampleRate(c.rate);
    setting.SetBitsPerSample(c.bits);
    setting.SetChannelCount(c.channels);
    setting.SetAudioBitrate(c.bitrate);
    EXPECT_EQ(Run(setting, [&] {
                EXPECT_STREQ("Audio Encoder Settings", TextOf(*mDialog));
                EXPECT_EQ(c.type, Shown(D::kAudioTypeCombo)) << c.container;
                EXPECT_EQ(c.shownRate, Shown(D::kSampleRateCombo)) << c.container;
                EXPECT_EQ(c.shownBits, Shown(D::kBitsCombo)) << c.container;
                EXPECT_EQ(c.shownChannels, Channels()) << c.container;
                EXPECT_EQ(c.shownBitrate, Shown(D::kBitrateCombo)) << c.container;
                mDialog->EndDialog(IDCANCEL);
              }),
              IDCANCEL);
  }
}

// MP3 at the setting's default resolution: its formats have none, so every bit rate is
// offered, and the reused dialog fills its new controls again.
TEST_F(AudioSettingDialogTest, EveryShowingFillsTheControls)
{
  CAudioWriterSetting caller;
  caller.SetSplitterType(kSplitterMp3);
  caller.SetAudioType(kAudioMp3);
  caller.SetSampleRate(44100);
  caller.SetChannelCount(2);
  caller.SetBitsPerSample(16);
  caller.SetAudioBitrate(128000);
  std::vector<std::string> shown[2];
  for (int showing = 0; showing < 2; ++showing) {
    auto look = [&] {
      EXPECT_EQ("44.1 khz - CD Quality", Shown(D::kSampleRateCombo)) << showing;
      EXPECT_EQ("Stereo", Channels()) << showing;
      EXPECT_EQ("128.0 kb/sec", Shown(D::kBitrateCombo)) << showing;
      shown[showing] = Items(Combo(D::kBitrateCombo));
      mDialog->EndDialog(IDCANCEL);
    };
    // The first showing creates the dialog and hands it the setting; the second passes nothing in,
    // so equal lists prove that the kept copy is enough.
    EXPECT_EQ(showing ? RunAgain(look) : Run(caller, look), IDCANCEL);
  }
  // Without this check two lists that are both empty would count as equal.
  EXPECT_GT(shown[0].size(), 1u);
  EXPECT_EQ(shown[0], shown[1]);
}

// The user's choices go into the dialog's copy only; the caller takes them after OK.
TEST_F(AudioSettingDialogTest, ChoicesEditTheDialogsCopy)
{
  CAudioWriterSetting caller;
  caller.SetSplitterType(kSplitterWav);
  caller.SetSampleRate(22050);
  caller.SetBitsPerSample(16);
  caller.SetChannelCount(2);
  // Both buttons are expected to do the same to the data: the copy keeps the choices even after
  // Cancel, and the caller's setting is untouched even after OK. Taking the choices over or not is
  // up to the caller, who goes by the result of DoModal().
  for (int button : {IDOK, IDCANCEL}) {
    EXPECT_EQ(Run(caller, [&] {
                CComboBox& rates = Combo(D::kSampleRateCombo);
                UserSelect(rates, rates.FindStringExact(-1, "44.1 khz - CD Quality"));
                CComboBox& bits = Combo(D::kBitsCombo);
                UserSelect(bits, bits.FindStringExact(-1, "8 bits - Low"));
                UserClick(Button(D::kMonoRadio));
                UserClick(Button(button));
              }),
              button);
    EXPECT_EQ(44100u, mDialog->GetSetting().GetSampleRate());
    EXPECT_EQ(8u, mDialog->GetSetting().GetBitsPerSample());
    EXPECT_EQ(1u, mDialog->GetSetting().GetChannelCount());
    EXPECT_EQ(22050u, caller.GetSampleRate());
    EXPECT_EQ(16u, caller.GetBitsPerSample());
    EXPECT_EQ(2u, caller.GetChannelCount());
  }
}

TEST_F(AudioSettingDialogTest, NoSettingLeavesTheDialogsOwn)
{
  CAudioSettingDialog dialog;
  dialog.GetSetting().SetSampleRate(44100);
  // Null is ignored: it neither clears the dialog's copy nor brings back defaults, so the 44100
  // set before remains.
  dialog.SetSetting(nullptr);
  EXPECT_EQ(44100u, dialog.GetSetting().GetSampleRate());
}

} // namespace
