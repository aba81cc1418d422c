// What was learned about an input file with pictures: that of CAudioInput, and the
// format of its video.
#pragma once

#include "CAudioInput.h"
#include "CVideoInfo.h"

class CVideoInput : public CAudioInput {
  QZ_PERSIST_CLASS(CVideoInput)

public:
  static const long kType = 'vipt';
  static const long kDurationChanged = 'vipv';

  CVideoInput() = default;
  CVideoInput(const CVideoInput& other) = default;
  CVideoInput& operator=(const CVideoInput& other) = default;
  ~CVideoInput() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CAudioInput::IsInstanceOf(type); }
  void Clean() override;
  CPersistObject* Clone() const override { return new CVideoInput(*this); }
  // The duration is stored a second time, after the audio part.
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  // The same field as CAudioInput::SetDuration, announced with this class's code.
  bool SetDuration(double seconds) { return ChangeDuration(seconds, kDurationChanged); }
  CVideoInfo& GetVideoInfo() { return mVideoInfo; }
  const CVideoInfo& GetVideoInfo() const { return mVideoInfo; }

private:
  CVideoInfo mVideoInfo;
};
