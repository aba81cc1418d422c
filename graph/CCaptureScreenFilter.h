// The filter module's screen-capture source, handed what to grab when it is created.
#pragma once

#include "CInputFilter.h"
#include "EScreenCapture.h"

struct IScreenCaptureConfig;

class CCaptureScreenFilter : public CInputFilter {
public:
  CCaptureScreenFilter(CDirectShowGraph* graph, const char* name);
  ~CCaptureScreenFilter() override;

  // Taken at the next Create.
  void SetCapture(EScreenCapture capture) { mCapture = capture; }
  void SetX(unsigned short x) { mX = x; }
  void SetY(unsigned short y) { mY = y; }
  void SetWidth(unsigned short width) { mWidth = width; }
  void SetHeight(unsigned short height) { mHeight = height; }
  void SetWindow(HWND window) { mWindow = window; }
  void SetCaptureCursor(bool capture) { mCaptureCursor = capture; }

  // False when the source cannot be made or has no capture settings; nothing is held then.
  bool Create() override;
  void Release() override;

  CFilterPin* GetOutputPin() { return &mVideoOut; }

private:
  IScreenCaptureConfig* mConfig = nullptr;
  CFilterPin mVideoOut;
  EScreenCapture mCapture = kCaptureScreen;
  unsigned short mX = 0;
  unsigned short mY = 0;
  unsigned short mWidth = 320;
  unsigned short mHeight = 240;
  HWND mWindow = nullptr;
  bool mCaptureCursor = true;
};
