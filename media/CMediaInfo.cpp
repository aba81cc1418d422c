/*
 * Sets a container kind through its validation hook and saves and loads it after the base part,
 * using the matching pair SaveKind and LoadKind.
 */
#include "CMediaInfo.h"

#include "URecordUtils.h"

bool CMediaInfo::SetSplitterType(ESplitterType type)
{
  return URecordUtils::Change(this, mSplitterType, ValidateSplitterType(type), kSplitterTypeChanged,
                              &CMediaInfo::SideEffectSplitterTypeChanged);
}

void CMediaInfo::SaveSelf(CPersistStorage& storage)
{
  CPersistObject::SaveSelf(storage);
  URecordUtils::SaveKind(storage, mSplitterType);
}

void CMediaInfo::LoadSelf(CPersistStorage& storage)
{
  CPersistObject::LoadSelf(storage);
  URecordUtils::LoadKind(storage, mSplitterType);
}
