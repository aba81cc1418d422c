/*
 * Ties three check boxes and a key combo to a hot key object. Each Enter method writes one
 * control's state to the object and, if that is refused, calls the matching Reflect method to show
 * the stored value again. Notices from the object arrive in Respond and update just the control
 * concerned. The combo is linked to key codes by the display names in the table, not by row
 * numbers.
 */
#include "CHotKeyController.h"

#include "CHotKey.h"
#include "UComboUtils.h"
#include "UMonitorUtils.h"
#include "UWindowsUtils.h"

#include <cstring>

// The codes are Windows virtual-key codes; for digits and letters they equal the ASCII codes, so
// "A" is 0x41. kKeyCount has to match the entries: a larger count would leave null names at the
// end, which strcmp must not be given. Names must stay unique, as they are the key for the lookup.
const CHotKeyController::SKey CHotKeyController::kKeys[kKeyCount] = {
    {"BkSp", 0x08}, {"Tab", 0x09}, {"Clear", 0x0C}, {"Return", 0x0D}, {"Esc", 0x1B}, {"Space", 0x20},
    {"PgUp", 0x21}, {"PgDn", 0x22}, {"End", 0x23}, {"Home", 0x24}, {"Left Arrow", 0x25},
    {"Right Arrow", 0x27}, {"Up Arrow", 0x26}, {"Down Arrow", 0x28}, {"PrtScn", 0x2C}, {"INS", 0x2D},
    {"DEL", 0x2E}, {"0", 0x30}, {"1", 0x31}, {"2", 0x32}, {"3", 0x33}, {"4", 0x34}, {"5", 0x35}, {"6", 0x36},
    {"7", 0x37}, {"8", 0x38}, {"9", 0x39}, {"A", 0x41}, {"B", 0x42}, {"C", 0x43}, {"D", 0x44}, {"E", 0x45},
    {"F", 0x46}, {"G", 0x47}, {"H", 0x48}, {"I", 0x49}, {"J", 0x4A}, {"K", 0x4B}, {"L", 0x4C}, {"M", 0x4D},
    {"N", 0x4E}, {"O", 0x4F}, {"P", 0x50}, {"Q", 0x51}, {"R", 0x52}, {"S", 0x53}, {"T", 0x54}, {"U", 0x55},
    {"V", 0x56}, {"W", 0x57}, {"X", 0x58}, {"Y", 0x59}, {"Z", 0x5A}, {"F1", 0x70}, {"F2", 0x71}, {"F3", 0x72},
    {"F4", 0x73}, {"F5", 0x74}, {"F6", 0x75}, {"F7", 0x76}, {"F8", 0x77}, {"F9", 0x78}, {"F10", 0x79},
    {"F11", 0x7A}, {"F12", 0x7B},
};

bool CHotKeyController::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  switch (what) {
  case CHotKey::kCtlChanged:
    ReflectCtl();
    return true;
  case CHotKey::kAltChanged:
    ReflectAlt();
    return true;
  case CHotKey::kShiftChanged:
    ReflectShift();
    return true;
  case CHotKey::kKeyCodeChanged:
    ReflectKeyCode();
    return true;
  }
  return CListener::Respond(what, broadcaster, a, b);
}

void CHotKeyController::Refresh()
{
  // The combo is filled before the key is reflected, because resetting its content also drops the
  // selection.
  PopulateKeyCodeCombo();
  ReflectCtl();
  ReflectAlt();
  ReflectShift();
  ReflectKeyCode();
}

void CHotKeyController::Enable()
{
  EnableControls(true);
  Refresh();
}

void CHotKeyController::Disable()
{
  EnableControls(false);
}

void CHotKeyController::EnableControls(bool enable)
{
  // The casts give the braced list a single element type; it cannot be deduced from a mix of
  // button and combo pointers.
  for (CWnd* control : {static_cast<CWnd*>(mCtl), static_cast<CWnd*>(mAlt), static_cast<CWnd*>(mShift),
                        static_cast<CWnd*>(mKeyCode)})
    UWindowsUtils::EnableWindow(control, enable);
}

void CHotKeyController::SetControls(CButton* ctl, CButton* alt, CButton* shift, CComboBox* keyCode)
{
  mCtl = ctl;
  mAlt = alt;
  mShift = shift;
  mKeyCode = keyCode;
}

void CHotKeyController::SetHotKey(CHotKey* hotKey)
{
  // The same hot key again leaves the controls untouched, so new controls for it need a call to
  // Refresh or Enable.
  if (hotKey == mHotKey)
    return;
  UMonitorUtils::Bind(this, mHotKey, hotKey);
  Refresh();
}

void CHotKeyController::PopulateKeyCodeCombo()
{
  if (!mKeyCode || !mHotKey)
    return;
  // Emptying the combo first keeps repeated refreshes from adding every key twice.
  mKeyCode->ResetContent();
  for (const SKey& key : kKeys)
    mKeyCode->AddString(key.name);
}

void CHotKeyController::ReflectCtl()
{
  if (mHotKey)
    UWindowsUtils::SetCheck(mCtl, mHotKey->GetCtl());
}

void CHotKeyController::ReflectAlt()
{
  if (mHotKey)
    UWindowsUtils::SetCheck(mAlt, mHotKey->GetAlt());
}

void CHotKeyController::ReflectShift()
{
  if (mHotKey)
    UWindowsUtils::SetCheck(mShift, mHotKey->GetShift());
}

void CHotKeyController::ReflectKeyCode()
{
  if (!mHotKey || !mKeyCode)
    return;
  for (const SKey& key : kKeys) {
    if (key.code == mHotKey->GetKeyCode()) {
      // The whole name has to match: a search by beginning could take "F10" for "F1" or "End" for
      // "E".
      UComboUtils::SelectExact(*mKeyCode, key.name);
      return;
    }
  }
  // A key code outside the table clears the selection, so the combo does not show a key the object
  // does not have.
  mKeyCode->SetCurSel(-1);
}

void CHotKeyController::EnterCtl()
{
  // Only the checked state, 1, counts as on; an indeterminate box would be stored as off.
  if (mHotKey && mCtl && !mHotKey->SetCtl(mCtl->GetCheck() == 1))
    ReflectCtl();
}

void CHotKeyController::EnterAlt()
{
  if (mHotKey && mAlt && !mHotKey->SetAlt(mAlt->GetCheck() == 1))
    ReflectAlt();
}

void CHotKeyController::EnterShift()
{
  if (mHotKey && mShift && !mHotKey->SetShift(mShift->GetCheck() == 1))
    ReflectShift();
}

void CHotKeyController::EnterKeyCode()
{
  if (!mHotKey || !mKeyCode)
    return;
  CString text;
  if (UComboUtils::GetSelectedText(*mKeyCode, text)) {
    for (const SKey& key : kKeys) {
      if (std::strcmp(key.name, text) == 0) {
        if (!mHotKey->SetKeyCode(key.code))
          ReflectKeyCode();
        // The search ends at the first matching name, whether or not the object took the code.
        return;
      }
    }
  }
  // Reached when no row is selected or its text is not in the table; the combo then returns to the
  // stored key.
  ReflectKeyCode();
}
