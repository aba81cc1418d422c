/*
 * Connects a screen capture setting with the controls that edit it. Committed fields and picked
 * windows arrive in ListenToMessage, while the owner calls the Enter methods for the combo box and
 * the cursor check box. Changes go into the setting, whose broadcast comes back through Respond to
 * the matching Reflect method. When a setter called by an Enter method returns false, that method
 * reflects at once, so the control shows what the setting holds. The setting and the controls are
 * borrowed and may be null.
 */
#include "CScreenCaptureController.h"

#include "CEntryField.h"
#include "CScreenCaptureSetting.h"
#include "CWindowPicker.h"
#include "UComboUtils.h"
#include "UMonitorUtils.h"
#include "UStringBuffer.h"
#include "UWindowsUtils.h"

#include <cstdlib>

namespace {

// Serves both directions: the combo box is filled from it, a kind is turned into its text, and a
// chosen text back into its kind. The texts must therefore stay distinct.
const SComboChoice kCaptures[] = {
    {kCaptureScreen, "Screen"},
    {kCaptureRectangle, "Region"},
    {kCaptureWindow, "Window"},
    {kCaptureFollowCursor, "Cursor Area"},
};

const char* const kNotApplicable = "N/A";

// The field must not be null. Text without a leading number gives 0, and "12px" gives 12.
int FieldValue(CEntryField* field)
{
  CString text;
  field->GetWindowText(text);
  return std::atoi(text);
}

}  // namespace

bool CScreenCaptureController::ListenToMessage(long message, const void* p, const void* q)
{
  if (message == CEntryField::kEntryCommitted) {
    // A control that was not set is null as well, so without the test of p a null sender would
    // match it.
    if (p && p == mX)
      EnterX();
    else if (p && p == mY)
      EnterY();
    else if (p && p == mWidth)
      EnterWidth();
    else if (p && p == mHeight)
      EnterHeight();
    return true;
  }
  if (message == CWindowPicker::kWindowPicked) {
    // Only the setting is changed here; the title is rewritten when kWindowChanged comes back.
    if (mSetting && mPicker && p == mPicker)
      mSetting->SetWindow(mPicker->GetWindow());
    return true;
  }
  return CListener::ListenToMessage(message, p, q);
}

bool CScreenCaptureController::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  switch (what) {
  case CScreenCaptureSetting::kCaptureChanged:
    ReflectCapture();
    return true;
  case CScreenCaptureSetting::kXChanged:
    ReflectX();
    return true;
  case CScreenCaptureSetting::kYChanged:
    ReflectY();
    return true;
  case CScreenCaptureSetting::kWidthChanged:
    ReflectWidth();
    return true;
  case CScreenCaptureSetting::kHeightChanged:
    ReflectHeight();
    return true;
  case CScreenCaptureSetting::kCaptureCursorChanged:
    ReflectCaptureCursor();
    return true;
  case CScreenCaptureSetting::kWindowChanged:
    ReflectWindow();
    return true;
  }
  return CListener::Respond(what, broadcaster, a, b);
}

void CScreenCaptureController::Refresh()
{
  // The combo box is filled first, because ReflectCapture selects an entry by its text.
  PopulateCaptureCombo();
  ReflectCapture();
  ReflectX();
  ReflectY();
  ReflectWidth();
  ReflectHeight();
  ReflectWindow();
  ReflectCaptureCursor();
}

void CScreenCaptureController::Enable()
{
  // The order matters: this enables the corner fields too, and Refresh then disables them again
  // when the capture follows the cursor.
  EnableControls(true);
  Refresh();
}

void CScreenCaptureController::Disable()
{
  EnableControls(false);
}

void CScreenCaptureController::EnableControls(bool enable)
{
  // The casts give the controls of different classes one element type, which the braced list
  // needs.
  for (CWnd* control : {static_cast<CWnd*>(mCapture), static_cast<CWnd*>(mX), static_cast<CWnd*>(mY),
                        static_cast<CWnd*>(mWidth), static_cast<CWnd*>(mHeight), static_cast<CWnd*>(mRegion),
                        static_cast<CWnd*>(mPicker), static_cast<CWnd*>(mCaptureCursor)})
    UWindowsUtils::EnableWindow(control, enable);
  if (mPicker)
    mPicker->Invalidate();
}

