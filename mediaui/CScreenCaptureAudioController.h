// The "Capture Audio" switch of the screen recorder: it enables the audio source and audio
// codec controllers, bound to the recorder's audio source and codec, only while the
// recorder captures sound.
#pragma once

#include "CListener.h"
#include "afx.h"

class CAudioCodecController;
class CAudioSourceController;
class CScreenRecorderSetting;

class CScreenCaptureAudioController : public CListener {
public:
  CScreenCaptureAudioController() = default;
  CScreenCaptureAudioController(const CScreenCaptureAudioController&) = delete;
  CScreenCaptureAudioController& operator=(const CScreenCaptureAudioController&) = delete;
  ~CScreenCaptureAudioController() override = default;

  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;
  virtual void Refresh();
  virtual void Enable();
  virtual void Disable();

  void SetControls(CButton* captureAudio);
  // Either controller may be null.
  void SetAudioController(CAudioSourceController* source, CAudioCodecController* codec);
  void SetScreenRecorder(CScreenRecorderSetting* setting);

  void ReflectCaptureAudio();
  // On the check box's click.
  void EnterCaptureAudio();

private:
  // Enables or disables both audio controllers, those that are set.
  void EnableAudioControllers(bool enable);

  CScreenRecorderSetting* mSetting = nullptr;
  CButton* mCaptureAudio = nullptr;
  CAudioSourceController* mSourceController = nullptr;
  CAudioCodecController* mCodecController = nullptr;
};
