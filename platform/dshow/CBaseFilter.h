// The base of every filter: state, clock, graph membership and pin enumeration.
#pragma once

#include "CCritSec.h"
#include "CUnknown.h"

#include <string>

class CBasePin;
struct _AMOVIESETUP_FILTER;

class CBaseFilter : public CUnknown, public IBaseFilter {
public:
  CBaseFilter(const TCHAR* name, LPUNKNOWN outer, CCritSec* lock, REFCLSID clsid);
  CBaseFilter(const TCHAR* name, LPUNKNOWN outer, CCritSec* lock, REFCLSID clsid, HRESULT* result);
  virtual ~CBaseFilter();

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  STDMETHODIMP GetClassID(CLSID* clsid) override;
  STDMETHODIMP Stop() override;
  STDMETHODIMP Pause() override;
  STDMETHODIMP Run(REFERENCE_TIME start) override;
  STDMETHODIMP GetState(DWORD milliseconds, FILTER_STATE* state) override;
  STDMETHODIMP SetSyncSource(IReferenceClock* clock) override;
  STDMETHODIMP GetSyncSource(IReferenceClock** clock) override;
  STDMETHODIMP EnumPins(IEnumPins** pins) override;
  STDMETHODIMP FindPin(LPCWSTR id, IPin** pin) override;
  STDMETHODIMP QueryFilterInfo(FILTER_INFO* info) override;
  STDMETHODIMP JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
  STDMETHODIMP QueryVendorInfo(LPWSTR* vendorInfo) override;

  virtual int GetPinCount() = 0;
  virtual CBasePin* GetPin(int index) = 0;
  // Changes whenever pins come or go, so enumerators notice.
  virtual LONG GetPinVersion() { return m_PinVersion; }
  void IncrementPinVersion() { ++m_PinVersion; }
  virtual const _AMOVIESETUP_FILTER* GetSetupData() { return nullptr; }

  // The stream time: the clock's time less the start time; VFW_E_NO_CLOCK without a clock.
  virtual HRESULT StreamTime(REFERENCE_TIME& time);
  BOOL IsActive();
  BOOL IsStopped();
  IFilterGraph* GetFilterGraph() { return m_pGraph; }
  // Sends an event to the graph; E_NOTIMPL outside a graph.
  HRESULT NotifyEvent(LONG code, LONG_PTR param1, LONG_PTR param2);

protected:
  std::atomic<FILTER_STATE> m_State{State_Stopped};
  IReferenceClock* m_pClock = nullptr;
  REFERENCE_TIME m_tStart = 0;
  CLSID m_clsid;
  CCritSec* m_pLock;
  std::u16string m_Name;
  IFilterGraph* m_pGraph = nullptr;
  IMediaEventSink* m_pSink = nullptr;
  std::atomic<LONG> m_PinVersion{1};
};

// Enumerates a filter's pins; answers VFW_E_ENUM_OUT_OF_SYNC after the pins changed.
class CEnumPins : public TComObject<IEnumPins, IID_IEnumPins> {
public:
  CEnumPins(CBaseFilter* filter, const CEnumPins* from);
  virtual ~CEnumPins();
  STDMETHODIMP Next(ULONG count, IPin** pins, ULONG* fetched) override;
  STDMETHODIMP Skip(ULONG count) override;
  STDMETHODIMP Reset() override;
  STDMETHODIMP Clone(IEnumPins** clone) override;

private:
  CBaseFilter* m_pFilter;
  int m_Position = 0;
  LONG m_Version;
};