void CScreenCaptureController::SetControls(CComboBox* capture, CEntryField* x, CEntryField* y, CEntryField* width,
                                           CEntryField* height, CButton* region, CWindowPicker* picker,
                                           CStatic* windowTitle, CButton* captureCursor)
{
  mCapture = capture;
  // The entry fields and the picker send listener messages, so they are bound; the plain controls
  // are only stored, and their notifications have to reach the Enter methods through the owner.
  UMonitorUtils::Bind(this, mX, x);
  UMonitorUtils::Bind(this, mY, y);
  UMonitorUtils::Bind(this, mWidth, width);
  UMonitorUtils::Bind(this, mHeight, height);
  mRegion = region;
  UMonitorUtils::Bind(this, mPicker, picker);
  mWindowTitle = windowTitle;
  mCaptureCursor = captureCursor;
}

void CScreenCaptureController::SetStatics(CStatic* xLabel, CStatic* yLabel, CStatic* widthLabel,
                                          CStatic* heightLabel)
{
  mXLabel = xLabel;
  mYLabel = yLabel;
  mWidthLabel = widthLabel;
  mHeightLabel = heightLabel;
}

void CScreenCaptureController::SetScreenCapture(CScreenCaptureSetting* setting)
{
  if (setting == mSetting)
    return;
  UMonitorUtils::Bind(this, mSetting, setting);
  // With a null setting this still fills the combo box, while the Reflect methods return and leave
  // their controls as they were.
  Refresh();
}

void CScreenCaptureController::PopulateCaptureCombo()
{
  UComboUtils::Fill(mCapture, kCaptures);
}

void CScreenCaptureController::ReflectCapture()
{
  if (!mSetting)
    return;
  EScreenCapture kind = mSetting->GetCapture();
  const char* text = UComboUtils::TextOf(kCaptures, kind);
  // A kind that is not in kCaptures leaves the whole layout unchanged.
  if (!text)
    return;
  if (mCapture)
    UComboUtils::SelectExact(*mCapture, text);
  // Region and Cursor Area both need a size, so both show the four fields. Region adds its button,
  // Window shows the picker and title instead, and Screen shows none of them.
  bool rectangle = kind == kCaptureRectangle || kind == kCaptureFollowCursor;
  for (CWnd* control : {static_cast<CWnd*>(mX), static_cast<CWnd*>(mY), static_cast<CWnd*>(mWidth),
                        static_cast<CWnd*>(mHeight), static_cast<CWnd*>(mXLabel), static_cast<CWnd*>(mYLabel),
                        static_cast<CWnd*>(mWidthLabel), static_cast<CWnd*>(mHeightLabel)})
    UWindowsUtils::ShowWindow(control, rectangle);
  UWindowsUtils::ShowWindow(mRegion, kind == kCaptureRectangle);
  UWindowsUtils::ShowWindow(mPicker, kind == kCaptureWindow);
  UWindowsUtils::ShowWindow(mWindowTitle, kind == kCaptureWindow);
  if (!rectangle)
    return;
  // The area round the cursor has no corner of its own to type.
  UWindowsUtils::EnableWindow(mX, kind == kCaptureRectangle);
  UWindowsUtils::EnableWindow(mY, kind == kCaptureRectangle);
  // The corner's text depends on the kind, not just on the value: with X at 40, going from Region
  // to Cursor Area replaces "40" with "N/A", and going back restores "40".
  ReflectX();
  ReflectY();
}

// For Screen and Window the text is left alone, since ReflectCapture hides the field.
void CScreenCaptureController::ReflectCorner(CEntryField* field, unsigned short value)
{
  if (!mSetting || !field)
    return;
  if (mSetting->GetCapture() == kCaptureRectangle)
    field->SetWindowText(UStringBuffer::Text(int(value)));
  else if (mSetting->GetCapture() == kCaptureFollowCursor)
    field->SetWindowText(kNotApplicable);
}

void CScreenCaptureController::ReflectX()
{
  if (mSetting)
    ReflectCorner(mX, mSetting->GetX());
}

