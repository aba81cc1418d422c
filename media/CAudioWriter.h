// The output half of a batch job: the export settings and the output file or folder.
#pragma once

#include "CPersistFile.h"
#include "CVideoType.h"

class CAudioWriter : public CPersistObject {
  QZ_PERSIST_CLASS(CAudioWriter)

public:
  static const long kType = 'auwr';

  CAudioWriter() = default;
  CAudioWriter(const CAudioWriter& other) = default;
  CAudioWriter& operator=(const CAudioWriter& other) = default;
  ~CAudioWriter() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CPersistObject::IsInstanceOf(type); }
  void Clean() override;
  CPersistObject* Clone() const override { return new CAudioWriter(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  CVideoType& GetVideoType() { return mVideoType; }
  const CVideoType& GetVideoType() const { return mVideoType; }
  // The same record, seen as its audio settings.
  CAudioType& GetAudioType() { return mVideoType; }
  const CAudioType& GetAudioType() const { return mVideoType; }
  CPersistFile& GetOutputFile() { return mOutputFile; }
  const CPersistFile& GetOutputFile() const { return mOutputFile; }

private:
  CVideoType mVideoType;
  CPersistFile mOutputFile;
};
