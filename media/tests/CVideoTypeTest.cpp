/*
 * Tests the video type, a container choice together with an audio codec, a Windows Media codec, a
 * video output and a video codec. Each of these parts is an object with its own header and
 * listeners, so the type announces only its container. The storage tests fix the order of the
 * parts and check that a save and load brings every setting back.
 */
#include "CVideoType.h"

#include "ChangeRecorder.h"
#include "PlainBytes.h"

#include <gtest/gtest.h>

namespace {

TEST(CVideoTypeTest, TheContainerDefaultsDiffer)
{
  EXPECT_EQ(CAudioType().GetSplitterType(), kSplitterWav);
  EXPECT_EQ(CVideoType().GetSplitterType(), kSplitterAvi);
  EXPECT_EQ(CMediaInfo().GetSplitterType(), kSplitterAvi);
}

TEST(CVideoTypeTest, ADefaultTypeStoredAloneIs138Bytes)
{
  CVideoType type;
  const CAudioCodec& audio = type.GetAudioCodec();
  const CVideoOutput& output = type.GetVideoOutput();

  // The parts are stored in the order audio codec, Windows Media codec, video output, video codec,
  // each behind its own header.
  CPlainWriter expected;
  expected.Header(type).Long(kSplitterAvi);
  expected.Header(audio).Long(0).Long(44100).Short(1).Short(16).Long(kAudioPcm).Long(0x100000).Byte(0).Byte(0);
  expected.Header(type.GetWmCodec()).Short(8).String("");
  expected.Header(output).Short(320).Short(240).Double(4.0 / 3.0).Long(0).Double(29.97).Double(4.0 / 3.0);
  expected.Byte(0).Byte(0).Byte(1).Long(kLetterbox);
  expected.Header(type.GetVideoCodec()).Long(kVideoMsVideo1).Byte(75).Byte(0);

  EXPECT_EQ(PlainBytes(type), expected.Bytes());
  // The total is checked separately because the comparison above would still pass if the class and
  // the plain writer changed in the same way.
  EXPECT_EQ(expected.Bytes().size(), 138u);
}

TEST(CVideoTypeTest, AListenerOfTheTypeHearsOnlyTheContainer)
{
  CVideoType type;
  // Registered on the type only; the four changes to its parts below go to their own listeners and
  // stay unheard here.
  CChangeRecorder recorder{&type};

  type.SetSplitterType(kSplitterWindowsMedia);
  type.GetVideoCodec().SetVideoType(kVideoCinepak);
  type.GetVideoOutput().SetWidth(640);
  type.GetAudioCodec().SetBitrate(64000);
  type.GetWmCodec().SetProfile("Video for broadband");

  EXPECT_EQ(recorder.Codes(), Codes{"mdig"});
}

TEST(CVideoTypeTest, WindowsMediaCodecCodes)
{
  CWmCodec codec;
  CChangeRecorder recorder{&codec};
  EXPECT_TRUE(codec.SetVersion(7));
  EXPECT_TRUE(codec.SetProfile("Windows Media Video 8 for Dial-up Modems (28.8 Kbps)"));
  // The profile is compared by its text, so an equal string is no change and leaves two codes in
  // total.
  EXPECT_FALSE(codec.SetProfile("Windows Media Video 8 for Dial-up Modems (28.8 Kbps)"));
  EXPECT_EQ(recorder.Codes(), (Codes{"wmcd", "wmce"}));
}

TEST(CVideoTypeTest, SavedAndLoadedSettingsAreEqual)
{
  CVideoType type;
  type.SetSplitterType(kSplitterWindowsMedia);
  type.GetAudioCodec().SetChannelCount(2);
  type.GetWmCodec().SetVersion(7);
  // The characters outside ASCII check that the text survives storage unaltered.
  type.GetWmCodec().SetProfile("Profil für ® Breitband");
  type.GetVideoOutput().SetWidth(640);
  type.GetVideoOutput().SetKeepSize(true);
  type.GetVideoCodec().SetQuality(40);
  CPersistStorage storage;
  type.Save(storage);

  CVideoType loaded;
  loaded.Load(storage);

  EXPECT_FALSE(storage.HasFailed());
  EXPECT_EQ(loaded.GetSplitterType(), kSplitterWindowsMedia);
  EXPECT_EQ(loaded.GetAudioCodec().GetChannelCount(), 2);
  EXPECT_EQ(loaded.GetWmCodec().GetVersion(), 7);
  EXPECT_EQ(loaded.GetWmCodec().GetProfile(), "Profil für ® Breitband");
  EXPECT_EQ(loaded.GetVideoOutput().GetWidth(), 640);
  EXPECT_TRUE(loaded.GetVideoOutput().GetKeepSize());
  EXPECT_EQ(loaded.GetVideoCodec().GetQuality(), 40);
  // Comparing the whole stored form also covers the fields that the checks above do not name.
  EXPECT_EQ(StoredBytes(loaded), StoredBytes(type));
}

} // namespace
