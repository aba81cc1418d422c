// The reader of a sound track: it fetches the media's samples from the current position
// and converts them to uncompressed sound, never more than the sample buffer holds.
#pragma once

#include "CQuickTimeTrack.h"

class CQuickTimeSoundTrack : public CQuickTimeTrack {
public:
  CQuickTimeSoundTrack(Movie movie, Track track);
  ~CQuickTimeSoundTrack() override;

  bool IsOpen() override { return mConverter != nullptr; }
  bool Open() override;
  OSType GetType() override { return SoundMediaType; }
  bool Read(BYTE* buffer, long& size, double& start, double& stop, bool& continuous) override;

  unsigned short GetChannelCount() const { return mChannels; }
  uint32_t GetSampleRate() const { return mSampleRate; }
  unsigned short GetBitsPerSample() const { return mBitsPerSample; }
  bool IsVariableCompression() const { return mVariableCompression; }

protected:
  void Release() override;

private:
  // Reads the first sound description and opens the converter to uncompressed sound.
  bool OpenConverter(Media media);

  SoundConverter mConverter = nullptr;
  unsigned short mChannels = 0;
  uint32_t mSampleRate = 0;
  unsigned short mBitsPerSample = 0;
  bool mVariableCompression = false;
  Handle mSamples;
};
