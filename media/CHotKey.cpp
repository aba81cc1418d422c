/*
 * Each setter runs the new value through its Validate hook, then hands the member, the result, a
 * change code and a side-effect hook to URecordUtils::Change, whose bool it returns.
 */
#include "CHotKey.h"

#include "URecordUtils.h"

bool CHotKey::SetCtl(bool on)
{
  return URecordUtils::Change(this, mCtl, ValidateCtl(on), kCtlChanged, &CHotKey::SideEffectCtlChanged);
}

bool CHotKey::SetAlt(bool on)
{
  return URecordUtils::Change(this, mAlt, ValidateAlt(on), kAltChanged, &CHotKey::SideEffectAltChanged);
}

bool CHotKey::SetShift(bool on)
{
  return URecordUtils::Change(this, mShift, ValidateShift(on), kShiftChanged, &CHotKey::SideEffectShiftChanged);
}

bool CHotKey::SetKeyCode(unsigned char code)
{
  return URecordUtils::Change(this, mKeyCode, ValidateKeyCode(code), kKeyCodeChanged,
                              &CHotKey::SideEffectKeyCodeChanged);
}

// The order is the stream layout: LoadSelf reads the same fields in the same sequence, so a field
// added or moved here must change there too.
void CHotKey::SaveSelf(CPersistStorage& storage)
{
  CPersistObject::SaveSelf(storage);
  storage.Save(mCtl);
  storage.Save(mAlt);
  storage.Save(mShift);
  storage.Save(mKeyCode);
}

void CHotKey::LoadSelf(CPersistStorage& storage)
{
  CPersistObject::LoadSelf(storage);
  storage.Load(mCtl);
  storage.Load(mAlt);
  storage.Load(mShift);
  storage.Load(mKeyCode);
}
