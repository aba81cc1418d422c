/*
 * Connects the dialog's controls to a recorder controller and passes clicks and list choices on to
 * it. Data exchange first attaches the control members to their windows; OnInitDialog then hands
 * their addresses to the controller and lays out the picker and the output field. The pick button
 * is handled here instead: depending on the setting's capture kind it stores a dragged rectangle
 * straight in the setting or starts the picker.
 */
#include "CScreenCaptureFrontPanel.h"

#include "CDesktopDialog.h"
#include "CScreenRecorderSetting.h"
#include "UWindowsUtils.h"

// The entry fields have no lines here, because their commits reach the controller as listener
// messages rather than through this map.
BEGIN_MESSAGE_MAP(CScreenCaptureFrontPanel, CScreenCapturePage)
ON_CBN_SELCHANGE(kCaptureId, OnCapture)
ON_BN_CLICKED(kCaptureCursorId, OnCaptureCursor)
ON_BN_CLICKED(kRecordAudioId, OnRecordAudio)
ON_BN_CLICKED(kMinimizeId, OnMinimize)
ON_BN_CLICKED(kBrowseId, OnBrowse)
ON_BN_CLICKED(kPickRegionId, OnButtonPick)
END_MESSAGE_MAP()

CScreenCaptureFrontPanel::CScreenCaptureFrontPanel(CWnd* parent) : CScreenCapturePage(kTemplateId, parent) {}

void CScreenCaptureFrontPanel::SetScreenRecorder(CScreenRecorderSetting* setting)
{
  mRecorderController.SetScreenRecorder(setting);
}

void CScreenCaptureFrontPanel::Enable()
{
  // Enabling also refreshes the controls from the setting, so values changed in the meantime are
  // shown.
  mRecorderController.Enable();
}

void CScreenCaptureFrontPanel::Disable()
{
  mRecorderController.Disable();
}

void CScreenCaptureFrontPanel::DoDataExchange(CDataExchange* dx)
{
  CScreenCapturePage::DoDataExchange(dx);
  DDX_Control(dx, kPickerId, mPicker);
  DDX_Control(dx, kHeightLabelId, mHeightLabel);
  DDX_Control(dx, kWidthLabelId, mWidthLabel);
  DDX_Control(dx, kYLabelId, mYLabel);
  DDX_Control(dx, kXLabelId, mXLabel);
  DDX_Control(dx, kBrowseId, mBrowse);
  DDX_Control(dx, kOutputFileId, mOutputFile);
  DDX_Control(dx, kMinimizeId, mMinimize);
  DDX_Control(dx, kRecordAudioId, mRecordAudio);
  DDX_Control(dx, kCaptureCursorId, mCaptureCursor);
  DDX_Control(dx, kWindowTitleId, mWindowTitle);
  DDX_Control(dx, kPickRegionId, mPickRegion);
  DDX_Control(dx, kHeightId, mHeight);
  DDX_Control(dx, kWidthId, mWidth);
  DDX_Control(dx, kYId, mY);
  DDX_Control(dx, kXId, mX);
  DDX_Control(dx, kCaptureId, mCapture);
}

BOOL CScreenCaptureFrontPanel::OnInitDialog()
{
  // Must come first: the base call runs DoDataExchange, and before that the members have no window
  // for the controller or the moves below to work on.
  CScreenCapturePage::OnInitDialog();
  mRecorderController.SetControls(&mCapture, &mX, &mY, &mWidth, &mHeight, &mPickRegion, &mPicker, &mWindowTitle,
                                  &mCaptureCursor);
  mRecorderController.SetStatics(&mXLabel, &mYLabel, &mWidthLabel, &mHeightLabel);
  mRecorderController.SetRecorderControls(&mRecordAudio, &mMinimize, &mOutputFile, &mBrowse);
  // The picker stands in the region button's place: the two are never shown together.
  CRect button;
  UWindowsUtils::GetInParentRect(&mPickRegion, &button);
  // Centres the picker on the button. With a button from left 100 to right 180, the middle is 140
  // and the picker's left edge 140 - 18 = 122.
  mPicker.MoveWindow(button.left + button.Width() / 2 - kPickerSize / 2, button.top + button.Height() / 2 - kPickerSize / 2,
                     kPickerSize, kPickerSize);
  UWindowsUtils::AlignWindow(&mOutputFile, &mBrowse, kAlignBottom);
  // FALSE keeps Windows from giving the keyboard focus to a control of this page.
  return FALSE;
}

void CScreenCaptureFrontPanel::OnCapture()
{
  mRecorderController.EnterCapture();
}

void CScreenCaptureFrontPanel::OnCaptureCursor()
{
  mRecorderController.EnterCaptureCursor();
}

void CScreenCaptureFrontPanel::OnRecordAudio()
{
  mRecorderController.EnterCaptureAudio();
}

void CScreenCaptureFrontPanel::OnMinimize()
{
  mRecorderController.EnterMinimizeWhenCapture();
}

void CScreenCaptureFrontPanel::OnBrowse()
{
  mRecorderController.PromptFilePath();
}

void CScreenCaptureFrontPanel::OnButtonPick()
{
  CScreenRecorderSetting* setting = mRecorderController.GetScreenRecorder();
  if (!setting)
    return;
  switch (setting->GetCapture()) {
  case kCaptureRectangle: {
    CDesktopDialog desktop(this);
    // Leaving the box by anything but IDOK keeps the setting's rectangle as it was.
    if (desktop.DoModal() != IDOK)
      return;
    setting->SetX(desktop.GetX());
    setting->SetY(desktop.GetY());
    setting->SetWidth(desktop.GetWidth());
    setting->SetHeight(desktop.GetHeight());
    break;
  }
  case kCaptureWindow:
    // This only begins the pick; the window arrives later through the controller, which stores it
    // in the setting.
    mPicker.StartTracking();
    break;
  default:
    break;
  }
}
