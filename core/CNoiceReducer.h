// Removes impulse noise from the luma in place: a sample standing out by more than 16
// above or below all four neighbours becomes their average. The one-sample border is
// left as it is; chroma is not touched.
#pragma once

#include "CVideoProcessor.h"

class CNoiceReducer : public CVideoProcessor {
public:
  CNoiceReducer() = default;
  CNoiceReducer(const CNoiceReducer&) = default;
  CNoiceReducer& operator=(const CNoiceReducer&) = default;
  ~CNoiceReducer() override = default;

  void Process();

protected:
  void ProcessY();
  void ProcessU() {}
  void ProcessV() {}
};
