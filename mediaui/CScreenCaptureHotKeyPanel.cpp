/*
 * Runs three alike groups of hot-key controls, each with its own controller. One index ties
 * together a row of the id table, a set of controls, a controller and a hot key of the setting, so
 * all four must keep the same order. Clicks and selections arrive by id range; the handlers look
 * the id up in the table and call the matching group's controller.
 */
#include "CScreenCaptureHotKeyPanel.h"

#include "CScreenRecorderSetting.h"

// The groups' controls take one range of ids, the record group's CTL first and the cancel
// group's key last.
BEGIN_MESSAGE_MAP(CScreenCaptureHotKeyPanel, CScreenCapturePage)
ON_CONTROL_RANGE(BN_CLICKED, kHotKeyIds[kRecord].ctl, kHotKeyIds[kCancel].keyCode, OnModifier)
ON_CONTROL_RANGE(CBN_SELCHANGE, kHotKeyIds[kRecord].ctl, kHotKeyIds[kCancel].keyCode, OnKeyCode)
END_MESSAGE_MAP()

CScreenCaptureHotKeyPanel::CScreenCaptureHotKeyPanel(CWnd* parent) : CScreenCapturePage(kTemplateId, parent) {}

void CScreenCaptureHotKeyPanel::SetScreenRecorder(CScreenRecorderSetting* setting)
{
  // Without a setting every controller is given null, so no group stays tied to a former setting's
  // hot key.
  for (int i = 0; i < kHotKeyCount; ++i)
    mControllers[i].SetHotKey(setting ? setting->GetHotKey(i) : nullptr);
}

void CScreenCaptureHotKeyPanel::Enable()
{
  for (CHotKeyController& controller : mControllers)
    controller.Enable();
}

void CScreenCaptureHotKeyPanel::Disable()
{
  for (CHotKeyController& controller : mControllers)
    controller.Disable();
}

void CScreenCaptureHotKeyPanel::DoDataExchange(CDataExchange* dx)
{
  CScreenCapturePage::DoDataExchange(dx);
  for (int i = kHotKeyCount - 1; i >= 0; --i) {
    DDX_Control(dx, kHotKeyIds[i].keyCode, mControls[i].keyCode);
    DDX_Control(dx, kHotKeyIds[i].shift, mControls[i].shift);
    DDX_Control(dx, kHotKeyIds[i].alt, mControls[i].alt);
    DDX_Control(dx, kHotKeyIds[i].ctl, mControls[i].ctl);
  }
}

BOOL CScreenCaptureHotKeyPanel::OnInitDialog()
{
  CScreenCapturePage::OnInitDialog();
  for (int i = 0; i < kHotKeyCount; ++i) {
    SHotKeyControls& controls = mControls[i];
    // The order here is Ctrl, Alt, Shift, key, the reverse of the struct's. The first three are
    // all CButton pointers, so a swap would still compile.
    mControllers[i].SetControls(&controls.ctl, &controls.alt, &controls.shift, &controls.keyCode);
  }
  return TRUE;
}

// Id 11050 is the Alt of row 1, so the stop group's controller enters it. The range also spans ids
// missing from the table, such as 11047, which match no branch and are ignored.
void CScreenCaptureHotKeyPanel::OnModifier(UINT id)
{
  for (int i = 0; i < kHotKeyCount; ++i) {
    const SHotKeyIds& ids = kHotKeyIds[i];
    if (int(id) == ids.ctl)
      mControllers[i].EnterCtl();
    else if (int(id) == ids.alt)
      mControllers[i].EnterAlt();
    else if (int(id) == ids.shift)
      mControllers[i].EnterShift();
  }
}

void CScreenCaptureHotKeyPanel::OnKeyCode(UINT id)
{
  // The range covers the check boxes too, so only a row's keyCode id is accepted.
  for (int i = 0; i < kHotKeyCount; ++i)
    if (int(id) == kHotKeyIds[i].keyCode)
      mControllers[i].EnterKeyCode();
}
