// The capture page of the screen recorder with the recorder's own switches and its output
// file, bound to a screen-recorder setting.
#pragma once

#include "CScreenCaptureController.h"

class CScreenRecorderSetting;

class CScreenRecorderController : public CScreenCaptureController {
public:
  CScreenRecorderController() = default;

  // A commit of the path field enters it.
  bool ListenToMessage(long message, const void* p, const void* q) override;
  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;
  void Refresh() override;
  void Enable() override;
  void Disable() override;

  void SetRecorderControls(CButton* captureAudio, CButton* minimize, CEntryField* path, CButton* browse);
  // The setting is also bound as the capture setting.
  void SetScreenRecorder(CScreenRecorderSetting* setting);
  CScreenRecorderSetting* GetScreenRecorder() const { return mRecorder; }

  void ReflectCaptureAudio();
  void ReflectMinimizeWhenCapture();
  void ReflectFilePath();
  // On the check boxes' clicks.
  void EnterCaptureAudio();
  void EnterMinimizeWhenCapture();
  void EnterFilePath();
  // The browse button's action: a save box for the output file.
  void PromptFilePath();

private:
  void EnableRecorderControls(bool enable);

  CScreenRecorderSetting* mRecorder = nullptr;
  CButton* mCaptureAudio = nullptr;
  CButton* mMinimize = nullptr;
  CEntryField* mPath = nullptr;
  CButton* mBrowse = nullptr;
};
