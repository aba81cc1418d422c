/*
 * Checks that a bound monitor sets the codec's audio type when the container changes and at the
 * moment of binding. The monitor only points to the type, so the cases unbind it with null at the
 * end.
 */
#include "CAudioWriterMonitor2.h"

#include "CVideoType.h"

#include <gtest/gtest.h>

namespace {

TEST(CAudioWriterMonitor2Test, TheCompressorFollowsTheContainer)
{
  // The order matters: AVI and QuickTime keep the type left by the step before, WMA after Windows
  // Media and MP3 after MPEG-1.
  struct {
    ESplitterType container;
    EAudioType audio;
  } steps[] = {
    {kSplitterWindowsMedia, kAudioWmaV2},
    {kSplitterAvi, kAudioWmaV2},
    {kSplitterWav, kAudioPcm},
    {kSplitterMpeg1, kAudioMp3},
    {kSplitterQuickTime, kAudioMp3},
  };
  CVideoType type;
  CAudioWriterMonitor2 monitor;
  monitor.SetVideoType(&type);
  for (const auto& step : steps) {
    type.SetSplitterType(step.container);
    EXPECT_EQ(type.GetAudioCodec().GetAudioType(), step.audio) << step.container;
  }
  // The audio info's own type is not the compressor.
  EXPECT_EQ(static_cast<CAudioInfo&>(type.GetAudioCodec()).GetAudioType(), kAudioNotSet);
  monitor.SetVideoType(nullptr);
  EXPECT_EQ(monitor.GetBroadcasterCount(), 0);
}

TEST(CAudioWriterMonitor2Test, BindingBringsTheCompressorUpToDate)
{
  CVideoType type;
  // Set before the monitor exists, so only the binding itself can bring the codec up to date.
  type.SetSplitterType(kSplitterWindowsMedia);
  CAudioWriterMonitor2 monitor;
  monitor.SetVideoType(&type);
  EXPECT_EQ(type.GetAudioCodec().GetAudioType(), kAudioWmaV2);

  // Without a codec bound nothing is chosen.
  monitor.SetAudioCodec(nullptr);
  type.SetSplitterType(kSplitterWav);
  // WAV would have chosen PCM had the codec still been bound.
  EXPECT_EQ(type.GetAudioCodec().GetAudioType(), kAudioWmaV2);
  monitor.SetVideoType(nullptr);
}

} // namespace
