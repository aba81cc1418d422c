/*
 * Carries a filter through its stopped, paused and running states and keeps its clock and graph
 * links. Stop, Pause and Run walk the pins that a derived class supplies through GetPinCount and
 * GetPin, call the connected ones and then record the new state; Run from stopped goes through
 * Pause first. Run also stores the start time that StreamTime later subtracts from the clock.
 * CEnumPins walks the same pins, checks a version number before it hands any out, and holds a
 * reference on the filter as long as it exists.
 */
#include "CBaseFilter.h"

#include "CBasePin.h"

// The lock is borrowed: the destructor releases the clock but not the lock, so the lock must
// outlive the filter.
CBaseFilter::CBaseFilter(const TCHAR* name, LPUNKNOWN outer, CCritSec* lock, REFCLSID clsid)
    : CUnknown(name, outer), m_clsid(clsid), m_pLock(lock)
{
}

CBaseFilter::CBaseFilter(const TCHAR* name, LPUNKNOWN outer, CCritSec* lock, REFCLSID clsid, HRESULT*)
    : CBaseFilter(name, outer, lock, clsid)
{
}

CBaseFilter::~CBaseFilter()
{
  if (m_pClock)
    m_pClock->Release();
}

STDMETHODIMP CBaseFilter::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IBaseFilter)
    return GetInterface(static_cast<IBaseFilter*>(this), object);
  if (iid == IID_IMediaFilter)
    return GetInterface(static_cast<IMediaFilter*>(this), object);
  if (iid == IID_IPersist)
    return GetInterface(static_cast<IPersist*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CBaseFilter::GetClassID(CLSID* clsid)
{
  if (!clsid)
    return E_POINTER;
  *clsid = m_clsid;
  return S_OK;
}

STDMETHODIMP CBaseFilter::Stop()
{
  CAutoLock lock(m_pLock);
  HRESULT result = S_OK;
  if (m_State != State_Stopped) {
    for (int i = 0; i < GetPinCount(); ++i) {
      CBasePin* pin = GetPin(i);
      if (!pin)
        break;
      // Every pin is stopped even when one fails, and the first failure is reported.
      if (pin->IsConnected()) {
        HRESULT stopped = pin->Inactive();
        if (FAILED(stopped) && SUCCEEDED(result))
          result = stopped;
      }
    }
  }
  // The state changes only after the pins' Inactive calls, so IsStopped is still false while they
  // run. It becomes stopped even when a pin failed.
  m_State = State_Stopped;
  return result;
}

STDMETHODIMP CBaseFilter::Pause()
{
  CAutoLock lock(m_pLock);
  // Pins are activated only on the way up from stopped. Pausing a running filter changes the state
  // and calls no pin.
  if (m_State == State_Stopped) {
    for (int i = 0; i < GetPinCount(); ++i) {
      CBasePin* pin = GetPin(i);
      if (!pin)
        break;
      if (pin->IsConnected()) {
        HRESULT activated = pin->Active();
        if (FAILED(activated))
          return activated;
      }
    }
  }
  m_State = State_Paused;
  return S_OK;
}

STDMETHODIMP CBaseFilter::Run(REFERENCE_TIME start)
{
  CAutoLock lock(m_pLock);
  if (m_State == State_Stopped) {
    // Pause takes the same lock that is already held here, so the lock must let its owning thread
    // enter again.
    HRESULT paused = Pause();
    if (FAILED(paused))
      return paused;
  }
  // Stored before the pins run, so a pin that asks for the stream time in its Run already gets it
  // relative to the new start. A filter that is already running takes the new start without its
  // pins being called.
  m_tStart = start;
  if (m_State == State_Paused) {
    for (int i = 0; i < GetPinCount(); ++i) {
      CBasePin* pin = GetPin(i);
      if (!pin)
        break;
      if (pin->IsConnected()) {
        HRESULT ran = pin->Run(start);
        if (FAILED(ran))
          return ran;
      }
    }
  }
  m_State = State_Running;
  return S_OK;
}

STDMETHODIMP CBaseFilter::GetState(DWORD, FILTER_STATE* state)
{
  if (!state)
    return E_POINTER;
  *state = m_State;
  return S_OK;
}

STDMETHODIMP CBaseFilter::SetSyncSource(IReferenceClock* clock)
{
  CAutoLock lock(m_pLock);
  // The new clock gains its reference before the old one loses its own; setting the same clock
  // again could otherwise destroy it in between.
  if (clock)
    clock->AddRef();
  if (m_pClock)
    m_pClock->Release();
  m_pClock = clock;
  return S_OK;
}

STDMETHODIMP CBaseFilter::GetSyncSource(IReferenceClock** clock)
{
  if (!clock)
    return E_POINTER;
  CAutoLock lock(m_pLock);
  *clock = m_pClock;
  if (m_pClock)
    m_pClock->AddRef();
  return S_OK;
}

STDMETHODIMP CBaseFilter::EnumPins(IEnumPins** pins)
{
  if (!pins)
    return E_POINTER;
  *pins = new CEnumPins(this, nullptr);
  return S_OK;
}

STDMETHODIMP CBaseFilter::FindPin(LPCWSTR id, IPin** pin)
{
  if (!id || !pin)
    return E_POINTER;
  CAutoLock lock(m_pLock);
  for (int i = 0; i < GetPinCount(); ++i) {
    CBasePin* candidate = GetPin(i);
    // A pin's id is its name, matching what CBasePin::QueryId returns. With duplicate names the
    // lowest index wins.
    if (candidate && candidate->Name() == std::u16string(id))
      return GetInterface(static_cast<IPin*>(candidate), reinterpret_cast<void**>(pin));
  }
  *pin = nullptr;
  return VFW_E_NOT_FOUND;
}

STDMETHODIMP CBaseFilter::QueryFilterInfo(FILTER_INFO* info)
{
  if (!info)
    return E_POINTER;
  // One place is kept for the terminating zero, so a longer name is cut to MAX_FILTER_NAME - 1
  // characters.
  size_t length = m_Name.size() < MAX_FILTER_NAME - 1 ? m_Name.size() : MAX_FILTER_NAME - 1;
  m_Name.copy(info->achName, length);
  info->achName[length] = 0;
  info->pGraph = m_pGraph;
  if (m_pGraph)
    m_pGraph->AddRef();
  return S_OK;
}

// The graph holds the filter, so the filter keeps no reference on the graph or its sink.
STDMETHODIMP CBaseFilter::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name)
{
  CAutoLock lock(m_pLock);
  m_pGraph = graph;
  m_pSink = nullptr;
  if (graph && SUCCEEDED(graph->QueryInterface(IID_IMediaEventSink, reinterpret_cast<void**>(&m_pSink))))
    m_pSink->Release();
  m_Name = name ? std::u16string(name) : std::u16string();
  return S_OK;
}

