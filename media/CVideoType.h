// The video export settings: those of CAudioType, the output picture and the video
// compressor. A listener of this record hears only the container's changes; the member
// records announce their own.
#pragma once

#include "CAudioType.h"
#include "CVideoCodec.h"
#include "CVideoOutput.h"

class CVideoType : public CAudioType {
  QZ_PERSIST_CLASS(CVideoType)

public:
  static const long kType = 'vtyp';

  CVideoType();
  CVideoType(const CVideoType& other) = default;
  CVideoType& operator=(const CVideoType& other) = default;
  ~CVideoType() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CAudioType::IsInstanceOf(type); }
  void Clean() override;
  CPersistObject* Clone() const override { return new CVideoType(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  CVideoOutput& GetVideoOutput() { return mVideoOutput; }
  const CVideoOutput& GetVideoOutput() const { return mVideoOutput; }
  CVideoCodec& GetVideoCodec() { return mVideoCodec; }
  const CVideoCodec& GetVideoCodec() const { return mVideoCodec; }

private:
  CVideoOutput mVideoOutput;
  CVideoCodec mVideoCodec;
};
