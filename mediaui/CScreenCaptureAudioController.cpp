/*
 * Keeps a check box and two audio controllers in step with the recorder setting's capture flag. A
 * click runs EnterCaptureAudio, which writes the box's state to the setting; the setting's
 * broadcast then runs ReflectCaptureAudio, which sets the box and switches both controllers. The
 * setting, the button and the controllers are borrowed and may be null.
 */
#include "CScreenCaptureAudioController.h"

#include "CAudioCodecController.h"
#include "CAudioSourceController.h"
#include "CScreenRecorderSetting.h"
#include "UMonitorUtils.h"
#include "UWindowsUtils.h"

bool CScreenCaptureAudioController::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  if (what == CScreenRecorderSetting::kCaptureAudioChanged) {
    ReflectCaptureAudio();
    return true;
  }
  return CListener::Respond(what, broadcaster, a, b);
}

void CScreenCaptureAudioController::Refresh()
{
  ReflectCaptureAudio();
}

void CScreenCaptureAudioController::Enable()
{
  UWindowsUtils::EnableWindow(mCaptureAudio, true);
  Refresh();
  EnableAudioControllers(true);
}

void CScreenCaptureAudioController::Disable()
{
  UWindowsUtils::EnableWindow(mCaptureAudio, false);
  EnableAudioControllers(false);
}

void CScreenCaptureAudioController::EnableAudioControllers(bool enable)
{
  if (mSourceController)
    enable ? mSourceController->Enable() : mSourceController->Disable();
  if (mCodecController)
    enable ? mCodecController->Enable() : mCodecController->Disable();
}

void CScreenCaptureAudioController::SetControls(CButton* captureAudio)
{
  mCaptureAudio = captureAudio;
}

void CScreenCaptureAudioController::SetAudioController(CAudioSourceController* source, CAudioCodecController* codec)
{
  mSourceController = source;
  mCodecController = codec;
}

void CScreenCaptureAudioController::SetScreenRecorder(CScreenRecorderSetting* setting)
{
  // A setting given again is not bound twice, but its source and codec are still handed on, so
  // controllers set since the last call receive them.
  if (setting != mSetting)
    UMonitorUtils::Bind(this, mSetting, setting);
  if (mSourceController)
    mSourceController->SetAudioSource(setting ? setting->GetAudioSource() : nullptr);
  if (mCodecController)
    mCodecController->SetAudioCodec(setting ? setting->GetAudioCodec() : nullptr);
  Refresh();
}

void CScreenCaptureAudioController::ReflectCaptureAudio()
{
  if (!mSetting || !mCaptureAudio)
    return;
  UWindowsUtils::SetCheck(mCaptureAudio, mSetting->GetCaptureAudio());
  EnableAudioControllers(mSetting->GetCaptureAudio());
}

void CScreenCaptureAudioController::EnterCaptureAudio()
{
  // When the setter returns false, the box is put back to the value the setting holds.
  if (mSetting && mCaptureAudio && !mSetting->SetCaptureAudio(mCaptureAudio->GetCheck() == 1))
    ReflectCaptureAudio();
}
