/*
 * Drives the writer and capture settings through their setters and checks three things: what the
 * getters return, which change codes a CChangeRecorder heard, and what Save puts in a
 * CPersistStorage. A recorder hears what happens after it is attached, so where it is created
 * decides which changes count. The parameterised suite covers the switch from another compressor
 * to DV, where several fields change at once and the order of their codes is part of the
 * expectation.
 */
#include "CVideoCaptureSetting.h"
#include "CVideoWriterSetting.h"

#include "ChangeRecorder.h"
#include "PlainBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

TEST(CVideoWriterSettingTest, ANewSettingIsDvInAFrameDvAllows)
{
  CVideoWriterSetting setting;
  CChangeRecorder recorder{&setting};

  EXPECT_EQ(setting.GetSplitterType(), kSplitterAvi);
  EXPECT_EQ(setting.GetFileExtension(), "avi");
  EXPECT_EQ(setting.GetVideoType(), kVideoDv);
  EXPECT_FALSE(setting.GetUseOriginal());
  EXPECT_EQ(setting.GetWidth(), 720);
  EXPECT_EQ(setting.GetHeight(), 480);
  EXPECT_EQ(setting.GetFrameRate(), 29.97);
  // DV has its own frames: the original size cannot be kept.
  EXPECT_FALSE(setting.SetUseOriginal(true));
  // An empty list shows that the refused SetUseOriginal announced nothing, besides returning
  // false.
  EXPECT_TRUE(recorder.Codes().empty());

  // The calls follow the stored layout, with the audio fields ahead of the video ones, and their
  // names give the field widths. Moving a field or storing it in another width breaks the byte
  // comparison even if the getters still agree.
  CPlainWriter expected;
  expected.Header(setting).Long(kSplitterAvi).Long(kAudioPcm).String("").Long(22050).Short(16).Short(2).Long(0x100000);
  expected.Long(kVideoDv).Byte(0).Short(720).Short(480).Double(29.97).String("");
  EXPECT_EQ(PlainBytes(setting), expected.Bytes());
}

