// The filter graph manager: the filters of one graph, their connections, their common state
// and clock, and the queue of events that reaches the application.
#pragma once

#include "CCritSec.h"
#include "CUnknown.h"
#include "CVideoForwarder.h"

#include <deque>
#include <set>
#include <string>
#include <vector>

class CFilterGraph : public CUnknown,
                     public IFilterGraph2,
                     public IMediaControl,
                     public IMediaEventEx,
                     public IMediaEventSink,
                     public IMediaSeeking,
                     public IMediaFilter {
public:
  CFilterGraph(LPUNKNOWN outer);
  virtual ~CFilterGraph();
  static HRESULT Create(LPUNKNOWN outer, REFIID iid, LPVOID* object);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // IFilterGraph, IGraphBuilder, IFilterGraph2
  STDMETHODIMP AddFilter(IBaseFilter* filter, LPCWSTR name) override;
  STDMETHODIMP RemoveFilter(IBaseFilter* filter) override;
  STDMETHODIMP EnumFilters(IEnumFilters** filters) override;
  STDMETHODIMP FindFilterByName(LPCWSTR name, IBaseFilter** filter) override;
  STDMETHODIMP ConnectDirect(IPin* output, IPin* input, const AM_MEDIA_TYPE* type) override;
  STDMETHODIMP Reconnect(IPin* pin) override;
  STDMETHODIMP Disconnect(IPin* pin) override;
  STDMETHODIMP SetDefaultSyncSource() override;
  // A direct connection, else one through the layer's colour converter or a decoder, else
  // through a registered filter put between.
  STDMETHODIMP Connect(IPin* output, IPin* input) override;
  // Rendering goes through the layer's splitters to its renderers: a file's stream to the
  // splitter of its container, decoded sound and video to the audio and video renderers.
  STDMETHODIMP Render(IPin* output) override;
  STDMETHODIMP RenderFile(LPCWSTR file, LPCWSTR playList) override;
  STDMETHODIMP AddSourceFilter(LPCWSTR file, LPCWSTR filterName, IBaseFilter** filter) override;
  STDMETHODIMP SetLogFile(DWORD_PTR file) override;
  STDMETHODIMP Abort() override;
  STDMETHODIMP ShouldOperationContinue() override;
  STDMETHODIMP AddSourceFilterForMoniker(IMoniker* moniker, IBindCtx* context, LPCWSTR filterName,
                                         IBaseFilter** filter) override;
  STDMETHODIMP ReconnectEx(IPin* pin, const AM_MEDIA_TYPE* type) override;
  STDMETHODIMP RenderEx(IPin* output, DWORD flags, DWORD* context) override;

  // IMediaControl and IMediaFilter; filters change state downstream first.
  STDMETHODIMP Run() override;
  STDMETHODIMP Pause() override;
  STDMETHODIMP Stop() override;
  STDMETHODIMP GetState(LONG milliseconds, OAFilterState* state) override;
  STDMETHODIMP StopWhenReady() override;
  STDMETHODIMP GetClassID(CLSID* clsid) override;
  STDMETHODIMP Run(REFERENCE_TIME start) override;
  STDMETHODIMP GetState(DWORD milliseconds, FILTER_STATE* state) override;
  // Allowed while stopped; a NULL clock makes the graph run as fast as its filters can.
  STDMETHODIMP SetSyncSource(IReferenceClock* clock) override;
  STDMETHODIMP GetSyncSource(IReferenceClock** clock) override;

  // IMediaEvent, IMediaEventEx, IMediaEventSink. One EC_COMPLETE is queued when every
  // connected sink has completed, unless its default handling is cancelled. Each queued event
  // posts the notification message to the window set, so a streaming thread never waits for
  // the window's thread.
  // A manual event, set while events wait in the queue.
  STDMETHODIMP GetEventHandle(OAEVENT* event) override;
  STDMETHODIMP GetEvent(LONG* code, LONG_PTR* param1, LONG_PTR* param2, LONG milliseconds) override;
  STDMETHODIMP WaitForCompletion(LONG milliseconds, LONG* code) override;
  STDMETHODIMP CancelDefaultHandling(LONG code) override;
  STDMETHODIMP RestoreDefaultHandling(LONG code) override;
  STDMETHODIMP FreeEventParams(LONG code, LONG_PTR param1, LONG_PTR param2) override;
  STDMETHODIMP SetNotifyWindow(OAHWND window, LONG message, LONG_PTR instanceData) override;
  STDMETHODIMP SetNotifyFlags(LONG flags) override;
  STDMETHODIMP GetNotifyFlags(LONG* flags) override;
  STDMETHODIMP Notify(LONG code, LONG_PTR param1, LONG_PTR param2) override;

  // IMediaSeeking: each call goes to the first filter, sinks first, that answers it.
  STDMETHODIMP GetCapabilities(DWORD* capabilities) override;
  STDMETHODIMP CheckCapabilities(DWORD* capabilities) override;
  STDMETHODIMP IsFormatSupported(const GUID* format) override;
  STDMETHODIMP QueryPreferredFormat(GUID* format) override;
  STDMETHODIMP GetTimeFormat(GUID* format) override;
  STDMETHODIMP IsUsingTimeFormat(const GUID* format) override;
  STDMETHODIMP SetTimeFormat(const GUID* format) override;
  STDMETHODIMP GetDuration(LONGLONG* duration) override;
  STDMETHODIMP GetStopPosition(LONGLONG* stop) override;
  STDMETHODIMP GetCurrentPosition(LONGLONG* current) override;
  STDMETHODIMP ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                                 const GUID* sourceFormat) override;
  STDMETHODIMP SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) override;
  STDMETHODIMP GetPositions(LONGLONG* current, LONGLONG* stop) override;
  STDMETHODIMP GetAvailable(LONGLONG* earliest, LONGLONG* latest) override;
  STDMETHODIMP SetRate(double rate) override;
  STDMETHODIMP GetRate(double* rate) override;
  STDMETHODIMP GetPreroll(LONGLONG* preroll) override;

