// Shows the audio format of an input file in read-only controls: its sample rate, whether it
// is stereo or mono, and its sample size. The file decides: only the radio of its channel
// count is enabled.
#pragma once

#include "CListener.h"
#include "afx.h"

class CAudioInfo;

class CAudioInfoController : public CListener {
public:
  CAudioInfoController() = default;
  CAudioInfoController(const CAudioInfoController&) = delete;
  CAudioInfoController& operator=(const CAudioInfoController&) = delete;
  ~CAudioInfoController() override = default;

  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;
  virtual void Refresh();

  void SetControls(CStatic* sampleRate, CButton* stereo, CButton* mono, CStatic* bitsPerSample);
  void SetAudioInfo(CAudioInfo* info);

  void ReflectSampleRate();
  void ReflectChannelCount();
  void ReflectBitsPerSample();

private:
  CStatic* mSampleRate = nullptr;
  CButton* mStereo = nullptr;
  CButton* mMono = nullptr;
  CStatic* mBitsPerSample = nullptr;
  CAudioInfo* mAudioInfo = nullptr;
};
