// Binds Ctrl, Alt and Shift check boxes and a key combo to a hot key of the screen recorder;
// the combo offers a fixed table of keys by their display names.
#pragma once

#include "CListener.h"
#include "afx.h"

class CHotKey;

class CHotKeyController : public CListener {
public:
  static const int kKeyCount = 65;
  struct SKey {
    const char* name;
    unsigned char code;
  };
  // The keys in the combo's order.
  static const SKey kKeys[kKeyCount];

  CHotKeyController() = default;
  CHotKeyController(const CHotKeyController&) = delete;
  CHotKeyController& operator=(const CHotKeyController&) = delete;
  ~CHotKeyController() override = default;

  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;
  virtual void Refresh();
  virtual void Enable();
  virtual void Disable();

  void SetControls(CButton* ctl, CButton* alt, CButton* shift, CComboBox* keyCode);
  void SetHotKey(CHotKey* hotKey);

  void PopulateKeyCodeCombo();
  void ReflectCtl();
  void ReflectAlt();
  void ReflectShift();
  void ReflectKeyCode();
  // On the check boxes' clicks and the combo's selection change.
  void EnterCtl();
  void EnterAlt();
  void EnterShift();
  void EnterKeyCode();

private:
  void EnableControls(bool enable);

  CHotKey* mHotKey = nullptr;
  CButton* mCtl = nullptr;
  CButton* mAlt = nullptr;
  CButton* mShift = nullptr;
  CComboBox* mKeyCode = nullptr;
};
