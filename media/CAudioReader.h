// One job of a media batch: the source, what was learned about it, and where the job
// writes.
#pragma once

#include "CPersistFile.h"
#include "CVideoInput.h"

// The three parts are held by value, so the defaulted copy, and Clone through it, copies them
// along. Callers change the parts in place through the references; this class sends no message of
// its own when they do.
class CAudioReader : public CPersistObject {
  QZ_PERSIST_CLASS(CAudioReader)

public:
  static const long kType = 'aurd';

  CAudioReader() = default;
  CAudioReader(const CAudioReader& other) = default;
  CAudioReader& operator=(const CAudioReader& other) = default;
  ~CAudioReader() override = default;

  long GetObjectType() const override { return kType; }
  // The call goes up the chain, so the code of a base class is accepted too.
  bool IsInstanceOf(long type) const override { return type == kType || CPersistObject::IsInstanceOf(type); }
  void Clean() override;
  // Allocated with new and not remembered here, so releasing the copy falls to the caller.
  CPersistObject* Clone() const override { return new CAudioReader(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  CPersistFile& GetInputFile() { return mInputFile; }
  const CPersistFile& GetInputFile() const { return mInputFile; }
  CVideoInput& GetVideoInput() { return mVideoInput; }
  const CVideoInput& GetVideoInput() const { return mVideoInput; }
  CPersistFile& GetOutputFile() { return mOutputFile; }
  const CPersistFile& GetOutputFile() const { return mOutputFile; }

private:
  CPersistFile mInputFile;
  CVideoInput mVideoInput;
  CPersistFile mOutputFile;
};
