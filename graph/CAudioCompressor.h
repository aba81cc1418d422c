// An audio compressor of the catalogue and the output formats it offers, kept sorted by bit
// rate and then by sample rate, so that the codec pages list them from the smallest.
#pragma once

#include "TCompressor.h"

class CAudioCompressorSetting {
public:
  virtual ~CAudioCompressorSetting() = default;

  void SetSampleRate(unsigned long rate) { mSampleRate = uint32_t(rate); }
  unsigned long GetSampleRate() const { return mSampleRate; }
  void SetChannelCount(unsigned short channels) { mChannelCount = channels; }
  unsigned short GetChannelCount() const { return mChannelCount; }
  void SetBitsPerSample(unsigned short bits) { mBitsPerSample = bits; }
  unsigned short GetBitsPerSample() const { return mBitsPerSample; }
  void SetBitrate(unsigned long bitrate) { mBitrate = uint32_t(bitrate); }
  unsigned long GetBitrate() const { return mBitrate; }

private:
  uint32_t mSampleRate = 22050;
  uint16_t mChannelCount = 2;
  uint16_t mBitsPerSample = 16;
  uint32_t mBitrate = 0;
};

class CAudioCompressor : public TCompressor<CAudioCompressorSetting> {
public:
  CAudioCompressor();

  bool HasSetting(unsigned long rate) const;
  bool HasSetting(unsigned long rate, unsigned short channels) const;
  bool HasSetting(unsigned long rate, unsigned short channels, unsigned short bits) const;
  bool HasSetting(unsigned long rate, unsigned short channels, unsigned short bits, unsigned long bitrate) const;
  // Whether the compressor takes the rate or a whole multiple of it, up to 96000 Hz.
  bool HasCompatibleSetting(unsigned long rate) const;
  // Appends the matching settings to out, which does not own them; false when out stays empty.
  bool CollectSettings(unsigned long rate, unsigned short channels, unsigned short bits, CPointerList& out) const;
  // The offered bit rate nearest to the wanted one for the format; 0 when none matches.
  unsigned long GetClosestBirate(unsigned long rate, unsigned short channels, unsigned short bits,
                                 unsigned long wanted) const;
  unsigned long GetHighestSampleRate() const;
};
