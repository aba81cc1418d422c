// Keeps the audio codec of an AVI export within what its compressor writes: a change of one
// field corrects the next one down (rate, channels, sample size, bit rate) when the compressor
// lacks the combination. It owns nothing: the owner binds null, or destroys the monitor,
// before the codec goes.
#pragma once

#include "CListener.h"

class CAudioCodec;
class CAudioCompressor;

class CAudioCodecMonitor : public CListener {
public:
  CAudioCodecMonitor() = default;
  CAudioCodecMonitor(const CAudioCodecMonitor&) = delete;
  CAudioCodecMonitor& operator=(const CAudioCodecMonitor&) = delete;
  ~CAudioCodecMonitor() override = default;

  bool ListenToMessage(long message, const void* p, const void* q) override;
  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;
  // A new codec is checked from its compressor down.
  virtual void SetAudioCodec(CAudioCodec* codec);
  virtual void SideEffectAudioTypeChanged();
  virtual void SideEffectSampleRateChanged();
  virtual void SideEffectChannelCountChanged();
  virtual void SideEffectBitsPerSampleChanged();

  // The catalogue's compressor of the codec's audio type; NULL when none is installed.
  CAudioCompressor* GetCompressor() const;

private:
  CAudioCodec* mAudioCodec = nullptr;
};
