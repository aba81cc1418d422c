/*
 * Corrects the setting from the top down: container, audio type, sample rate, channels, bits per
 * sample, bit rate. Respond enters this chain at the field that changed. Each step adjusts a field
 * to suit those above it and then calls the next step itself, so the lower fields are checked even
 * when this step altered nothing. The bit rate ends the chain, and its own changes are not
 * answered here.
 */
#include "CAudioWriterMonitor.h"

#include "CAudioCompressor.h"
#include "CAudioWriterSetting.h"
#include "CDirectShowSystem.h"
#include "UAudioFormats.h"
#include "UMonitorUtils.h"

namespace {

// The rate a WAV file falls back to when the wrapper cannot convert to the chosen one.
const unsigned long kWavFallbackRate = 22050;

// The audio type an AVI file keeps when no compressor of its own type is installed.
EAudioType AviAudioType(EAudioType type)
{
  // PCM and MP3 stay as they are even without a compressor. Windows Media audio becomes
  // kAudioWmaV2, and all other types become PCM.
  switch (type) {
  case kAudioPcm:
  case kAudioMp3:
    return type;
  case kAudioWindowsMedia:
    return kAudioWmaV2;
  default:
    return kAudioPcm;
  }
}

}  // namespace

bool CAudioWriterMonitor::ListenToMessage(long message, const void* p, const void* q)
{
  if (message == 0)
    UMonitorUtils::Forget(p, mSetting);
  return CListener::ListenToMessage(message, p, q);
}

bool CAudioWriterMonitor::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  switch (what) {
  case CAudioWriterSetting::kSplitterTypeChanged:
    SideEffectSplitterTypeChanged();
    return true;
  case CAudioWriterSetting::kAudioTypeChanged:
    SideEffectAudioTypeChanged();
    return true;
  case CAudioWriterSetting::kSampleRateChanged:
    SideEffectSampleRateChanged();
    return true;
  case CAudioWriterSetting::kChannelCountChanged:
    SideEffectChannelCountChanged();
    return true;
  case CAudioWriterSetting::kBitsPerSampleChanged:
    SideEffectBitsPerSampleChanged();
    return true;
  }
  return CListener::Respond(what, broadcaster, a, b);
}

void CAudioWriterMonitor::SetSetting(CAudioWriterSetting* setting)
{
  // The listener is taken off the old setting before the pointer is overwritten; null just
  // unbinds.
  if (mSetting)
    mSetting->RemoveListener(this);
  mSetting = setting;
  if (mSetting)
    mSetting->AddListener(this);
}

CAudioCompressor* CAudioWriterMonitor::GetCompressor() const
{
  // Null without a setting, so the steps below that find a compressor may use mSetting without
  // testing it again.
  return mSetting ? UAudioFormats::FindWriterCompressor(mSetting->GetSplitterType(), mSetting->GetAudioType())
                  : nullptr;
}

void CAudioWriterMonitor::SideEffectSplitterTypeChanged()
{
  CDirectShowSystem* catalogue = CDirectShowSystem::sSystem;
  if (!catalogue || !mSetting)
    return;
  switch (mSetting->GetSplitterType()) {
  case kSplitterAvi:
    // AVI accepts several audio types, so the current one is replaced only when no compressor for
    // it is found. The other containers handled here dictate a single type.
    if (!catalogue->FindAudioCompressor(mSetting->GetAudioType()))
      mSetting->SetAudioType(AviAudioType(mSetting->GetAudioType()));
    break;
  case kSplitterMp3:
    mSetting->SetAudioType(kAudioMp3);
    break;
  case kSplitterWindowsMedia:
    mSetting->SetAudioType(kAudioWindowsMedia);
    break;
  case kSplitterWav:
    mSetting->SetAudioType(kAudioPcm);
    break;
  default:
    break;
  }
  // Called directly because the type may be unchanged, while the new container can still call for
  // another rate.
  SideEffectAudioTypeChanged();
}

void CAudioWriterMonitor::SideEffectAudioTypeChanged()
{
  CDirectShowSystem* catalogue = CDirectShowSystem::sSystem;
  if (!catalogue || !mSetting)
    return;
  ESplitterType splitter = mSetting->GetSplitterType();
  EAudioType type = mSetting->GetAudioType();
  if (splitter == kSplitterAvi || (splitter == kSplitterMp3 && type == kAudioMp3)) {
    if (CAudioCompressor* compressor = GetCompressor())
      mSetting->SetSampleRate(UAudioFormats::SampleRateFor(*compressor, mSetting->GetSampleRate()));
  } else if (splitter == kSplitterWav && type == kAudioPcm) {
    CAudioCompressor* wrapper = UAudioFormats::FindAcmWrapper();
    // A rate the wrapper offers is kept. If it has no setting for 11025, for example, the rate
    // becomes 22050; without a wrapper the rate is left alone.
    if (wrapper && !wrapper->HasSetting(mSetting->GetSampleRate()))
      mSetting->SetSampleRate(kWavFallbackRate);
  } else if (splitter == kSplitterWindowsMedia) {
    // GetCompressor gives null for this container, so the bit rate is matched against the
    // catalogue here and the later steps leave their fields as they are.
    mSetting->SetAudioBitrate(catalogue->FindClosestBitrate(mSetting->GetAudioBitrate(), false, true));
  }
  SideEffectSampleRateChanged();
}

void CAudioWriterMonitor::SideEffectSampleRateChanged()
{
  // The rate is settled by now, so the channel count is chosen among what the compressor offers at
  // that rate. Without a compressor the count stays and the chain still goes on.
  if (CAudioCompressor* compressor = GetCompressor())
    mSetting->SetChannelCount(
        UAudioFormats::ChannelCountFor(*compressor, mSetting->GetSampleRate(), mSetting->GetChannelCount()));
  SideEffectChannelCountChanged();
}

void CAudioWriterMonitor::SideEffectChannelCountChanged()
{
  // Reads the channel count again from the setting, since the step above may just have changed it.
  if (CAudioCompressor* compressor = GetCompressor())
    mSetting->SetBitsPerSample(UAudioFormats::BitsPerSampleFor(*compressor, mSetting->GetSampleRate(),
                                                               mSetting->GetChannelCount(),
                                                               mSetting->GetBitsPerSample()));
  SideEffectBitsPerSampleChanged();
}

void CAudioWriterMonitor::SideEffectBitsPerSampleChanged()
{
  // Comes last because the bit rate depends on the rate, channels and bits together; correcting it
  // earlier could leave it unfit for the final format.
  if (CAudioCompressor* compressor = GetCompressor())
    mSetting->SetAudioBitrate(UAudioFormats::BitrateFor(*compressor, mSetting->GetSampleRate(),
                                                        mSetting->GetChannelCount(),
                                                        mSetting->GetBitsPerSample(), mSetting->GetAudioBitrate()));
}