// Choosing DV from another compressor, with the picture as it was then.
struct SWriterDvCase {
  const char* name;
  bool useOriginal;
  unsigned short width;
  unsigned short height;
  double frameRate;
  // Expected codes in the order they are heard, so the same codes in another order fail.
  Codes codes;
  unsigned short dvHeight;
  double dvFrameRate;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes when a case fails.
void PrintTo(const SWriterDvCase& test, std::ostream* out)
{
  *out << test.name;
}

class WriterDvRuleTest : public testing::TestWithParam<SWriterDvCase> {};

TEST_P(WriterDvRuleTest, ChoosingDvBringsThePictureToADvFrame)
{
  const SWriterDvCase& c = GetParam();
  CVideoWriterSetting setting;
  // The type has to leave DV first, because DV refuses SetUseOriginal(true) and the UseOriginal
  // case would then start from the wrong state.
  setting.SetVideoType(kVideoMsVideo1);
  setting.SetUseOriginal(c.useOriginal);
  setting.SetWidth(c.width);
  setting.SetHeight(c.height);
  setting.SetFrameRate(c.frameRate);
  // Attached after the set-up, so the list holds just the codes that the switch to DV causes.
  CChangeRecorder recorder{&setting};

  EXPECT_TRUE(setting.SetVideoType(kVideoDv));

  EXPECT_EQ(recorder.Codes(), c.codes);
  EXPECT_FALSE(setting.GetUseOriginal());
  EXPECT_EQ(setting.GetWidth(), 720);
  EXPECT_EQ(setting.GetHeight(), c.dvHeight);
  EXPECT_EQ(setting.GetFrameRate(), c.dvFrameRate);
}

// A rate of 25.0 leads to a height of 576 and is kept, so Pal has no vwrx. A rate of 15.0 leads to
// 480 lines at 29.97, and vwrx is heard. A picture already at 720 x 480 and 29.97 announces the
// type change alone. UseOriginal adds vwru and hears vwrx last, while OtherRate hears it before
// vwrw.
INSTANTIATE_TEST_SUITE_P(
  Pictures, WriterDvRuleTest,
  testing::Values(SWriterDvCase{"UseOriginal", true, 320, 240, 15.0, {"vwrt", "vwrv", "vwru", "vwrw", "vwrx"}, 480, 29.97},
                  SWriterDvCase{"Pal", false, 320, 240, 25.0, {"vwrt", "vwrv", "vwrw"}, 576, 25.0},
                  SWriterDvCase{"OtherRate", false, 320, 240, 15.0, {"vwrt", "vwrv", "vwrx", "vwrw"}, 480, 29.97},
                  SWriterDvCase{"AlreadyNtsc", false, 720, 480, 29.97, {"vwrt"}, 480, 29.97}));

TEST(CVideoWriterSettingTest, PictureValidation)
{
  // Sizes go up to a multiple of 4 and stay within 32 to 65532: 321 becomes 324, and 1 becomes 32.
  // Rounding 65535 up would give 65536, which an unsigned short cannot hold, so it ends at 65532.
  struct {
    unsigned short requested;
    unsigned short stored;
  } sizes[] = {{1, 32}, {32, 32}, {321, 324}, {640, 640}, {65532, 65532}, {65535, 65532}};
  CVideoWriterSetting setting;
  for (const auto& size : sizes) {
    setting.SetWidth(size.requested);
    setting.SetHeight(size.requested);
    EXPECT_EQ(setting.GetWidth(), size.stored) << size.requested;
    EXPECT_EQ(setting.GetHeight(), size.stored) << size.requested;
  }
  // Zero is an accepted rate and is stored as such; a negative one is refused.
  EXPECT_TRUE(setting.SetFrameRate(0));
  EXPECT_EQ(setting.GetFrameRate(), 0.0);
  EXPECT_FALSE(setting.SetFrameRate(-3));

  // Away from DV the original size can be kept.
  setting.SetVideoType(kVideoCinepak);
  EXPECT_TRUE(setting.SetUseOriginal(true));
}

TEST(CVideoWriterSettingTest, CompressorBlocksAreCopiedButNeverStored)
{
  const unsigned char video[] = {1, 2, 3, 4, 5};
  const unsigned char audio[] = {9, 8};
  CVideoWriterSetting setting;
  setting.SetVideoSetting(video, sizeof video);
  setting.SetAudioSetting(audio, sizeof audio);
  CPersistStorage storage;
  setting.Save(storage);
  CVideoWriterSetting withoutBlocks;
  // Equal lengths show that the 5 and 2 byte blocks add nothing to the record.
  EXPECT_EQ(StoredBytes(storage).size(), StoredBytes(withoutBlocks).size());

  std::unique_ptr<CPersistObject> clone(setting.Clone());
  unsigned long size = 0;
  const unsigned char* bytes = static_cast<CVideoWriterSetting*>(clone.get())->GetVideoSetting(size);
  // Must stop the test on a mismatch, since memcmp below reads size bytes from both arrays.
  ASSERT_EQ(size, sizeof video);
  EXPECT_EQ(std::memcmp(bytes, video, size), 0);

  // Loading leaves the blocks the record holds.
  CVideoWriterSetting loaded;
  // Three bytes that differ from the saved setting's audio block {9, 8}, so a block brought in by
  // Load could not pass for this one.
  loaded.SetAudioSetting(video, 3);
  loaded.Load(storage);
  EXPECT_EQ(loaded.GetVideoSetting(size), nullptr);
  // size still held 5 from the clone, so 0 proves that the getter writes it even when it returns
  // null.
  EXPECT_EQ(size, 0u);
  bytes = loaded.GetAudioSetting(size);
  ASSERT_EQ(size, 3u);
  EXPECT_EQ(std::memcmp(bytes, video, size), 0);

  // A null pointer clears the block held so far, whatever length comes with it.
  setting.SetVideoSetting(nullptr, 5);
  setting.GetVideoSetting(size);
  EXPECT_EQ(size, 0u);
}

TEST(CVideoCaptureSettingTest, DeviceNamesAnnounceTheirChangesAndAreStored)
{
  CVideoCaptureSetting setting;
  CChangeRecorder recorder{&setting};
  setting.SetVideoSource("Camera");
  setting.SetAudioSource("Card");
  setting.SetAudioConnector("Line");
  EXPECT_EQ(recorder.Codes(), (Codes{"vcaq", "vcar", "vcas"}));

  CPersistStorage storage;
  setting.Save(storage);
  CVideoCaptureSetting loaded;
  loaded.Load(storage);
  EXPECT_EQ(loaded.GetVideoSource(), "Camera");
  EXPECT_EQ(loaded.GetAudioSource(), "Card");
  EXPECT_EQ(loaded.GetAudioConnector(), "Line");
  // Nothing left over means that Load read exactly as much as Save wrote.
  EXPECT_EQ(storage.GetRemaining(), 0u);
}

} // namespace
