// The base of the layer's renderers: one input pin "Input" whose samples are handed to the
// renderer when the graph's clock reaches their start, and end of stream signalled when the
// clock reaches the end of the last one. The waits end at once on a stop or a flush.
#pragma once

#include "CBasePin.h"
#include "CPresentationWait.h"

class CRendererFilter;

class CRendererInputPin : public CBaseInputPin {
public:
  CRendererInputPin(CRendererFilter* filter, CCritSec* lock);

  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT CompleteConnect(IPin* receivePin) override;
  HRESULT Active() override;
  HRESULT Inactive() override;
  STDMETHODIMP Receive(IMediaSample* sample) override;
  STDMETHODIMP EndOfStream() override;
  STDMETHODIMP BeginFlush() override;
  STDMETHODIMP EndFlush() override;

private:
  CRendererFilter* m_pRenderer;
};

class CRendererFilter : public CBaseFilter, public IAMFilterMiscFlags {
public:
  CRendererFilter(const TCHAR* name, LPUNKNOWN outer, REFCLSID clsid);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int index) override { return index == 0 ? &m_Input : nullptr; }
  STDMETHODIMP Stop() override;
  STDMETHODIMP Pause() override;
  STDMETHODIMP Run(REFERENCE_TIME start) override;
  STDMETHODIMP_(ULONG) GetMiscFlags() override { return AM_FILTER_MISC_FLAGS_IS_RENDERER; }

protected:
  friend class CRendererInputPin;
  virtual HRESULT CheckMediaType(const CMediaType* type) = 0;
  // The input's type is known.
  virtual void Connected() {}
  // Around streaming, on the thread that changes the state.
  virtual void Started() {}
  virtual void Stopped() {}
  // A flush begins: what the renderer holds back is dropped.
  virtual void Flushing() {}
  // A sample that arrives while the graph is paused, before its time.
  virtual void Cue(IMediaSample*) {}
  // From the streaming thread, at the sample's time less the lead.
  virtual void Present(IMediaSample* sample) = 0;
  // How long before its time the next sample may be handed over.
  virtual REFERENCE_TIME Lead() { return 0; }

  const CMediaType& InputType() { return m_Input.CurrentMediaType(); }

private:
  HRESULT Render(IMediaSample* sample);
  HRESULT EndOfStream();

  CCritSec m_Lock;
  CRendererInputPin m_Input;
  CPresentationWait m_Wait{this};
  REFERENCE_TIME m_LastStop = 0;
};
