// The screen recorder's settings: the capture area, the compressors, the audio device,
// the recorder's three hot keys and the output file. It answers the capture setting's
// code, so a stream brings it back as a capture setting: it is saved on its own, never
// as an item of a list.
#pragma once

#include "CAudioCodec.h"
#include "CAudioSource.h"
#include "CHotKey.h"
#include "CScreenCaptureSetting.h"
#include "CString.h"
#include "CVideoCodec.h"

class CScreenRecorderSetting : public CScreenCaptureSetting {
  QZ_PERSIST_CLASS(CScreenRecorderSetting)

public:
  static const long kCaptureAudioChanged = 'srcq';
  static const long kMinimizeWhenCaptureChanged = 'srcr';
  static const long kFilePathChanged = 'srcs';
  static const int kHotKeyCount = 3;

  // Hot keys Ctrl+Enter, Ctrl+End and Ctrl+Escape.
  CScreenRecorderSetting();
  CScreenRecorderSetting(const CScreenRecorderSetting& other) = default;
  CScreenRecorderSetting& operator=(const CScreenRecorderSetting& other) = default;
  ~CScreenRecorderSetting() override = default;

  CPersistObject* Clone() const override { return new CScreenRecorderSetting(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  virtual bool ValidateCaptureAudio(bool capture) { return capture; }
  virtual void SideEffectCaptureAudioChanged() {}
  virtual bool ValidateMinimizeWhenCapture(bool minimize) { return minimize; }
  virtual void SideEffectMinimizeWhenCaptureChanged() {}
  virtual CString ValidateFilePath(const char* path) { return CString(path); }
  virtual void SideEffectFilePathChanged() {}

  CVideoCodec* GetVideoCodec() { return &mVideoCodec; }
  CAudioCodec* GetAudioCodec() { return &mAudioCodec; }
  CAudioSource* GetAudioSource() { return &mAudioSource; }
  // Null for an index other than 0 to 2.
  CHotKey* GetHotKey(int index);
  // Record sound with the screen.
  bool SetCaptureAudio(bool capture);
  bool GetCaptureAudio() const { return mCaptureAudio; }
  // Minimise the recorder's window while recording.
  bool SetMinimizeWhenCapture(bool minimize);
  bool GetMinimizeWhenCapture() const { return mMinimizeWhenCapture; }
  bool SetFilePath(const char* path);
  CString GetFilePath() const { return mFilePath; }

private:
  CVideoCodec mVideoCodec;
  CAudioCodec mAudioCodec;
  CAudioSource mAudioSource;
  CHotKey mHotKeys[kHotKeyCount];
  bool mCaptureAudio = false;
  bool mMinimizeWhenCapture = true;
  CString mFilePath;
};