void CScreenCaptureController::ReflectY()
{
  if (mSetting)
    ReflectCorner(mY, mSetting->GetY());
}

void CScreenCaptureController::ReflectWidth()
{
  if (mSetting && mWidth)
    mWidth->SetWindowText(UStringBuffer::Text(int(mSetting->GetWidth())));
}

void CScreenCaptureController::ReflectHeight()
{
  if (mSetting && mHeight)
    mHeight->SetWindowText(UStringBuffer::Text(int(mSetting->GetHeight())));
}

void CScreenCaptureController::ReflectWindow()
{
  if (!mSetting || !mWindowTitle)
    return;
  // It starts empty, so a missing window, or a title that cannot be read, ends as kNoWindow below,
  // as does a window with an empty title. A title longer than kTitleLength is cut, because the
  // size passed includes the terminating null.
  char title[kTitleLength + 1] = "";
  // A window that has gone may have left its handle to another one: only a live window is read.
  HWND window = mSetting->GetWindow();
  if (window && ::IsWindow(window))
    ::GetWindowText(window, title, int(sizeof title));
  mWindowTitle->SetWindowText(title[0] ? title : kNoWindow);
}

void CScreenCaptureController::ReflectCaptureCursor()
{
  if (mSetting)
    UWindowsUtils::SetCheck(mCaptureCursor, mSetting->GetCaptureCursor());
}

void CScreenCaptureController::EnterCapture()
{
  if (!mSetting || !mCapture)
    return;
  CString text;
  // Without a selection there is nothing to enter, so the combo box goes back to the setting's
  // kind.
  if (!UComboUtils::GetSelectedText(*mCapture, text)) {
    ReflectCapture();
    return;
  }
  int kind = kCaptureScreen;
  // A text missing from the table stops at ValueOf and leaves the setting as it is.
  if (UComboUtils::ValueOf(kCaptures, text, kind) && !mSetting->SetCapture(static_cast<EScreenCapture>(kind)))
    ReflectCapture();
}

// Shared by X, Y and width: the caller passes the setter and the Reflect method that belong to the
// field. For "-5" the setter gets 0 and the field is rewritten whatever the setter returns,
// because it still shows the negative number. For "120" the field is rewritten here only if the
// setter returns false.
void CScreenCaptureController::EnterNonNegative(CEntryField* field, bool (CScreenCaptureSetting::*set)(unsigned short),
                                           void (CScreenCaptureController::*reflect)())
{
  if (!mSetting || !field)
    return;
  int value = FieldValue(field);
  if (value < 0) {
    (mSetting->*set)(0);
    (this->*reflect)();
  } else if (!(mSetting->*set)(static_cast<unsigned short>(value))) {
    (this->*reflect)();
  }
}

void CScreenCaptureController::EnterX()
{
  EnterNonNegative(mX, &CScreenCaptureSetting::SetX, &CScreenCaptureController::ReflectX);
}

void CScreenCaptureController::EnterY()
{
  EnterNonNegative(mY, &CScreenCaptureSetting::SetY, &CScreenCaptureController::ReflectY);
}

void CScreenCaptureController::EnterWidth()
{
  EnterNonNegative(mWidth, &CScreenCaptureSetting::SetWidth, &CScreenCaptureController::ReflectWidth);
}

void CScreenCaptureController::EnterHeight()
{
  if (!mSetting || !mHeight)
    return;
  int value = FieldValue(mHeight);
  // Height has a lower limit above the shared one's zero case, so it does not use
  // EnterNonNegative. Negative numbers and text without a number end here too, and the field is
  // rewritten because it still shows what was typed.
  if (value < kMinimumHeight) {
    mSetting->SetHeight(kMinimumHeight);
    ReflectHeight();
  } else if (!mSetting->SetHeight(static_cast<unsigned short>(value))) {
    ReflectHeight();
  }
}

void CScreenCaptureController::EnterCaptureCursor()
{
  // GetCheck returns 1 for a checked box; any other state is entered as false.
  if (mSetting && mCaptureCursor && !mSetting->SetCaptureCursor(mCaptureCursor->GetCheck() == 1))
    ReflectCaptureCursor();
}
