/*
 * Changes and streams the compressor kind, the quality and the as-is flag, with validation on the
 * setter path only.
 */
#include "CVideoCodec.h"

#include "URecordUtils.h"

bool CVideoCodec::SetVideoType(EVideoType type)
{
  return URecordUtils::Change(this, mVideoType, ValidateVideoType(type), kVideoTypeChanged,
                              &CVideoCodec::SideEffectVideoTypeChanged);
}

bool CVideoCodec::SetQuality(unsigned char quality)
{
  return URecordUtils::Change(this, mQuality, ValidateQuality(quality), kQualityChanged,
                              &CVideoCodec::SideEffectQualityChanged);
}

bool CVideoCodec::SetAsIs(bool asIs)
{
  return URecordUtils::Change(this, mAsIs, ValidateAsIs(asIs), kAsIsChanged, &CVideoCodec::SideEffectAsIsChanged);
}

void CVideoCodec::SaveSelf(CPersistStorage& storage)
{
  CPersistObject::SaveSelf(storage);
  // The kind is written by SaveKind and must be read back by its partner LoadKind.
  URecordUtils::SaveKind(storage, mVideoType);
  storage.Save(mQuality);
  storage.Save(mAsIs);
}

void CVideoCodec::LoadSelf(CPersistStorage& storage)
{
  CPersistObject::LoadSelf(storage);
  URecordUtils::LoadKind(storage, mVideoType);
  // Reads straight into the field, so neither ValidateQuality nor the side effect runs for a
  // loaded value.
  storage.Load(mQuality);
  storage.Load(mAsIs);
}
