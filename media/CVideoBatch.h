// A batch of video conversions. Internal to this library: other libraries make one
// through the class registry by its code.
#pragma once

#include "CMediaBatch.h"

class __attribute__((visibility("hidden"))) CVideoBatch : public CMediaBatch {
  QZ_PERSIST_CLASS(CVideoBatch)

public:
  static const long kType = 'vibc';

  CVideoBatch() = default;
  CVideoBatch(const CVideoBatch& other) = default;
  CVideoBatch& operator=(const CVideoBatch& other) = default;
  ~CVideoBatch() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CMediaBatch::IsInstanceOf(type); }
  CPersistObject* Clone() const override { return new CVideoBatch(*this); }
};
