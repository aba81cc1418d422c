// The audio export settings: container, audio compressor and format, Windows Media
// profile.
#pragma once

#include "CAudioCodec.h"
#include "CMediaInfo.h"
#include "CWmCodec.h"

// Adds two codec records to the media info. Both exist whatever the container is, and both are
// cleared, stored and copied with it; the container kind itself is the inherited mSplitterType.
class CAudioType : public CMediaInfo {
  QZ_PERSIST_CLASS(CAudioType)

public:
  static const long kType = 'atyp';

  CAudioType();
  CAudioType(const CAudioType& other) = default;
  CAudioType& operator=(const CAudioType& other) = default;
  ~CAudioType() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CMediaInfo::IsInstanceOf(type); }
  void Clean() override;
  // Copies through the defaulted copy constructor, so the clone has codecs of its own.
  CPersistObject* Clone() const override { return new CAudioType(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  // The reference points into this record and must not be used after the record is gone.
  CAudioCodec& GetAudioCodec() { return mAudioCodec; }
  const CAudioCodec& GetAudioCodec() const { return mAudioCodec; }
  CWmCodec& GetWmCodec() { return mWmCodec; }
  const CWmCodec& GetWmCodec() const { return mWmCodec; }

private:
  CAudioCodec mAudioCodec;
  CWmCodec mWmCodec;
};
