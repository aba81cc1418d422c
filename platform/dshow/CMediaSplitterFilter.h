// The splitters: a media reader whose pin "Input" takes the stream of a file source and
// reads the file that source names. One class serves every container; the class
// identifier says which splitter the graph asked for.
#pragma once

#include "CMediaReaderFilter.h"

#include <memory>

class CMediaSplitterFilter;

class CSplitterInputPin : public CBaseInputPin {
public:
  CSplitterInputPin(CMediaSplitterFilter* filter, CCritSec* lock, HRESULT* result);

  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT CheckConnect(IPin* pin) override;
  HRESULT CompleteConnect(IPin* receivePin) override;
  HRESULT BreakConnect() override;
  // Nothing arrives here: the file is read by name.
  STDMETHODIMP Receive(IMediaSample*) override { return E_UNEXPECTED; }

private:
  CMediaSplitterFilter* m_pSplitter;
};

class CMediaSplitterFilter : public CMediaReaderFilter {
public:
  CMediaSplitterFilter(LPUNKNOWN outer, REFCLSID clsid);

  int GetPinCount() override;
  CBasePin* GetPin(int index) override;

private:
  friend class CSplitterInputPin;
  std::unique_ptr<CSplitterInputPin> m_pInput;
};

// A splitter made under one class identifier.
template <const GUID* TClsid>
class TMediaSplitter : public CMediaSplitterFilter {
public:
  explicit TMediaSplitter(LPUNKNOWN outer) : CMediaSplitterFilter(outer, *TClsid) {}
};
