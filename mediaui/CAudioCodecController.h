// Ties the audio compressor, sample-rate, Stereo/Mono, resolution and bit-rate controls to
// an audio codec. Each list offers only what the installed compressor can write for the
// values chosen above it, so showing one field rebuilds and shows every field below it.
#pragma once

#include "CListener.h"
#include "afx.h"

class CAudioCodec;
class CAudioCompressor;

class CAudioCodecController : public CListener {
public:
  CAudioCodecController() = default;
  ~CAudioCodecController() override = default;

  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;
  virtual void Refresh();
  virtual void Enable();
  virtual void Disable();

  void SetControls(CComboBox* compressor, CComboBox* sampleRate, CComboBox* bitsPerSample, CButton* stereo,
                   CButton* mono, CComboBox* bitrate);
  void SetStatics(CStatic* resolutionLabel);
  // Always fills the controls, also for the record already bound: a page or dialog made again
  // around it has new windows.
  void SetAudioCodec(CAudioCodec* codec);

  // The catalogue's compressor for the codec's audio type; null when none is installed.
  CAudioCompressor* GetCompressor();
  void PopulateAudioCodecCombo();
  void PopulateSampleRateCombo();
  void PopulateChannelCount();
  void PopulateBitsPerSampleCombo();
  void PopulateBitrateCombo();
  void AddBitrateChoice(unsigned long bitrate);
  CString GetBitrateText(unsigned long bitrate);
  void ReflectAudioCodec();
  void ReflectSampleRate();
  void ReflectChannelCount();
  void ReflectBitsPerSample();
  void ReflectBitrate();
  void EnterAudioCodec();
  void EnterSampleRate();
  void EnterMono();
  void EnterStereo();
  void EnterBitsPerSample();
  void EnterBitrate();

private:
  void EnableControls(bool enable);

  CAudioCodec* mAudioCodec = nullptr;
  CComboBox* mCompressorCombo = nullptr;
  CComboBox* mSampleRateCombo = nullptr;
  CComboBox* mBitsPerSampleCombo = nullptr;
  CButton* mStereoButton = nullptr;
  CButton* mMonoButton = nullptr;
  CComboBox* mBitrateCombo = nullptr;
  CStatic* mResolutionLabel = nullptr;
};
