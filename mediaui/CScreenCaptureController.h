// Binds the capture page of the screen recorder to a screen-capture setting: the capture
// kind decides which of the rectangle's fields, the region button and the window picker
// are shown; a window picked with the picker becomes the captured window.
#pragma once

#include "CListener.h"
#include "afx.h"

class CEntryField;
class CScreenCaptureSetting;
class CWindowPicker;

class CScreenCaptureController : public CListener {
public:
  // The title shown while no window is picked, or the one picked has gone or has no title.
  static constexpr const char* kNoWindow = "No window selected";
  // The longest title shown, in characters.
  static const int kTitleLength = 127;
  // The smallest height typed in.
  static const unsigned short kMinimumHeight = 32;

  CScreenCaptureController() = default;
  CScreenCaptureController(const CScreenCaptureController&) = delete;
  CScreenCaptureController& operator=(const CScreenCaptureController&) = delete;
  ~CScreenCaptureController() override = default;

  // Commits of the four fields enter them; a pick of the picker stores its window.
  bool ListenToMessage(long message, const void* p, const void* q) override;
  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;
  virtual void Refresh();
  virtual void Enable();
  virtual void Disable();

  void SetControls(CComboBox* capture, CEntryField* x, CEntryField* y, CEntryField* width, CEntryField* height,
                   CButton* region, CWindowPicker* picker, CStatic* windowTitle, CButton* captureCursor);
  void SetStatics(CStatic* xLabel, CStatic* yLabel, CStatic* widthLabel, CStatic* heightLabel);
  void SetScreenCapture(CScreenCaptureSetting* setting);

  void PopulateCaptureCombo();
  void ReflectCapture();
  void ReflectX();
  void ReflectY();
  void ReflectWidth();
  void ReflectHeight();
  void ReflectWindow();
  void ReflectCaptureCursor();
  // On the combo's selection change and the check box's click.
  void EnterCapture();
  void EnterX();
  void EnterY();
  void EnterWidth();
  void EnterHeight();
  void EnterCaptureCursor();

private:
  void EnableControls(bool enable);
  // The field's number, or "N/A" while the area follows the cursor; other kinds keep it.
  void ReflectCorner(CEntryField* field, unsigned short value);
  // The field's number; a negative one stores 0 and shows it.
  void EnterNonNegative(CEntryField* field, bool (CScreenCaptureSetting::*set)(unsigned short),
                        void (CScreenCaptureController::*reflect)());

  CScreenCaptureSetting* mSetting = nullptr;
  CComboBox* mCapture = nullptr;
  CEntryField* mX = nullptr;
  CEntryField* mY = nullptr;
  CEntryField* mWidth = nullptr;
  CEntryField* mHeight = nullptr;
  CButton* mRegion = nullptr;
  CWindowPicker* mPicker = nullptr;
  CStatic* mWindowTitle = nullptr;
  CButton* mCaptureCursor = nullptr;
  CStatic* mXLabel = nullptr;
  CStatic* mYLabel = nullptr;
  CStatic* mWidthLabel = nullptr;
  CStatic* mHeightLabel = nullptr;
};