STDMETHODIMP CBaseFilter::QueryVendorInfo(LPWSTR*)
{
  return E_NOTIMPL;
}

HRESULT CBaseFilter::StreamTime(REFERENCE_TIME& time)
{
  CAutoLock lock(m_pLock);
  if (!m_pClock)
    return VFW_E_NO_CLOCK;
  HRESULT result = m_pClock->GetTime(&time);
  // With a clock at 50,000,000 and a start of 30,000,000 the stream time is 20,000,000, which is
  // two seconds in 100 ns units.
  if (SUCCEEDED(result))
    time -= m_tStart;
  return result;
}

BOOL CBaseFilter::IsActive()
{
  CAutoLock lock(m_pLock);
  return m_State != State_Stopped;
}

BOOL CBaseFilter::IsStopped()
{
  return m_State == State_Stopped;
}

HRESULT CBaseFilter::NotifyEvent(LONG code, LONG_PTR param1, LONG_PTR param2)
{
  IMediaEventSink* sink = m_pSink;
  if (!sink)
    return E_NOTIMPL;
  // The graph takes the filter itself as the second parameter of a completion.
  if (code == EC_COMPLETE && param2 == 0)
    param2 = reinterpret_cast<LONG_PTR>(static_cast<IBaseFilter*>(this));
  return sink->Notify(code, param1, param2);
}

// A clone takes over the position and also the version, so a clone of an outdated enumerator is
// outdated too.
CEnumPins::CEnumPins(CBaseFilter* filter, const CEnumPins* from)
    : m_pFilter(filter), m_Position(from ? from->m_Position : 0),
      m_Version(from ? from->m_Version : filter->GetPinVersion())
{
  m_pFilter->AddRef();
}

CEnumPins::~CEnumPins()
{
  m_pFilter->Release();
}

STDMETHODIMP CEnumPins::Next(ULONG count, IPin** pins, ULONG* fetched)
{
  if (!pins || (!fetched && count != 1))
    return E_POINTER;
  if (m_Version != m_pFilter->GetPinVersion())
    return VFW_E_ENUM_OUT_OF_SYNC;
  ULONG got = 0;
  while (got < count && m_Position < m_pFilter->GetPinCount()) {
    CBasePin* pin = m_pFilter->GetPin(m_Position++);
    if (!pin)
      break;
    pins[got] = pin;
    pin->AddRef();
    ++got;
  }
  if (fetched)
    *fetched = got;
  return got == count ? S_OK : S_FALSE;
}

STDMETHODIMP CEnumPins::Skip(ULONG count)
{
  if (m_Version != m_pFilter->GetPinVersion())
    return VFW_E_ENUM_OUT_OF_SYNC;
  int left = m_pFilter->GetPinCount() - m_Position;
  if (LONG(count) > left)
    return S_FALSE;
  m_Position += int(count);
  return S_OK;
}

STDMETHODIMP CEnumPins::Reset()
{
  // Taking the current version is what makes an outdated enumerator usable again.
  m_Version = m_pFilter->GetPinVersion();
  m_Position = 0;
  return S_OK;
}

STDMETHODIMP CEnumPins::Clone(IEnumPins** clone)
{
  if (!clone)
    return E_POINTER;
  *clone = new CEnumPins(m_pFilter, this);
  return S_OK;
}
