// A rectangle in which motion was seen, in full-resolution frame coordinates, and the
// time in seconds at which it was seen.
#pragma once

#include "CArea.h"

class CMotionRecord : public CArea {
public:
  CMotionRecord() = default;
  CMotionRecord(const CMotionRecord&) = default;
  CMotionRecord& operator=(const CMotionRecord&) = default;
  ~CMotionRecord() override = default;

  void SetTime(double time) { mTime = time; }
  double GetTime() const { return mTime; }

private:
  double mTime = 0;
};
