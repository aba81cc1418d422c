/*
 * Corrects a codec's fields one after another so that they suit its compressor: sample rate,
 * channel count, sample size, then bit rate. Respond enters this chain at the field below the one
 * that changed, and binding another codec runs it from the top. The steps share no state but the
 * bound codec, and without a compressor they leave it unchanged.
 */
#include "CAudioCodecMonitor.h"

#include "CAudioCodec.h"
#include "CAudioCompressor.h"
#include "CDirectShowSystem.h"
#include "UAudioFormats.h"
#include "UMonitorUtils.h"

bool CAudioCodecMonitor::ListenToMessage(long message, const void* p, const void* q)
{
  if (message == 0)
    UMonitorUtils::Forget(p, mAudioCodec);
  return CListener::ListenToMessage(message, p, q);
}

bool CAudioCodecMonitor::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  switch (what) {
  case CAudioCodec::kCodecAudioTypeChanged:
    SideEffectAudioTypeChanged();
    return true;
  case CAudioInfo::kSampleRateChanged:
    SideEffectSampleRateChanged();
    return true;
  case CAudioInfo::kChannelCountChanged:
    SideEffectChannelCountChanged();
    return true;
  case CAudioInfo::kBitsPerSampleChanged:
    SideEffectBitsPerSampleChanged();
    return true;
  }
  return CListener::Respond(what, broadcaster, a, b);
}

void CAudioCodecMonitor::SetAudioCodec(CAudioCodec* codec)
{
  // Binding the codec already held does nothing, so it is not checked again.
  if (codec == mAudioCodec)
    return;
  UMonitorUtils::Bind(this, mAudioCodec, codec);
  // Also runs after binding null; GetCompressor then returns null and the chain stops at its first
  // step.
  SideEffectAudioTypeChanged();
}

CAudioCompressor* CAudioCodecMonitor::GetCompressor() const
{
  CDirectShowSystem* catalogue = CDirectShowSystem::sSystem;
  // A non-null result means there is a codec too, which the steps below rely on when they use
  // mAudioCodec.
  return catalogue && mAudioCodec ? catalogue->FindAudioCompressor(mAudioCodec->GetAudioType()) : nullptr;
}

void CAudioCodecMonitor::SideEffectAudioTypeChanged()
{
  CAudioCompressor* compressor = GetCompressor();
  if (!compressor)
    return;
  mAudioCodec->SetSampleRate(UAudioFormats::SampleRateFor(*compressor, mAudioCodec->GetSampleRate()));
  // Called directly, so the lower fields are checked even if the rate was already right and the
  // setter changed nothing.
  SideEffectSampleRateChanged();
}

void CAudioCodecMonitor::SideEffectSampleRateChanged()
{
  CAudioCompressor* compressor = GetCompressor();
  if (!compressor)
    return;
  // Reads the rate back from the codec, so the count is matched to the corrected rate and not to
  // the one that started the chain.
  mAudioCodec->SetChannelCount(
      UAudioFormats::ChannelCountFor(*compressor, mAudioCodec->GetSampleRate(), mAudioCodec->GetChannelCount()));
  SideEffectChannelCountChanged();
}

void CAudioCodecMonitor::SideEffectChannelCountChanged()
{
  CAudioCompressor* compressor = GetCompressor();
  if (!compressor)
    return;
  // Needs the rate and channel count settled first; judged against old values, the size could suit
  // a combination the codec no longer has.
  mAudioCodec->SetBitsPerSample(UAudioFormats::BitsPerSampleFor(
      *compressor, mAudioCodec->GetSampleRate(), mAudioCodec->GetChannelCount(), mAudioCodec->GetBitsPerSample()));
  SideEffectBitsPerSampleChanged();
}

void CAudioCodecMonitor::SideEffectBitsPerSampleChanged()
{
  CAudioCompressor* compressor = GetCompressor();
  if (!compressor)
    return;
  // The end of the chain: it depends on the three fields above, and nothing is corrected after it.
  // A bit rate change has no case in Respond for the same reason.
  mAudioCodec->SetBitrate(UAudioFormats::BitrateFor(*compressor, mAudioCodec->GetSampleRate(),
                                                    mAudioCodec->GetChannelCount(),
                                                    mAudioCodec->GetBitsPerSample(), mAudioCodec->GetBitrate()));
}
