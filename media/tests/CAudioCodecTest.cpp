/*
 * Checks that an audio codec carries two audio types, its own and the one of the CAudioInfo it
 * derives from, and that setting, saving and loading keep them apart. The static type of the
 * expression decides which one a call reaches, so the cases go through a CAudioInfo reference or
 * cast for the inherited one. Change codes and stored bytes are compared exactly, which pins both
 * the codes and the storage order.
 */
#include "CAudioCodec.h"

#include "ChangeRecorder.h"
#include "PlainBytes.h"

#include <gtest/gtest.h>

namespace {

TEST(CAudioCodecTest, TheCodecsAudioTypeIsApartFromTheAudioInfosOwn)
{
  CAudioCodec codec;
  // The same object seen as its base: SetAudioType on this reference sets the inherited type.
  CAudioInfo& asInfo = codec;
  CChangeRecorder recorder{&codec};

  EXPECT_TRUE(codec.SetAudioType(kAudioMp3));
  EXPECT_EQ(codec.GetAudioType(), kAudioMp3);
  EXPECT_EQ(asInfo.GetAudioType(), kAudioNotSet);

  EXPECT_TRUE(asInfo.SetAudioType(kAudioPcm));
  EXPECT_EQ(codec.GetAudioType(), kAudioMp3);
  EXPECT_EQ(asInfo.GetAudioType(), kAudioPcm);

  // Each type has a change code of its own: acod for the codec's, aing for the audio info's.
  EXPECT_EQ(recorder.Codes(), (Codes{"acod", "aing"}));

  // Both are stored: the audio info's first, the codec's after the format.
  EXPECT_EQ(PlainBytes(codec), CPlainWriter()
                                 .Header(codec)
                                 .Long(kAudioPcm)
                                 .Long(44100)
                                 .Short(1)
                                 .Short(16)
                                 .Long(kAudioMp3)
                                 .Long(0x100000)
                                 .Byte(0)
                                 .Byte(0)
                                 .Bytes());
}

TEST(CAudioCodecTest, DefaultsAndCodes)
{
  CAudioCodec codec;
  EXPECT_EQ(codec.GetAudioType(), kAudioPcm);
  EXPECT_EQ(codec.GetSampleRate(), 44100u);
  EXPECT_EQ(codec.GetChannelCount(), 1);
  EXPECT_EQ(codec.GetBitsPerSample(), 16);
  EXPECT_EQ(codec.GetBitrate(), 1048576u);
  EXPECT_FALSE(codec.GetAsIs());
  EXPECT_FALSE(codec.GetKeepInfo());

  CChangeRecorder recorder{&codec};
  codec.SetSampleRate(22050);
  codec.SetBitrate(128000);
  codec.SetAsIs(true);
  codec.SetKeepInfo(true);
  // The sample rate belongs to the audio info, hence the code from another group.
  EXPECT_EQ(recorder.Codes(), (Codes{"ainl", "acoe", "acof", "acog"}));
}

TEST(CAudioCodecTest, LoadRestoresBothAudioTypes)
{
  CAudioCodec codec;
  // Without the cast the codec's own setter would be called and the inherited type would stay
  // unset.
  static_cast<CAudioInfo&>(codec).SetAudioType(kAudioMsAdpcm);
  codec.SetAudioType(kAudioWmaV2);
  codec.SetKeepInfo(true);
  CPersistStorage storage;
  codec.Save(storage);

  CAudioCodec loaded;
  loaded.Load(storage);

  EXPECT_EQ(loaded.GetAudioType(), kAudioWmaV2);
  EXPECT_EQ(static_cast<CAudioInfo&>(loaded).GetAudioType(), kAudioMsAdpcm);
  EXPECT_TRUE(loaded.GetKeepInfo());
  EXPECT_FALSE(storage.HasFailed());
}

} // namespace
