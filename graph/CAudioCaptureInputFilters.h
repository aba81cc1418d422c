// Input groups that capture: sound from an audio capture device, the screen with or
// without that sound, and a video capture device with it for a live feed.
#pragma once

#include "CCaptureFilter.h"
#include "CCaptureScreenFilter.h"
#include "CInputFilters.h"
#include "afx.h"

class CAudioCaptureInputFilters : public CInputFilters {
public:
  explicit CAudioCaptureInputFilters(CDirectShowGraph* graph) : CInputFilters(graph) {}
  ~CAudioCaptureInputFilters() override;

  // The device by name, switched to the connector named.
  void SetDeviceName(const char* name) { mDeviceName = name; }
  void SetConnectorName(const char* name) { mConnectorName = name; }

  bool CreateFilters() override;
  // A device that cannot be made releases the group.
  bool AddFilters() override;
  void Release() override;
  CFilterPin* GetAudioPin() override;
  bool ConnectPins() override { return true; }

private:
  CAudioCapture* mAudioCapture = nullptr;
  CString mDeviceName;
  CString mConnectorName;
};

// The screen, or a part or a window of it, with the sound of the audio device when asked.
class CScreenCaptureInputFilters : public CAudioCaptureInputFilters {
public:
  explicit CScreenCaptureInputFilters(CDirectShowGraph* graph);

  void SetCapture(EScreenCapture capture) { mCapture = capture; }
  void SetX(unsigned short x) { mX = x; }
  void SetY(unsigned short y) { mY = y; }
  void SetWidth(unsigned short width) { mWidth = width; }
  void SetHeight(unsigned short height) { mHeight = height; }
  void SetWindow(HWND window) { mWindow = window; }
  void SetCaptureCursor(bool capture) { mCaptureCursor = capture; }
  void SetCaptureAudio(bool capture) { mCaptureAudio = capture; }

  bool CreateFilters() override;
  bool AddFilters() override;
  void Release() override;
  CFilterPin* GetVideoPin() override { return mScreen.GetOutputPin(); }
  CFilterPin* GetAudioPin() override;

private:
  CCaptureScreenFilter mScreen;
  EScreenCapture mCapture = kCaptureScreen;
  unsigned short mX = 0;
  unsigned short mY = 0;
  unsigned short mWidth = 320;
  unsigned short mHeight = 240;
  HWND mWindow = nullptr;
  bool mCaptureCursor = true;
  bool mCaptureAudio = true;
};

// A video capture device with the sound of an audio capture device.
class CLiveFeedInputFilters : public CAudioCaptureInputFilters {
public:
  explicit CLiveFeedInputFilters(CDirectShowGraph* graph) : CAudioCaptureInputFilters(graph) {}
  ~CLiveFeedInputFilters() override;

  void SetVideoDeviceName(const char* name) { mVideoDeviceName = name; }

  bool CreateFilters() override;
  bool AddFilters() override;
  void Release() override;
  CFilterPin* GetVideoPin() override;

private:
  CVideoCapture* mVideoCapture = nullptr;
  CString mVideoDeviceName;
};
