/*
 * Lets the output pin go before the base class releases its filter.
 */
#include "CInputFilter.h"

CInputFilter::CInputFilter(CDirectShowGraph* graph, const char* name)
    : CDirectShowFilter(graph, name), mOutput(this, "Output", false)
{
}

CInputFilter::~CInputFilter()
{
  CInputFilter::Release();
}

void CInputFilter::Release()
{
  mOutput.Release();
  CDirectShowFilter::Release();
}
