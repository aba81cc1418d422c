// A batch of audio conversions.
#pragma once

#include "CMediaBatch.h"

// Adds no state to the media batch, only a type code of its own. IsInstanceOf accepts that code
// and the base's codes, and Clone keeps the concrete class.
class CAudioBatch : public CMediaBatch {
  QZ_PERSIST_CLASS(CAudioBatch)

public:
  static const long kType = 'aubc';

  CAudioBatch() = default;
  CAudioBatch(const CAudioBatch& other) = default;
  CAudioBatch& operator=(const CAudioBatch& other) = default;
  ~CAudioBatch() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CMediaBatch::IsInstanceOf(type); }
  CPersistObject* Clone() const override { return new CAudioBatch(*this); }
};