private:
  struct Entry {
    IBaseFilter* filter;
    std::u16string name;
  };
  struct Event {
    LONG code;
    LONG_PTR param1;
    LONG_PTR param2;
  };

  // The filters, each after every filter it delivers to.
  std::vector<IBaseFilter*> DownstreamFirst();
  bool InGraph(IBaseFilter* filter);
  std::u16string UniqueName(LPCWSTR name);
  void DisconnectFilter(IBaseFilter* filter);
  HRESULT ConnectThroughRegisteredFilter(IPin* output, IPin* input);
  HRESULT ChooseDefaultClock();
  HRESULT PauseFilters();
  void StopFilters();
  void CollectSinks();
  IMediaSeeking* FindSeeker();
  // Adds a filter of the class and connects the output to its pin "Input", through a
  // converter or decoder where needed; the filter is removed again when that fails.
  HRESULT ConnectToNew(IPin* output, REFCLSID clsid, IBaseFilter** filter);
  // Renders every unconnected output of a filter: S_OK for all, VFW_S_PARTIAL_RENDER for some.
  HRESULT RenderOutputs(IBaseFilter* filter);
  void QueueEvent(LONG code, LONG_PTR param1, LONG_PTR param2);

  CCritSec m_Lock;
  std::vector<Entry> m_Filters;
  FILTER_STATE m_State = State_Stopped;
  IReferenceClock* m_pClock = nullptr;
  bool m_bClockSet = false;
  REFERENCE_TIME m_tStart = 0;
  REFERENCE_TIME m_tPausedStream = 0;
  bool m_bAborted = false;

  std::mutex m_EventMutex;
  std::condition_variable m_EventArrived;
  std::deque<Event> m_Events;
  HANDLE m_EventHandle;
  std::set<IBaseFilter*> m_Sinks;
  std::set<IBaseFilter*> m_Completed;
  bool m_bCompleteDefault = true;
  bool m_bFinished = false;
  LONG m_FinishCode = 0;
  OAHWND m_NotifyWindow = 0;
  LONG m_NotifyMessage = 0;
  LONG_PTR m_NotifyInstance = 0;
  LONG m_NotifyFlags = 0;
  CVideoForwarder m_Video{GetOwner(), static_cast<IFilterGraph2*>(this)};
};
