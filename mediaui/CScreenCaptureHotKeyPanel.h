// The screen recorder's hot-key page: Ctrl, Alt, Shift and the key of the hot keys that
// start, stop and cancel a recording.
#pragma once

#include "CHotKeyController.h"
#include "CScreenCapturePage.h"

class CScreenRecorderSetting;

class CScreenCaptureHotKeyPanel : public CScreenCapturePage {
public:
  enum { kTemplateId = 11010 };
  // The recorder setting's hot keys, in its order.
  enum EHotKey { kRecord, kStop, kCancel, kHotKeyCount };
  struct SHotKeyIds {
    int ctl;
    int alt;
    int shift;
    int keyCode;
  };
  // The controls of each hot key's group, by EHotKey.
  static constexpr SHotKeyIds kHotKeyIds[kHotKeyCount] = {
    {11043, 11044, 11045, 11046},
    {11049, 11050, 11051, 11052},
    {11053, 11054, 11055, 11056},
  };

  explicit CScreenCaptureHotKeyPanel(CWnd* parent = nullptr);

  // The record, stop and cancel groups edit the setting's hot keys 0, 1 and 2.
  void SetScreenRecorder(CScreenRecorderSetting* setting);
  void Enable() override;
  void Disable() override;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  afx_msg void OnModifier(UINT id);
  afx_msg void OnKeyCode(UINT id);
  DECLARE_MESSAGE_MAP()

private:
  struct SHotKeyControls {
    CComboBox keyCode;
    CButton shift;
    CButton alt;
    CButton ctl;
  };

  CHotKeyController mControllers[kHotKeyCount];
  SHotKeyControls mControls[kHotKeyCount];
};
