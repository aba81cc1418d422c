/*
 * Changes go through URecordUtils::Change, so a value already stored returns false and is not
 * announced. Saving and loading handle the version, then the profile, after the base's own data.
 */
#include "CWmCodec.h"

#include "UPersistUtils.h"
#include "URecordUtils.h"

bool CWmCodec::SetVersion(unsigned short version)
{
  return URecordUtils::Change(this, mVersion, ValidateVersion(version), kVersionChanged,
                              &CWmCodec::SideEffectVersionChanged);
}

bool CWmCodec::SetProfile(const char* profile)
{
  return URecordUtils::Change(this, mProfile, ValidateProfile(profile), kProfileChanged,
                              &CWmCodec::SideEffectProfileChanged);
}

void CWmCodec::SaveSelf(CPersistStorage& storage)
{
  CPersistObject::SaveSelf(storage);
  storage.Save(mVersion);
  storage.Save(static_cast<const char*>(mProfile));
}

void CWmCodec::LoadSelf(CPersistStorage& storage)
{
  CPersistObject::LoadSelf(storage);
  // Loaded straight into the field: no validation, broadcast or side effect.
  storage.Load(mVersion);
  UPersistUtils::Load(storage, mProfile);
}
