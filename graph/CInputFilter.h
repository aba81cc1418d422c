// The first filter of an input chain: a source with the output pin "Output", of any type.
#pragma once

#include "CDirectShowFilter.h"
#include "CFilterPin.h"
#include "UComInterfaces.h"

class CInputFilter : public CDirectShowFilter {
public:
  CInputFilter(CDirectShowGraph* graph, const char* name);
  ~CInputFilter() override;
  void Release() override;

  // The pin "Output"; the video sources name their own video pin GetOutputPin.
  CFilterPin* GetOutput() { return &mOutput; }

protected:
  // Makes the filter and queries the interface that configures it; without either the wrapper
  // holds nothing again and the answer is false.
  template <class TInterface>
  bool CreateConfigured(REFIID iid, TInterface*& configuration)
  {
    if (CDirectShowFilter::Create())
      configuration = UComInterfaces::Query<TInterface>(GetFilter(), iid);
    if (!configuration)
      Release();
    return configuration != nullptr;
  }

private:
  CFilterPin mOutput;
};
