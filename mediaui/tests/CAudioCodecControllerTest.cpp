/*
 * Drives an audio codec controller through combo boxes and radio buttons on a host window and
 * checks both directions: the codec's format appears in the controls, and a user's choice reaches
 * the codec. The fixture routes the controls' notifications to the controller's Enter methods, so
 * a simulated selection or click takes the path a page would give it. The expected lists depend on
 * the compressors in the catalogue, which is why several tests first assert that one is present or
 * absent.
 */
#include "CAudioCodecController.h"

#include "CatalogueEnvironment.h"
#include "ControlHost.h"
#include "OfferedBitrates.h"

#include "CAudioCodec.h"
#include "CAudioCompressor.h"
#include "CDirectShowSystem.h"

#include <gtest/gtest.h>

namespace {

// The order matters, as whole lists are compared with it.
const std::vector<std::string> kEveryRate = {"8 khz - Poor",          "11.025 khz - Low", "16 khz",
                                             "22.05 khz - Medium",    "24 khz",           "32 khz",
                                             "44.1 khz - CD Quality", "48 khz - DVD Quality"};

TEST(CAudioCodecControllerTexts, BitRatesWithOneDecimal)
{
  // The texts need neither a codec nor controls.
  CAudioCodecController controller;
  struct Case {
    unsigned long bitrate;
    const char* text;
  };
  // The largest 32-bit value shows that nothing overflows: 4294967.295 rounds to 4294967.3.
  // Scaling 64050 gives a double just below 64.05, so one decimal yields 64.0 rather than 64.1.
  for (Case c : {Case{128000, "128.0 kb/sec"}, Case{705600, "705.6 kb/sec"}, Case{0, "0.0 kb/sec"},
                 Case{4294967295ul, "4294967.3 kb/sec"}, Case{64050, "64.0 kb/sec"}})
    EXPECT_EQ(controller.GetBitrateText(c.bitrate), c.text) << c.bitrate;
}

// A codec whose channel count stays stereo, whatever is asked.
class CStereoCodec : public CAudioCodec {
public:
  unsigned short ValidateChannelCount(unsigned short) override { return 2; }
};

// The audio codec page's controls, forwarded as the page does.
class CAudioCodecControllerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mHost.Add(mCompressor, false);
    mHost.Add(mSampleRate, false);
    mHost.Add(mResolutionLabel);
    mHost.Add(mResolution, false);
    // The group starts at the stereo button, so the two automatic radio buttons exclude each
    // other.
    mHost.Add(mStereo, BS_AUTORADIOBUTTON | WS_GROUP);
    mHost.Add(mMono, BS_AUTORADIOBUTTON);
    mHost.Add(mBitrate, false);
    // The notification code is tested along with the control, so other messages from the same
    // combo, such as gaining focus, do not count as a choice.
    mHost.onCommand = [this](CWnd* control, UINT code) {
      if (code == CBN_SELCHANGE && control == &mCompressor)
        mController.EnterAudioCodec();
      else if (code == CBN_SELCHANGE && control == &mSampleRate)
        mController.EnterSampleRate();
      else if (code == CBN_SELCHANGE && control == &mResolution)
        mController.EnterBitsPerSample();
      else if (code == CBN_SELCHANGE && control == &mBitrate)
        mController.EnterBitrate();
      else if (code == BN_CLICKED && control == &mStereo)
        mController.EnterStereo();
      else if (code == BN_CLICKED && control == &mMono)
        mController.EnterMono();
    };
    mController.SetControls(&mCompressor, &mSampleRate, &mResolution, &mStereo, &mMono, &mBitrate);
    // The controller needs the label as well, because it hides it together with the resolution
    // combo.
    mController.SetStatics(&mResolutionLabel);
  }

  // Members are destroyed in reverse order: the controller goes first, before the codec and the
  // controls it points to, and the host goes last.
  CControlHost mHost;
  CComboBox mCompressor;
  CComboBox mSampleRate;
  CStatic mResolutionLabel;
  CComboBox mResolution;
  CButton mStereo;
  CButton mMono;
  CComboBox mBitrate;
  CAudioCodec mCodec;
  CAudioCodecController mController;
};

