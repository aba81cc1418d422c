/*
 * Holds each sample on the streaming thread until its time comes, then hands it to the derived
 * renderer. The pin's Receive passes a sample to Render, which waits in m_Wait and calls Present;
 * m_LastStop carries the end of the last presented sample to EndOfStream. State changes and
 * flushes switch m_Wait to release or allow those waits.
 */
#include "CRendererFilter.h"

CRendererInputPin::CRendererInputPin(CRendererFilter* filter, CCritSec* lock)
    : CBaseInputPin(NAME("Renderer input"), filter, lock, nullptr, u"Input"), m_pRenderer(filter)
{
}

HRESULT CRendererInputPin::CheckMediaType(const CMediaType* type)
{
  return m_pRenderer->CheckMediaType(type);
}

HRESULT CRendererInputPin::CompleteConnect(IPin* receivePin)
{
  HRESULT result = CBaseInputPin::CompleteConnect(receivePin);
  if (SUCCEEDED(result))
    m_pRenderer->Connected();
  return result;
}

HRESULT CRendererInputPin::Active()
{
  m_pRenderer->m_LastStop = 0;
  m_pRenderer->Started();
  return CBaseInputPin::Active();
}

HRESULT CRendererInputPin::Inactive()
{
  HRESULT result = CBaseInputPin::Inactive();
  m_pRenderer->Stopped();
  return result;
}

STDMETHODIMP CRendererInputPin::Receive(IMediaSample* sample)
{
  HRESULT result = CBaseInputPin::Receive(sample);
  return result == S_OK ? m_pRenderer->Render(sample) : result;
}

STDMETHODIMP CRendererInputPin::EndOfStream()
{
  HRESULT result = CheckStreaming();
  return result == S_OK ? m_pRenderer->EndOfStream() : result;
}

STDMETHODIMP CRendererInputPin::BeginFlush()
{
  // Comes first so that a Render blocked in its wait returns before the base begins the flush.
  m_pRenderer->m_Wait.SetFlushing(true);
  m_pRenderer->Flushing();
  return CBaseInputPin::BeginFlush();
}

STDMETHODIMP CRendererInputPin::EndFlush()
{
  m_pRenderer->m_Wait.SetFlushing(false);
  return CBaseInputPin::EndFlush();
}

CRendererFilter::CRendererFilter(const TCHAR* name, LPUNKNOWN outer, REFCLSID clsid)
    : CBaseFilter(name, outer, &m_Lock, clsid), m_Input(this, &m_Lock)
{
}

STDMETHODIMP CRendererFilter::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IAMFilterMiscFlags)
    return GetInterface(static_cast<IAMFilterMiscFlags*>(this), object);
  return CBaseFilter::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CRendererFilter::Stop()
{
  // Set before the base stops the pins, so a waiting streaming thread is let go first.
  m_Wait.SetStopping(true);
  return CBaseFilter::Stop();
}

STDMETHODIMP CRendererFilter::Pause()
{
  HRESULT result = CBaseFilter::Pause();
  m_Wait.SetStopping(false);
  return result;
}

STDMETHODIMP CRendererFilter::Run(REFERENCE_TIME start)
{
  HRESULT result = CBaseFilter::Run(start);
  m_Wait.SetStopping(false);
  return result;
}

HRESULT CRendererFilter::Render(IMediaSample* sample)
{
  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;
  // An untimed sample is due as soon as the previous one ends.
  if (FAILED(sample->GetTime(&start, &stop)))
    start = stop = m_LastStop;
  FILTER_STATE state = State_Stopped;
  GetState(0, &state);
  if (state == State_Paused)
    Cue(sample);
  // A paused filter waits here too, until it runs. An interrupted sample is not presented and
  // leaves m_LastStop alone.
  if (!m_Wait.WaitUntil(start - Lead()))
    return S_FALSE;
  m_LastStop = stop;
  Present(sample);
  return S_OK;
}

HRESULT CRendererFilter::EndOfStream()
{
  // Completion is signalled only after the last sample has had its full time; an interrupted wait
  // sends no event.
  if (m_Wait.WaitUntil(m_LastStop))
    NotifyEvent(EC_COMPLETE, S_OK, LONG_PTR(static_cast<IBaseFilter*>(this)));
  return S_OK;
}
