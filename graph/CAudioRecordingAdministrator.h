// Records from capture devices into files: the sound of an audio capture device into an
// audio file, and the screen with that sound into an AVI file.
#pragma once

#include "CAudioWriterAdministrator.h"
#include "EScreenCapture.h"
#include "windows.h"

class CAudioRecordingAdministrator : public CAudioWriterAdministrator {
public:
  CAudioRecordingAdministrator() = default;
  ~CAudioRecordingAdministrator() override;

  bool CreateInputFilters() override;

  // The device's name and the connector to record from.
  void SetAudioSource(const char* name) { mAudioSource = name; }
  void SetAudioConnector(const char* name) { mAudioConnector = name; }
  const CString& GetAudioSource() const { return mAudioSource; }
  const CString& GetAudioConnector() const { return mAudioConnector; }

private:
  CString mAudioSource;
  CString mAudioConnector;
};

class CScreenCaptureAdministrator : public CAudioRecordingAdministrator {
public:
  CScreenCaptureAdministrator() = default;
  ~CScreenCaptureAdministrator() override;

  bool CreateInputFilters() override;
  // Makes the folders of the output path, then an AVI writer with a pulse regulator and no
  // scaler.
  bool CreateOutputFilters() override;
  // The file and the audio format into the group.
  virtual void ConfigOutputFilters();

  void SetCapture(EScreenCapture capture) { mCapture = capture; }
  void SetX(unsigned short x) { mX = x; }
  void SetY(unsigned short y) { mY = y; }
  void SetWidth(unsigned short width) { mWidth = width; }
  void SetHeight(unsigned short height) { mHeight = height; }
  void SetQuality(unsigned char quality) { mQuality = quality; }
  void SetWindow(HWND window) { mWindow = window; }
  void SetCaptureCursor(bool capture) { mCaptureCursor = capture; }
  void SetCaptureAudio(bool capture) { mCaptureAudio = capture; }
  void SetVideoType(EVideoType type) { mVideoType = type; }

private:
  EScreenCapture mCapture = kCaptureScreen;
  unsigned short mX = 0;
  unsigned short mY = 0;
  unsigned short mWidth = 320;
  unsigned short mHeight = 240;
  unsigned char mQuality = 50;
  HWND mWindow = nullptr;
  bool mCaptureCursor = true;
  bool mCaptureAudio = true;
  EVideoType mVideoType = kVideoMsVideo1;
};
