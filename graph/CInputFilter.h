// The first filter of an input chain: a source with the output pin "Output", of any type.
#pragma once

#include "CDirectShowFilter.h"
#include "CFilterPin.h"

class CInputFilter : public CDirectShowFilter {
public:
  CInputFilter(CDirectShowGraph* graph, const char* name);
  ~CInputFilter() override;
  void Release() override;

  // The pin "Output"; the video sources name their own video pin GetOutputPin.
  CFilterPin* GetOutput() { return &mOutput; }

private:
  CFilterPin mOutput;
};
