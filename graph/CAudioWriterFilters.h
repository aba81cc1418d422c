// File output groups that write sound: the wanted audio format, found among the formats a
// pin offers, and the audio converter put in front of the chain when the pin offers none.
// An encoder is handed PCM it takes and gives the wanted format; one that cannot fails.
#pragma once

#include "CChainOutputFilters.h"
#include "streams.h"

class CAudioDecoderFilter;

class CAudioWriterFilters : public CFileOutputFilters {
public:
  explicit CAudioWriterFilters(CDirectShowGraph* graph);
  ~CAudioWriterFilters() override;

  // The audio converter leaves the graph after the chain.
  void Release() override;
  void Disconnect() override;
  // The audio pin only: as it is with use original, else in a wanted format.
  bool Connect(CFilterPin* video, CFilterPin* audio) override;

  // Through the audio encoder when there is one, to the multiplexer's audio input.
  virtual bool ConnectAudio(CFilterPin* pin);
  // The multiplexer's output, or else the audio encoder's, to the sink.
  virtual bool ConnectWriter();
  virtual CFilterPin* PrepareAudio(CFilterPin* pin);
  // The converter's output when the pin offers neither a wanted format nor, with an audio
  // encoder, PCM the encoder takes, and the converter takes the pin.
  virtual CFilterPin* ConvertAudio(CFilterPin* pin);

  void SetUseOriginal(bool useOriginal) { mUseOriginal = useOriginal; }
  void SetSampleRate(unsigned long rate) { mSampleRate = rate; }
  void SetBitsPerSample(unsigned short bits) { mBitsPerSample = bits; }
  void SetChannelCount(unsigned short channels) { mChannelCount = channels; }
  void SetBitrate(unsigned long bitsPerSecond) { mBitrate = bitsPerSecond; }
  void SetMatchBitrate(bool match) { mMatchBitrate = match; }
  unsigned long GetBitrate() const { return mBitrate; }

  // The first type the pin offers at the wanted rate (or a multiple of it while the last
  // multiple tried stays within 96 kHz) and channels; the caller frees it. NULL with use
  // original or without a match. An encoder's output is also matched on its bit rate: the
  // wanted one, else the nearest it offers at that format.
  AM_MEDIA_TYPE* FindWantedFormat(CFilterPin* pin, bool encoderOutput);
  // A type the pin offers that the encoder's input takes, at the wanted rate and channels
  // when there is one; the caller frees it. NULL when the encoder takes none.
  AM_MEDIA_TYPE* FindEncoderInput(CFilterPin* pin);

protected:
  // Connects in the wanted format the output offers, or in any format without one; an
  // encoder's output connects only in a wanted format (unless the original is kept).
  bool ConnectWanted(CFilterPin* output, CFilterPin* input, bool encoderOutput);

private:
  bool Matches(const WAVEFORMATEX& format, unsigned long rate, bool encoderOutput) const;
  bool ConnectEncoderInput(CFilterPin* pin, CFilterPin* encoderInput);

  CAudioDecoderFilter* mAudioConverter;
  bool mUseOriginal = false;
  unsigned long mSampleRate = 22050;
  unsigned short mBitsPerSample = 16;
  unsigned short mChannelCount = 2;
  unsigned long mBitrate = 0x100000;
  bool mMatchBitrate = false;
};