TEST_F(CAudioCodecControllerTest, PcmIsOfferedAtEveryRateTheAcmWrapperConvertsTo)
{
  // The rates and bit rates expected below come from this compressor, so the test stops here
  // without it.
  ASSERT_NE(Catalogue().FindAudioCompressor("ACM Wrapper"), nullptr);
  mCodec.SetAudioType(kAudioPcm);
  mCodec.SetSampleRate(44100);
  mCodec.SetChannelCount(2);
  mCodec.SetBitsPerSample(16);
  mController.SetAudioCodec(&mCodec);
  EXPECT_EQ(SelectedText(mCompressor), Catalogue().GetAudioTypeName(kAudioPcm));
  EXPECT_EQ(Items(mSampleRate), kEveryRate) << "never 12 khz";
  EXPECT_EQ(SelectedText(mSampleRate), "44.1 khz - CD Quality");
  EXPECT_TRUE(mStereo.IsWindowEnabled());
  EXPECT_TRUE(mMono.IsWindowEnabled());
  EXPECT_EQ(mStereo.GetCheck(), BST_CHECKED);
  EXPECT_EQ(Items(mResolution), (std::vector<std::string>{"8 bits - Low", "16 bits - Normal"}));
  EXPECT_EQ(SelectedText(mResolution), "16 bits - Normal");
  // An uncompressed format has a single bit rate, the product of its parts: 44100 x 2 channels x
  // 16 bits = 1411200 bits per second.
  EXPECT_EQ(Items(mBitrate), std::vector<std::string>{"1411.2 kb/sec"});

  // Each choice goes to the codec and rebuilds the lists below it.
  UserSelect(mSampleRate, mSampleRate.FindStringExact(-1, "22.05 khz - Medium"));
  EXPECT_EQ(mCodec.GetSampleRate(), 22050u);
  EXPECT_EQ(Items(mBitrate), std::vector<std::string>{"705.6 kb/sec"});
  UserClick(mMono);
  EXPECT_EQ(mCodec.GetChannelCount(), 1);
  EXPECT_EQ(mMono.GetCheck(), BST_CHECKED);
  EXPECT_EQ(mStereo.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(Items(mBitrate), std::vector<std::string>{"352.8 kb/sec"});
  UserSelect(mResolution, mResolution.FindStringExact(-1, "8 bits - Low"));
  EXPECT_EQ(mCodec.GetBitsPerSample(), 8);
  EXPECT_EQ(Items(mBitrate), std::vector<std::string>{"176.4 kb/sec"});
  UserSelect(mBitrate, mBitrate.FindStringExact(-1, "176.4 kb/sec"));
  EXPECT_EQ(mCodec.GetBitrate(), 176400u);
  EXPECT_EQ(SelectedText(mBitrate), "176.4 kb/sec");

  // Here the codec is changed directly, not through the combo, and the controller follows by
  // clearing the selection.
  mCodec.SetSampleRate(12000);
  EXPECT_EQ(mSampleRate.GetCurSel(), CB_ERR) << "12000 Hz is never offered";
  // Leaving 12000 first makes the final check meaningful: only the selection can bring that rate
  // back. The item is added by hand because the list does not contain it.
  mCodec.SetSampleRate(8000);
  mSampleRate.AddString("12 khz");
  UserSelect(mSampleRate, mSampleRate.FindStringExact(-1, "12 khz"));
  EXPECT_EQ(mCodec.GetSampleRate(), 12000u) << "but its text is known";
}

TEST_F(CAudioCodecControllerTest, ACompressorOfOneFormatOffersOnlyThat)
{
  // A compressor this machine lacks, writing only 8000 Hz mono 8 bit, one of its two bit
  // rates twice.
  ASSERT_EQ(Catalogue().FindAudioCompressor(kAudioTrueSpeech), nullptr) << "installed here after all";
  // Each entry is sample rate, channels, bits per sample and bit rate.
  StFakeAudioCompressor small(Catalogue().GetAudioInternalName(kAudioTrueSpeech),
                              {{8000, 1, 8, 8000}, {8000, 1, 8, 8000}, {8000, 1, 8, 16000}});
  mCodec.SetAudioType(kAudioTrueSpeech);
  mCodec.SetSampleRate(8000);
  mCodec.SetChannelCount(1);
  mCodec.SetBitsPerSample(8);
  // The last bit rate in the list is set, so the selection checked below cannot be a mere default
  // to the first item.
  mCodec.SetBitrate(16000);
  mController.SetAudioCodec(&mCodec);
  EXPECT_EQ(SelectedText(mCompressor), Catalogue().GetAudioTypeName(kAudioTrueSpeech));
  EXPECT_EQ(Items(mSampleRate), std::vector<std::string>{"8 khz - Poor"});
  // The compressor has no stereo format at 8000 Hz, so only mono can be chosen.
  EXPECT_FALSE(mStereo.IsWindowEnabled());
  EXPECT_TRUE(mMono.IsWindowEnabled());
  EXPECT_EQ(mMono.GetCheck(), BST_CHECKED);
  EXPECT_EQ(Items(mResolution), std::vector<std::string>{"8 bits - Low"});
  EXPECT_TRUE(mResolution.IsWindowVisible());
  // The duplicate is kept, and the items stand in the order of the compressor's formats.
  EXPECT_EQ(Items(mBitrate), (std::vector<std::string>{"8.0 kb/sec", "8.0 kb/sec", "16.0 kb/sec"}));
  EXPECT_EQ(SelectedText(mBitrate), "16.0 kb/sec");
  UserSelect(mBitrate, mBitrate.FindStringExact(-1, "8.0 kb/sec"));
  EXPECT_EQ(mCodec.GetBitrate(), 8000u) << "either duplicate stores its bit rate";
  // A search by text stops at the first "8.0 kb/sec", so the second is selected by index. Setting
  // the selection from code sends no change notification, hence the direct call to the controller.
  mBitrate.SetCurSel(1);
  mController.EnterBitrate();
  EXPECT_EQ(mCodec.GetBitrate(), 8000u);

  // At a format the compressor cannot write, the resolution choice goes away.
  mCodec.SetChannelCount(2);
  EXPECT_EQ(mResolution.GetCount(), 0);
  EXPECT_FALSE(mResolution.IsWindowVisible());
  EXPECT_FALSE(mResolutionLabel.IsWindowVisible());
  EXPECT_EQ(mBitrate.GetCount(), 0);
  // Going back to a format the compressor writes must show the resolution controls again.
  mCodec.SetChannelCount(1);
  EXPECT_TRUE(mResolutionLabel.IsWindowVisible());

  // Choosing another compressor rebuilds every list.
  UserSelect(mCompressor, mCompressor.FindStringExact(-1, Catalogue().GetAudioTypeName(kAudioPcm)));
  EXPECT_EQ(mCodec.GetAudioType(), kAudioPcm);
  EXPECT_EQ(Items(mSampleRate), kEveryRate);
  EXPECT_TRUE(mStereo.IsWindowEnabled());
}

TEST_F(CAudioCodecControllerTest, TheBitratesAreThoseTheCompressorWritesAtTheWantedResolution)
{
  // Each row names a compressor and a format with the bit rate texts expected for it. Choosing the
  // last one must store a bit rate that turns back into the same text.
  for (const SOfferedBitrates& c : kOfferedBitrates) {
    ASSERT_NE(Catalogue().FindAudioCompressor(c.type), nullptr) << c.type;
    CAudioCodec codec;
    codec.SetAudioType(c.type);
    codec.SetSampleRate(c.rate);
    codec.SetChannelCount(c.channels);
    codec.SetBitsPerSample(c.bits);
    mController.SetAudioCodec(&codec);
    EXPECT_EQ(Items(mBitrate), c.bitrates) << c.type << " " << c.rate << " " << c.bits;
    UserSelect(mBitrate, int(c.bitrates.size()) - 1);
    EXPECT_EQ(mController.GetBitrateText(codec.GetBitrate()).Str(), c.bitrates.back());
    // The codec lives for one pass of the loop but the controller longer, so it is detached before
    // it is destroyed.
    mController.SetAudioCodec(nullptr);
  }
}

TEST_F(CAudioCodecControllerTest, ARefusedChannelCountIsShownAgain)
{
  CStereoCodec codec;
  codec.SetAudioType(kAudioPcm);
  codec.SetSampleRate(44100);
  codec.SetChannelCount(2);
  codec.SetBitsPerSample(16);
  mController.SetAudioCodec(&codec);
  // An automatic radio button can take the check mark on a click by itself, so after the codec has
  // kept its two channels the controller must move the mark back to stereo.
  UserClick(mMono);
  EXPECT_EQ(codec.GetChannelCount(), 2);
  EXPECT_EQ(mStereo.GetCheck(), BST_CHECKED);
  EXPECT_EQ(mMono.GetCheck(), BST_UNCHECKED);
  // This local codec is destroyed before the fixture's controller and has to be detached first.
  mController.SetAudioCodec(nullptr);
}

TEST_F(CAudioCodecControllerTest, WithoutACodecTheControlsAreDisabledAndAnUninstalledOneKeepsTheRadios)
{
  mController.SetAudioCodec(nullptr);
  // Refreshing explicitly means the checks do not rely on setting null over null to update the
  // controls.
  mController.Refresh();
  EXPECT_FALSE(mCompressor.IsWindowEnabled());
  EXPECT_FALSE(mBitrate.IsWindowEnabled());
  EXPECT_FALSE(mStereo.IsWindowEnabled());

  // This half expects no TrueSpeech compressor in the catalogue. Rates and channels then stay open
  // to choice, while the resolution and bit rate lists, which need a compressor's formats, are
  // empty.
  mCodec.SetAudioType(kAudioTrueSpeech);
  mCodec.SetSampleRate(8000);
  mController.SetAudioCodec(&mCodec);
  EXPECT_TRUE(mCompressor.IsWindowEnabled());
  EXPECT_TRUE(mStereo.IsWindowEnabled()) << "no compressor to ask";
  EXPECT_TRUE(mMono.IsWindowEnabled());
  EXPECT_EQ(Items(mSampleRate), kEveryRate) << "as far as the ACM wrapper goes";
  EXPECT_EQ(mResolution.GetCount(), 0);
  EXPECT_FALSE(mResolution.IsWindowVisible());
  EXPECT_EQ(mBitrate.GetCount(), 0);
}

} // namespace
