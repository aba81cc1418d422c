// The container kind of a medium.
#pragma once

#include "CPersistObject.h"
#include "MediaKinds.h"

// A persistent record of a single container kind. SetSplitterType validates a new kind and passes
// it to URecordUtils::Change with the change code and the side-effect hook, while loading writes
// the member without either hook.
class CMediaInfo : public CPersistObject {
  QZ_PERSIST_CLASS(CMediaInfo)

public:
  static const long kType = 'mdif';
  static const long kSplitterTypeChanged = 'mdig';

  CMediaInfo() = default;
  CMediaInfo(const CMediaInfo& other) = default;
  CMediaInfo& operator=(const CMediaInfo& other) = default;
  ~CMediaInfo() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CPersistObject::IsInstanceOf(type); }
  CPersistObject* Clone() const override { return new CMediaInfo(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  virtual ESplitterType ValidateSplitterType(ESplitterType type) { return type; }
  virtual void SideEffectSplitterTypeChanged() {}

  bool SetSplitterType(ESplitterType type);
  ESplitterType GetSplitterType() const { return mSplitterType; }

protected:
  // Subclasses can write this directly, but then neither the hooks nor the change code come into
  // play.
  ESplitterType mSplitterType = kSplitterAvi;
};
