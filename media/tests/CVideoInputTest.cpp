/*
 * Tests the video input, which extends an audio input and holds separate audio and video info
 * records. Its duration can be set through either class, with one value behind both but a
 * different code for each path. The records announce their own changes, and saving writes the base
 * part, the audio record, the duration again and the video record.
 */
#include "CVideoInput.h"

#include "ChangeRecorder.h"
#include "PlainBytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(CVideoInputTest, TheDurationsCodeFollowsTheReferenceItIsSetThrough)
{
  CVideoInput input;
  // SetDuration is resolved by the static type, so the same object called through this reference
  // runs the audio version.
  CAudioInput& asAudio = input;
  CChangeRecorder recorder{&input};

  EXPECT_TRUE(asAudio.SetDuration(30.0));
  EXPECT_TRUE(input.SetDuration(60.0));
  // Both setters compare against the same value, already 60.0 here, so neither reports a change.
  EXPECT_FALSE(asAudio.SetDuration(60.0));
  EXPECT_FALSE(input.SetDuration(60.0));

  EXPECT_EQ(input.GetDuration(), 60.0);
  EXPECT_EQ(recorder.Codes(), (Codes{"aipv", "vipv"}));
}

TEST(CVideoInputTest, MemberRecordsAnnounceTheirOwnChanges)
{
  CVideoInput input;
  CChangeRecorder ofInput{&input};
  CChangeRecorder ofVideo{&input.GetVideoInfo()};
  CChangeRecorder ofAudio{&input.GetAudioInfo()};

  // Only the container belongs to the input itself; its listener hears nothing of the changes to
  // the two records.
  input.SetSplitterType(kSplitterWav);
  input.GetVideoInfo().SetFrameRate(25);
  input.GetAudioInfo().SetSampleRate(44100);
  input.GetAudioInfo().SetChannelCount(2);
  input.GetAudioInfo().SetBitsPerSample(16);
  input.GetAudioInfo().SetAudioType(kAudioPcm);

  EXPECT_EQ(ofInput.Codes(), Codes{"mdig"});
  EXPECT_EQ(ofVideo.Codes(), Codes{"vini"});
  EXPECT_EQ(ofAudio.Codes(), (Codes{"ainl", "ainm", "ainn", "aing"}));
}

TEST(CVideoInputTest, AnswersForItsBasesButNotItsMembers)
{
  CVideoInput input;
  for (long type : {'vipt', 'aipt', 'mdif'})
    EXPECT_TRUE(input.IsInstanceOf(type)) << CodeText(type);
  // Holding an audio or video info does not make the input an instance of one.
  for (long type : {'ainf', 'vinf', 'iinf', 'list', 0})
    EXPECT_FALSE(input.IsInstanceOf(type)) << CodeText(type);
}

TEST(CVideoInputTest, StoresTheDurationTwice)
{
  CVideoInput input;
  input.SetSplitterType(kSplitterWav);
  input.SetDuration(61.5);
  CAudioInfo& audio = input.GetAudioInfo();
  audio.SetAudioType(kAudioPcm);
  audio.SetSampleRate(22050);
  audio.SetChannelCount(2);
  audio.SetBitsPerSample(16);
  input.GetVideoInfo().SetWidth(320);

  CPlainWriter expected;
  // This is the audio input's copy of the duration; the video input writes its own after the audio
  // record.
  expected.Header(input).Long(kSplitterWav).Double(61.5);
  expected.Header(audio).Long(kAudioPcm).Long(22050).Short(2).Short(16);
  expected.Double(61.5);
  // Only the width was set, so the remaining video fields are stored as zeros.
  expected.Header(input.GetVideoInfo()).Short(320).Short(0).Double(0).Long(0).Double(0).Double(0);
  EXPECT_EQ(PlainBytes(input), expected.Bytes());

  CPersistStorage storage;
  input.Save(storage);
  CVideoInput loaded;
  loaded.Load(storage);
  EXPECT_EQ(loaded.GetDuration(), 61.5);
  EXPECT_EQ(loaded.GetSplitterType(), kSplitterWav);
  EXPECT_EQ(loaded.GetAudioInfo().GetSampleRate(), 22050u);
  EXPECT_EQ(loaded.GetVideoInfo().GetWidth(), 320);
  // Loading restores the saved ids, unlike copying, which assigns new ones.
  EXPECT_EQ(loaded.GetVideoInfo().GetObjectId(), input.GetVideoInfo().GetObjectId());
  EXPECT_FALSE(storage.HasFailed());
}

TEST(CVideoInputTest, ACopyHasItsOwnIdentityAndTheSameValues)
{
  CVideoInput input;
  input.SetDuration(12.0);
  input.GetAudioInfo().SetSampleRate(8000);
  CChangeRecorder recorder{&input};

  CVideoInput copy(input);
  std::unique_ptr<CPersistObject> clone(input.Clone());

  EXPECT_NE(copy.GetObjectId(), input.GetObjectId());
  EXPECT_NE(copy.GetAudioInfo().GetObjectId(), input.GetAudioInfo().GetObjectId());
  EXPECT_EQ(copy.GetDuration(), 12.0);
  EXPECT_EQ(copy.GetAudioInfo().GetSampleRate(), 8000u);
  // Listeners stay with the original, so changes to the copy do not reach its recorder.
  EXPECT_EQ(copy.GetListenerCount(), 0);
  EXPECT_EQ(static_cast<CVideoInput*>(clone.get())->GetDuration(), 12.0);
  // Read through the base pointer, the type shows that Clone made a full video input and not just
  // a base part.
  EXPECT_EQ(clone->GetObjectType(), 'vipt');
}

} // namespace
