/*
 * Builds a graph of filters, connects their pins, and runs, seeks and reports on the whole as one
 * unit. RenderFile adds a source, RenderOutputs hands its free outputs to Render, and Render uses
 * ConnectToNew to attach a renderer, or a splitter whose outputs go through RenderOutputs again.
 * State changes walk the filters in the order of DownstreamFirst, so that a receiver is ready
 * before its sender delivers. m_Lock guards the filters, clock and state; m_EventMutex guards the
 * event queue, sinks and completion flags, so Notify on a streaming thread never needs the graph
 * lock. Connecting, rendering and changing the clock are refused unless the graph is stopped.
 */
#include "CFilterGraph.h"

#include "CFilterMapper.h"
#include "LayerDecoders.h"
#include "CMediaType.h"
#include "CSystemClock.h"
#include "dshow_readers.h"
#include "dshow_writers.h"
#include "win_user.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>

namespace {

// Time given to every filter between the run request and its start time.
const REFERENCE_TIME kStartDelay = 100000;

// The pin is lent to the visitor and released as soon as it returns, so a visitor that keeps the
// pin must add a reference. A filter that cannot enumerate its pins counts as having none.
void ForEachPin(IBaseFilter* filter, const std::function<void(IPin*)>& visit)
{
  IEnumPins* pins = nullptr;
  if (FAILED(filter->EnumPins(&pins)) || !pins)
    return;
  IPin* pin = nullptr;
  ULONG fetched = 0;
  while (pins->Next(1, &pin, &fetched) == S_OK && fetched == 1) {
    visit(pin);
    pin->Release();
  }
  pins->Release();
}

PIN_DIRECTION DirectionOf(IPin* pin)
{
  // A pin that fails to answer counts as an input, because this preset stays.
  PIN_DIRECTION direction = PINDIR_INPUT;
  pin->QueryDirection(&direction);
  return direction;
}

// The filter a pin belongs to, without a reference.
IBaseFilter* FilterOf(IPin* pin)
{
  PIN_INFO info = {};
  if (FAILED(pin->QueryPinInfo(&info)) || !info.pFilter)
    return nullptr;
  // QueryPinInfo adds a reference to the filter. It is dropped at once, so the result stays valid
  // only while something else, such as m_Filters, holds the filter.
  info.pFilter->Release();
  return info.pFilter;
}

// Null for an unconnected pin. The filter is borrowed, as from FilterOf, which is enough for
// comparing it or using it as a key.
IBaseFilter* PartnerFilter(IPin* pin)
{
  IPin* partner = nullptr;
  if (pin->ConnectedTo(&partner) != S_OK || !partner)
    return nullptr;
  IBaseFilter* filter = FilterOf(partner);
  partner->Release();
  return filter;
}

// The result is counted and the caller releases it; null means the object lacks the interface.
// Interface and iid must name the same interface, since the cast hides a mismatch from the
// compiler.
template <class Interface>
Interface* Query(IUnknown* object, REFIID iid)
{
  Interface* result = nullptr;
  if (FAILED(object->QueryInterface(iid, reinterpret_cast<void**>(&result))))
    return nullptr;
  return result;
}

} // namespace

// A failed CreateEventA leaves a null handle, which is tolerated: each use tests it first and
// GetEventHandle reports it as E_OUTOFMEMORY.
CFilterGraph::CFilterGraph(LPUNKNOWN outer)
    : CUnknown(NAME("Filter graph"), outer), m_EventHandle(CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
}

CFilterGraph::~CFilterGraph()
{
  CAutoLock lock(&m_Lock);
  // Streaming ends before the pins are disconnected under it.
  StopFilters();
  // Connected pins hold each other's filters: the connections go first.
  for (Entry& entry : m_Filters)
    DisconnectFilter(entry.filter);
  // A filter that is the graph's clock holds itself through it until the clock is taken.
  for (Entry& entry : m_Filters) {
    entry.filter->SetSyncSource(nullptr);
    // Filters keep an uncounted pointer to their graph, so one that outlives the graph must be
    // told to forget it.
    entry.filter->JoinFilterGraph(nullptr, nullptr);
    entry.filter->Release();
  }
  if (m_pClock)
    m_pClock->Release();
  if (m_EventHandle)
    CloseHandle(m_EventHandle);
}

HRESULT CFilterGraph::Create(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  if (outer)
    return CLASS_E_NOAGGREGATION;
  CFilterGraph* graph = new CFilterGraph(nullptr);
  // The graph is held across the query. The release below then leaves it to the reference handed
  // out in object, or gives it up when the interface is unknown.
  graph->NonDelegatingAddRef();
  HRESULT result = graph->NonDelegatingQueryInterface(iid, object);
  graph->NonDelegatingRelease();
  return result;
}

STDMETHODIMP CFilterGraph::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  // IFilterGraph2 derives from IGraphBuilder, and that from IFilterGraph, so one pointer serves
  // all three. The event and IMediaFilter cases below rest on the same kind of inheritance.
  if (iid == IID_IFilterGraph || iid == IID_IGraphBuilder || iid == IID_IFilterGraph2)
    return GetInterface(static_cast<IFilterGraph2*>(this), object);
  if (iid == IID_IMediaControl)
    return GetInterface(static_cast<IMediaControl*>(this), object);
  if (iid == IID_IMediaEvent || iid == IID_IMediaEventEx)
    return GetInterface(static_cast<IMediaEventEx*>(this), object);
  if (iid == IID_IMediaEventSink)
    return GetInterface(static_cast<IMediaEventSink*>(this), object);
  if (iid == IID_IMediaSeeking)
    return GetInterface(static_cast<IMediaSeeking*>(this), object);
  // The two video interfaces come from the member m_Video, not from a base class of the graph, so
  // they need its address.
  if (iid == IID_IVideoWindow)
    return GetInterface(static_cast<IVideoWindow*>(&m_Video), object);
  if (iid == IID_IBasicVideo)
    return GetInterface(static_cast<IBasicVideo*>(&m_Video), object);
  if (iid == IID_IMediaFilter || iid == IID_IPersist)
    return GetInterface(static_cast<IMediaFilter*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

// Repeats passes over m_Filters and places a filter once all its targets are placed. With source,
// splitter and renderer added in that order, the first pass places the renderer, the second the
// splitter, the third the source. The pointers are borrowed, so callers hold m_Lock while they use
// them.
std::vector<IBaseFilter*> CFilterGraph::DownstreamFirst()
{
  std::map<IBaseFilter*, std::set<IBaseFilter*>> downstream;
  for (Entry& entry : m_Filters) {
    std::set<IBaseFilter*>& targets = downstream[entry.filter];
    ForEachPin(entry.filter, [&](IPin* pin) {
      // Only outputs are followed; counting inputs as well would turn each connection into a
      // cycle.
      if (DirectionOf(pin) == PINDIR_OUTPUT)
        if (IBaseFilter* target = PartnerFilter(pin))
          targets.insert(target);
    });
  }
  std::vector<IBaseFilter*> order;
  std::set<IBaseFilter*> placed;
  // Each round places at least one filter, or on a cycle all that remain, so the loop ends.
  while (order.size() < m_Filters.size()) {
    bool progress = false;
    for (Entry& entry : m_Filters) {
      if (placed.count(entry.filter))
        continue;
      const std::set<IBaseFilter*>& targets = downstream[entry.filter];
      // A filter without targets passes at once, since all_of holds for an empty set. A target
      // outside the graph would never be placed, so it is not waited for.
      if (std::all_of(targets.begin(), targets.end(), [&](IBaseFilter* t) { return placed.count(t) || !InGraph(t); })) {
        order.push_back(entry.filter);
        placed.insert(entry.filter);
        progress = true;
      }
    }
    // A cycle: the rest follow in the order they were added.
    if (!progress)
      for (Entry& entry : m_Filters)
        if (placed.insert(entry.filter).second)
          order.push_back(entry.filter);
  }
  return order;
}

// Compares addresses without touching the object, so the null that FilterOf gives on failure is
// simply not found.
bool CFilterGraph::InGraph(IBaseFilter* filter)
{
  return std::any_of(m_Filters.begin(), m_Filters.end(), [&](const Entry& e) { return e.filter == filter; });
}

// Keeps the names in the graph distinct, which FindFilterByName relies on. A null or empty name
// becomes "Filter", the next such filter "Filter 0001".
std::u16string CFilterGraph::UniqueName(LPCWSTR name)
{
  std::u16string base = name && *name ? std::u16string(name) : std::u16string(u"Filter");
  auto taken = [&](const std::u16string& candidate) {
    return std::any_of(m_Filters.begin(), m_Filters.end(), [&](const Entry& e) { return e.name == candidate; });
  };
  if (!taken(base))
    return base;
  for (int number = 1;; ++number) {
    // Pads to four digits: 12 gets two zeros and gives " 0012". The min keeps the unsigned
    // subtraction from wrapping for longer numbers, so 12345 gives " 12345".
    std::string suffix = " " + std::string(4 - std::min<size_t>(4, std::to_string(number).size()), '0') +
                         std::to_string(number);
    std::u16string candidate = base + std::u16string(suffix.begin(), suffix.end());
    if (!taken(candidate))
      return candidate;
  }
}

STDMETHODIMP CFilterGraph::AddFilter(IBaseFilter* filter, LPCWSTR name)
{
  if (!filter)
    return E_POINTER;
  CAutoLock lock(&m_Lock);
  if (InGraph(filter))
    return E_INVALIDARG;
  std::u16string unique = UniqueName(name);
  // Only a name the caller gave can be reported as a duplicate; a number added to the default name
  // is not.
  bool renamed = name && *name && unique != name;
  // The filter joins before it is listed, so a refusal leaves the graph unchanged.
  HRESULT result = filter->JoinFilterGraph(static_cast<IFilterGraph2*>(this), unique.c_str());
  if (FAILED(result))
    return result;
  // This is the graph's own reference, dropped by RemoveFilter or the destructor. The caller keeps
  // its own and still has to release it.
  filter->AddRef();
  m_Filters.push_back({filter, unique});
  // SetSyncSource reaches only the filters present at that time, so one added later gets the clock
  // here.
  if (m_pClock)
    filter->SetSyncSource(m_pClock);
  return renamed ? VFW_S_DUPLICATE_NAME : S_OK;
}

void CFilterGraph::DisconnectFilter(IBaseFilter* filter)
{
  ForEachPin(filter, [](IPin* pin) {
    IPin* partner = nullptr;
    if (pin->ConnectedTo(&partner) == S_OK && partner) {
      // Disconnect on a pin breaks only that pin's end, so both ends are told.
      partner->Disconnect();
      partner->Release();
    }
    pin->Disconnect();
  });
}

STDMETHODIMP CFilterGraph::RemoveFilter(IBaseFilter* filter)
{
  if (!filter)
    return E_POINTER;
  CAutoLock lock(&m_Lock);
  auto found = std::find_if(m_Filters.begin(), m_Filters.end(), [&](const Entry& e) { return e.filter == filter; });
  if (found == m_Filters.end())
    return VFW_E_NOT_FOUND;
  // Only this filter is stopped, and before its pins go, so that it does not stream through them;
  // the rest of the graph keeps its state.
  if (m_State != State_Stopped)
    filter->Stop();
  DisconnectFilter(filter);
  filter->SetSyncSource(nullptr);
  filter->JoinFilterGraph(nullptr, nullptr);
  m_Filters.erase(found);
  {
    std::lock_guard<std::mutex> events(m_EventMutex);
    // These sets hold bare pointers. An entry left behind for a removed sink could never complete,
    // and m_Completed would then not reach the size of m_Sinks.
    m_Sinks.erase(filter);
    m_Completed.erase(filter);
  }
  // This may destroy the filter, so it comes after the last use of the pointer.
  filter->Release();
  return S_OK;
}

namespace {

// Enumerates a snapshot of the graph's filters, each held while the enumerator lives.
class CEnumFilters : public TComObject<IEnumFilters, IID_IEnumFilters> {
public:
  // The position lets Clone start where the original stands. The references taken here keep
  // filters valid that leave the graph during the enumeration.
  CEnumFilters(std::vector<IBaseFilter*> filters, size_t position) : m_Filters(std::move(filters)), m_Position(position)
  {
    for (IBaseFilter* filter : m_Filters)
      filter->AddRef();
  }
  virtual ~CEnumFilters()
  {
    for (IBaseFilter* filter : m_Filters)
      filter->Release();
  }
  STDMETHODIMP Next(ULONG count, IBaseFilter** filters, ULONG* fetched) override
  {
    // The count may be left out only when one filter is asked for; with more, the caller could not
    // tell how many entries were filled.
    if (!filters || (!fetched && count != 1))
      return E_POINTER;
    ULONG got = 0;
    for (; got < count && m_Position < m_Filters.size(); ++got) {
      filters[got] = m_Filters[m_Position++];
      filters[got]->AddRef();
    }
    if (fetched)
      *fetched = got;
    // A short answer is still delivered: asking for three with two left fills two entries and
    // returns S_FALSE.
    return got == count ? S_OK : S_FALSE;
  }
  STDMETHODIMP Skip(ULONG count) override
  {
    // With three filters and position 2, skipping one lands exactly on the end and is S_OK;
    // skipping two stops at the end with S_FALSE.
    if (m_Position + count > m_Filters.size()) {
      m_Position = m_Filters.size();
      return S_FALSE;
    }
    m_Position += count;
    return S_OK;
  }
  STDMETHODIMP Reset() override
  {
    m_Position = 0;
    return S_OK;
  }
  STDMETHODIMP Clone(IEnumFilters** clone) override
  {
    if (!clone)
      return E_POINTER;
    *clone = new CEnumFilters(m_Filters, m_Position);
    return S_OK;
  }

private:
  std::vector<IBaseFilter*> m_Filters;
  size_t m_Position;
};

} // namespace

STDMETHODIMP CFilterGraph::EnumFilters(IEnumFilters** filters)
{
  if (!filters)
    return E_POINTER;
  // The snapshot holds bare pointers until the enumerator adds its references, so the lock must
  // last until it is built.
  CAutoLock lock(&m_Lock);
  std::vector<IBaseFilter*> snapshot;
  for (Entry& entry : m_Filters)
    snapshot.push_back(entry.filter);
  *filters = new CEnumFilters(std::move(snapshot), 0);
  return S_OK;
}

STDMETHODIMP CFilterGraph::FindFilterByName(LPCWSTR name, IBaseFilter** filter)
{
  if (!name || !filter)
    return E_POINTER;
  CAutoLock lock(&m_Lock);
  *filter = nullptr;
  // The match is exact, case included. UniqueName leaves at most one filter with the name, so the
  // first hit is the answer.
  for (Entry& entry : m_Filters)
    if (entry.name == name)
      return GetInterface(entry.filter, reinterpret_cast<void**>(filter));
  return VFW_E_NOT_FOUND;
}

STDMETHODIMP CFilterGraph::ConnectDirect(IPin* output, IPin* input, const AM_MEDIA_TYPE* type)
{
  if (!output || !input)
    return E_POINTER;
  CAutoLock lock(&m_Lock);
  if (m_State != State_Stopped)
    return VFW_E_NOT_STOPPED;
  if (DirectionOf(output) != PINDIR_OUTPUT || DirectionOf(input) != PINDIR_INPUT)
    return VFW_E_INVALID_DIRECTION;
  // Also catches a pin that cannot name its filter, since FilterOf then gives null.
  if (!InGraph(FilterOf(output)) || !InGraph(FilterOf(input)))
    return VFW_E_NOT_FOUND;
  // Only the output is called; it agrees on a type and brings in the input itself. A null type
  // leaves the choice to the pins.
  return output->Connect(input, type);
}

STDMETHODIMP CFilterGraph::Connect(IPin* output, IPin* input)
{
  HRESULT result = ConnectDirect(output, input, nullptr);
  // Success and the errors that no filter in between could cure go straight back. What remains,
  // such as two pins without a common type, is worth trying through another filter.
  if (SUCCEEDED(result) || result == E_POINTER || result == VFW_E_NOT_STOPPED || result == VFW_E_ALREADY_CONNECTED ||
      result == VFW_E_INVALID_DIRECTION || result == VFW_E_NOT_FOUND)
    return result;
  // When the search fails as well, the caller gets the error of the direct attempt rather than
  // that of the search.
  return SUCCEEDED(ConnectThroughRegisteredFilter(output, input)) ? S_OK : result;
}

// Tries candidates in turn until one accepts the output and is accepted by the input. It uses
// ConnectDirect and not Connect, so at most one filter is put between and the search does not
// recurse.
HRESULT CFilterGraph::ConnectThroughRegisteredFilter(IPin* output, IPin* input)
{
  std::vector<CRegisteredFilter> candidates;
  CFilterMapper::ListFilters(CLSID_LegacyAmFilterCategory, candidates);
  // The stable sort keeps candidates of equal merit in the order they were listed.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const CRegisteredFilter& a, const CRegisteredFilter& b) { return a.merit > b.merit; });
  // The layer's own converter and decoders come first.
  std::vector<CRegisteredFilter> layer;
  ListLayerIntermediates(layer);
  // Inserted after the sort, so these lead whatever their merit is, though the merit test in the
  // loop still applies to them.
  candidates.insert(candidates.begin(), layer.begin(), layer.end());
  for (const CRegisteredFilter& candidate : candidates) {
    // Filters of this merit or lower are registered as not to be used for automatic connection.
    if (candidate.merit <= MERIT_DO_NOT_USE)
      continue;
    IBaseFilter* middle = nullptr;
    if (FAILED(CoCreateInstance(candidate.clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                reinterpret_cast<void**>(&middle))))
      continue;
    std::u16string name(candidate.name.begin(), candidate.name.end());
    bool connected = false;
    if (SUCCEEDED(AddFilter(middle, name.c_str()))) {
      ForEachPin(middle, [&](IPin* in) {
        // Once a path is found the remaining pins are passed over; a pin that is no input or
        // refuses the output is skipped.
        if (connected || DirectionOf(in) != PINDIR_INPUT || FAILED(ConnectDirect(output, in, nullptr)))
          return;
        // The outputs are tried only after the input is connected, because many filters can offer
        // output types only once they know their input type.
        ForEachPin(middle, [&](IPin* out) {
          if (!connected && DirectionOf(out) == PINDIR_OUTPUT && SUCCEEDED(ConnectDirect(out, input, nullptr)))
            connected = true;
        });
        if (!connected) {
          // Both ends are freed, otherwise the output would count as connected when the next pin
          // or candidate is tried.
          output->Disconnect();
          in->Disconnect();
        }
      });
      if (!connected)
        RemoveFilter(middle);
    }
    // Drops the reference from CoCreateInstance. A filter that connected lives on through the
    // graph's reference; a rejected one has already lost that.
    middle->Release();
    if (connected)
      return S_OK;
  }
  return VFW_E_CANNOT_CONNECT;
}

STDMETHODIMP CFilterGraph::Reconnect(IPin* pin)
{
  return ReconnectEx(pin, nullptr);
}

STDMETHODIMP CFilterGraph::ReconnectEx(IPin* pin, const AM_MEDIA_TYPE* type)
{
  if (!pin)
    return E_POINTER;
  CAutoLock lock(&m_Lock);
  if (m_State != State_Stopped)
    return VFW_E_NOT_STOPPED;
  IPin* partner = nullptr;
  if (pin->ConnectedTo(&partner) != S_OK || !partner)
    return VFW_E_NOT_CONNECTED;
  // The caller may pass either end, but only an output can start a connection.
  IPin* output = DirectionOf(pin) == PINDIR_OUTPUT ? pin : partner;
  IPin* input = output == pin ? partner : pin;
  AM_MEDIA_TYPE current = {};
  // The current type has to be read before the pins are disconnected, as it is lost with the
  // connection. When the caller gives a type, current stays zeroed and freeing it below does
  // nothing.
  HRESULT result = type ? S_OK : pin->ConnectionMediaType(&current);
  if (SUCCEEDED(result)) {
    output->Disconnect();
    input->Disconnect();
    // If this fails, the pins stay disconnected; the old connection is not restored.
    result = output->Connect(input, type ? type : &current);
  }
  FreeMediaType(current);
  partner->Release();
  return result;
}

STDMETHODIMP CFilterGraph::Disconnect(IPin* pin)
{
  if (!pin)
    return E_POINTER;
  CAutoLock lock(&m_Lock);
  if (m_State != State_Stopped)
    return VFW_E_NOT_STOPPED;
  // Frees this end only; the caller disconnects the partner with a call of its own.
  return pin->Disconnect();
}

HRESULT CFilterGraph::ConnectToNew(IPin* output, REFCLSID clsid, IBaseFilter** filter)
{
  *filter = nullptr;
  IBaseFilter* added = nullptr;
  HRESULT result = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                    reinterpret_cast<void**>(&added));
  if (FAILED(result))
    return result;
  result = AddFilter(added, nullptr);
  IPin* input = nullptr;
  // The pin is looked up by its identifier, so any class passed in must have an input with exactly
  // this one.
  if (SUCCEEDED(result))
    result = added->FindPin(u"Input", &input);
  if (SUCCEEDED(result))
    result = Connect(output, input);
  if (input)
    input->Release();
  if (FAILED(result)) {
    // AddFilter itself may be what failed, and then there is nothing to remove.
    if (InGraph(added))
      RemoveFilter(added);
    added->Release();
    return result;
  }
  *filter = added;
  return S_OK;
}

HRESULT CFilterGraph::RenderOutputs(IBaseFilter* filter)
{
  int rendered = 0;
  int failed = 0;
  ForEachPin(filter, [&](IPin* pin) {
    IPin* partner = nullptr;
    // Outputs already connected are left alone and count neither way. ConnectedTo hands out a
    // reference, which has to be released here.
    if (DirectionOf(pin) != PINDIR_OUTPUT || pin->ConnectedTo(&partner) == S_OK) {
      if (partner)
        partner->Release();
      return;
    }
    // A partly rendered output counts as rendered and as failed.
    HRESULT result = Render(pin);
    rendered += SUCCEEDED(result);
    failed += result != S_OK;
  });
  // Also the result for a filter that has no free output at all. With two outputs of which one
  // fails, rendered and failed are both 1 and the result is VFW_S_PARTIAL_RENDER.
  if (rendered == 0)
    return VFW_E_CANNOT_RENDER;
  return failed == 0 ? S_OK : VFW_S_PARTIAL_RENDER;
}

STDMETHODIMP CFilterGraph::Render(IPin* output)
{
  if (!output)
    return E_POINTER;
  CAutoLock lock(&m_Lock);
  if (m_State != State_Stopped)
    return VFW_E_NOT_STOPPED;
  IEnumMediaTypes* types = nullptr;
  AM_MEDIA_TYPE* type = nullptr;
  // The first type the pin offers alone decides the route; further types are not looked at.
  if (FAILED(output->EnumMediaTypes(&types)) || types->Next(1, &type, nullptr) != S_OK) {
    if (types)
      types->Release();
    return VFW_E_CANNOT_RENDER;
  }
  types->Release();
  // The two identifiers are copied out because the type block is freed before they are used.
  GUID major = type->majortype;
  GUID subtype = type->subtype;
  DeleteMediaType(type);
  if (major == MEDIATYPE_Audio || major == MEDIATYPE_Video) {
    IBaseFilter* renderer = nullptr;
    // ConnectToNew goes through Connect, so a compressed stream can still reach its renderer by
    // way of a decoder.
    HRESULT result = ConnectToNew(output, major == MEDIATYPE_Audio ? CLSID_DSoundRender : CLSID_VideoRenderer, &renderer);
    if (renderer)
      renderer->Release();
    return SUCCEEDED(result) ? S_OK : VFW_E_CANNOT_RENDER;
  }
  if (major != MEDIATYPE_Stream)
    return VFW_E_CANNOT_RENDER;
  // The MPEG-1 splitter reads every container that has no splitter of its own.
  static const std::pair<const GUID*, const GUID*> kSplitters[] = {
    {&MEDIASUBTYPE_Avi, &CLSID_AviSplitter},
    {&MEDIASUBTYPE_WAVE, &CLSID_WAVEParser},
    {&MEDIASUBTYPE_MPEG2_PROGRAM, &CLSID_MMSPLITTER},
    {&MEDIASUBTYPE_QTMovie, &CLSID_QuickTimeParser},
  };
  const GUID* splitterClass = &CLSID_MPEG1Splitter;
  for (const auto& [container, splitter] : kSplitters)
    if (subtype == *container)
      splitterClass = splitter;
  IBaseFilter* splitter = nullptr;
  HRESULT result = ConnectToNew(output, *splitterClass, &splitter);
  if (FAILED(result))
    return VFW_E_CANNOT_RENDER;
  // The splitter's outputs come back to Render one by one; a sound or video stream ends there at a
  // renderer.
  result = RenderOutputs(splitter);
  // Reached when none of the splitter's outputs could be rendered. A partial success keeps the
  // splitter and passes VFW_S_PARTIAL_RENDER on.
  if (FAILED(result)) {
    output->Disconnect();
    RemoveFilter(splitter);
  }
  splitter->Release();
  return result;
}

STDMETHODIMP CFilterGraph::RenderFile(LPCWSTR file, LPCWSTR)
{
  if (!file)
    return E_POINTER;
  CAutoLock lock(&m_Lock);
  IBaseFilter* source = nullptr;
  // The path serves as the filter's name too, so FindFilterByName can find the source by it. The
  // play list argument is ignored.
  HRESULT result = AddSourceFilter(file, file, &source);
  if (FAILED(result))
    return result;
  result = RenderOutputs(source);
  // The source is taken out only when nothing was rendered; a partly rendered file stays in the
  // graph.
  if (FAILED(result))
    RemoveFilter(source);
  source->Release();
  return result;
}

STDMETHODIMP CFilterGraph::AddSourceFilter(LPCWSTR fileName, LPCWSTR filterName, IBaseFilter** filter)
{
  if (!fileName || !filter)
    return E_POINTER;
  *filter = nullptr;
  std::u16string name(fileName);
  // Windows Media files have a reader of their own; every other file goes through the file
  // source to a splitter.
  size_t dot = name.rfind(u'.');
  // "clip.WMV" gives "WMV", lowered to "wmv" below. A name without a dot gives an empty extension
  // and so the ordinary file source.
  std::u16string extension = dot == std::u16string::npos ? u"" : name.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; });
  bool windowsMedia = extension == u"asf" || extension == u"wmv" || extension == u"wma";
  IBaseFilter* source = nullptr;
  HRESULT result = CoCreateInstance(windowsMedia ? CLSID_WMAsfReader : CLSID_AsyncReader, nullptr,
                                    CLSCTX_INPROC_SERVER, IID_IBaseFilter, reinterpret_cast<void**>(&source));
  if (FAILED(result))
    return result;
  IFileSourceFilter* loader = Query<IFileSourceFilter>(source, IID_IFileSourceFilter);
  // The file is loaded before the filter is added, so one that cannot be opened never enters the
  // graph.
  result = loader ? loader->Load(fileName, nullptr) : E_NOINTERFACE;
  if (loader)
    loader->Release();
  if (SUCCEEDED(result))
    result = AddFilter(source, filterName ? filterName : fileName);
  if (FAILED(result)) {
    source->Release();
    return result;
  }
  *filter = source;
  // The caller owns the creation reference, separate from the one the graph holds.
  return S_OK;
}

STDMETHODIMP CFilterGraph::SetLogFile(DWORD_PTR)
{
  return E_NOTIMPL;
}

STDMETHODIMP CFilterGraph::Abort()
{
  m_bAborted = true;
  return S_OK;
}

STDMETHODIMP CFilterGraph::ShouldOperationContinue()
{
  // Meant for filters to ask during long work: S_FALSE tells them to give up.
  return m_bAborted ? S_FALSE : S_OK;
}

STDMETHODIMP CFilterGraph::AddSourceFilterForMoniker(IMoniker*, IBindCtx*, LPCWSTR, IBaseFilter**)
{
  return E_NOTIMPL;
}

STDMETHODIMP CFilterGraph::RenderEx(IPin*, DWORD, DWORD*)
{
  return E_NOTIMPL;
}

STDMETHODIMP CFilterGraph::SetDefaultSyncSource()
{
  CAutoLock lock(&m_Lock);
  IReferenceClock* clock = nullptr;
  // Going downstream first lets a renderer that offers a clock win over filters further up.
  for (IBaseFilter* filter : DownstreamFirst())
    if ((clock = Query<IReferenceClock>(filter, IID_IReferenceClock)))
      break;
  // No filter offers a clock, so the system clock is used.
  if (!clock)
    CSystemClock::Create(nullptr, IID_IReferenceClock, reinterpret_cast<void**>(&clock));
  HRESULT result = SetSyncSource(clock);
  if (clock)
    clock->Release();
  return result;
}

// m_bClockSet is also true after SetSyncSource(nullptr), so an application that chose to run
// without a clock is not given one at the next start.
HRESULT CFilterGraph::ChooseDefaultClock()
{
  return m_bClockSet ? S_OK : SetDefaultSyncSource();
}

STDMETHODIMP CFilterGraph::SetSyncSource(IReferenceClock* clock)
{
  CAutoLock lock(&m_Lock);
  if (m_State != State_Stopped)
    return VFW_E_NOT_STOPPED;
  // The new clock is referenced before the old one is released; otherwise setting the same clock
  // again could destroy it.
  if (clock)
    clock->AddRef();
  if (m_pClock)
    m_pClock->Release();
  m_pClock = clock;
  m_bClockSet = true;
  for (Entry& entry : m_Filters)
    entry.filter->SetSyncSource(clock);
  return S_OK;
}

STDMETHODIMP CFilterGraph::GetSyncSource(IReferenceClock** clock)
{
  if (!clock)
    return E_POINTER;
  CAutoLock lock(&m_Lock);
  *clock = m_pClock;
  // Without a clock the caller gets null and S_OK.
  if (m_pClock)
    m_pClock->AddRef();
  return S_OK;
}

// Finds the filters whose completion Notify waits for and clears what the last run left. Called on
// leaving the stopped state, so resuming from a pause keeps the sinks that have already completed.
void CFilterGraph::CollectSinks()
{
  // Gathered in a local set so that no filter is called with m_EventMutex held, since a filter
  // could answer by calling Notify, which takes it.
  std::set<IBaseFilter*> sinks;
  for (Entry& entry : m_Filters) {
    bool connectedInput = false, connectedOutput = false;
    ForEachPin(entry.filter, [&](IPin* pin) {
      IPin* partner = nullptr;
      if (pin->ConnectedTo(&partner) == S_OK && partner) {
        (DirectionOf(pin) == PINDIR_INPUT ? connectedInput : connectedOutput) = true;
        partner->Release();
      }
    });
    // Filters with no connected pin are left out: they receive nothing, would never report
    // completion and would hold back EC_COMPLETE.
    if (connectedInput && !connectedOutput)
      sinks.insert(entry.filter);
  }
  std::lock_guard<std::mutex> events(m_EventMutex);
  m_Sinks = std::move(sinks);
  m_Completed.clear();
  m_bFinished = false;
}

HRESULT CFilterGraph::PauseFilters()
{
  for (IBaseFilter* filter : DownstreamFirst()) {
    // S_FALSE, meaning the change is still under way, counts as success. On failure all filters
    // are stopped, including those not yet reached.
    HRESULT result = filter->Pause();
    if (FAILED(result)) {
      StopFilters();
      m_State = State_Stopped;
      return result;
    }
  }
  return S_OK;
}

// Leaves m_State to the callers, and one filter's failure does not keep the others from being
// stopped.
void CFilterGraph::StopFilters()
{
  for (IBaseFilter* filter : DownstreamFirst())
    filter->Stop();
}

STDMETHODIMP CFilterGraph::Run()
{
  CAutoLock lock(&m_Lock);
  if (m_State == State_Running)
    return S_OK;
  REFERENCE_TIME start = 0;
  if (m_State == State_Stopped) {
    ChooseDefaultClock();
    m_tPausedStream = 0;
  }
  // Filters take stream time as clock time minus start. In units of 100 ns, with the clock at
  // 500000000 and 30000000 (3 s) played before the pause, start is 470100000, so after the 10 ms
  // delay stream time continues at exactly 30000000. Without a clock start stays 0.
  if (m_pClock && SUCCEEDED(m_pClock->GetTime(&start)))
    start += kStartDelay - m_tPausedStream;
  return Run(start);
}

STDMETHODIMP CFilterGraph::Run(REFERENCE_TIME start)
{
  // Run() calls this while holding m_Lock, so the lock has to be one that its owning thread can
  // take again.
  CAutoLock lock(&m_Lock);
  // Filters go from stopped to running by way of paused, which prepares them and gets data moving
  // before the start time.
  if (m_State == State_Stopped) {
    CollectSinks();
    HRESULT result = PauseFilters();
    if (FAILED(result))
      return result;
  }
  // Kept so that Pause can work out how much of the stream has played.
  m_tStart = start;
  for (IBaseFilter* filter : DownstreamFirst()) {
    HRESULT result = filter->Run(start);
    if (FAILED(result)) {
      StopFilters();
      m_State = State_Stopped;
      return result;
    }
  }
  m_State = State_Running;
  return S_OK;
}

STDMETHODIMP CFilterGraph::Pause()
{
  CAutoLock lock(&m_Lock);
  if (m_State == State_Paused)
    return S_OK;
  if (m_State == State_Stopped) {
    ChooseDefaultClock();
    CollectSinks();
    m_tPausedStream = 0;
    HRESULT result = PauseFilters();
    if (FAILED(result))
      return result;
  } else {
    REFERENCE_TIME now = 0;
    // The stream time reached, which Run subtracts when resuming: a start of 470100000 and a clock
    // at 520100000 give 50000000, that is 5 s.
    if (m_pClock && SUCCEEDED(m_pClock->GetTime(&now)))
      m_tPausedStream = now - m_tStart;
    for (IBaseFilter* filter : DownstreamFirst())
      filter->Pause();
  }
  m_State = State_Paused;
  return S_OK;
}

STDMETHODIMP CFilterGraph::Stop()
{
  CAutoLock lock(&m_Lock);
  StopFilters();
  m_State = State_Stopped;
  // The next run starts at stream time zero.
  m_tPausedStream = 0;
  return S_OK;
}

STDMETHODIMP CFilterGraph::StopWhenReady()
{
  return Stop();
}

STDMETHODIMP CFilterGraph::GetState(LONG milliseconds, OAFilterState* state)
{
  if (!state)
    return E_POINTER;
  FILTER_STATE filterState;
  // A wait of -1 converts to the largest DWORD, which is INFINITE, so an endless wait keeps its
  // meaning.
  HRESULT result = GetState(DWORD(milliseconds), &filterState);
  *state = filterState;
  return result;
}

STDMETHODIMP CFilterGraph::GetState(DWORD milliseconds, FILTER_STATE* state)
{
  if (!state)
    return E_POINTER;
  CAutoLock lock(&m_Lock);
  HRESULT result = S_OK;
  for (Entry& entry : m_Filters) {
    FILTER_STATE filterState;
    // The timeout applies to each filter in turn, so the waits can add up: three filters at 100 ms
    // may take 300 ms, with m_Lock held throughout.
    HRESULT answered = entry.filter->GetState(milliseconds, &filterState);
    // A filter still changing state or failing decides the result, the last such filter if there
    // are several. The state reported is the graph's own.
    if (answered == VFW_S_STATE_INTERMEDIATE || FAILED(answered))
      result = answered;
  }
  *state = m_State;
  return result;
}

STDMETHODIMP CFilterGraph::GetClassID(CLSID* clsid)
{
  if (!clsid)
    return E_POINTER;
  *clsid = CLSID_FilterGraph;
  return S_OK;
}

// Stores the event, wakes the waiters and then posts to the window. The window data is copied
// under the mutex so that the message goes out after it is released.
void CFilterGraph::QueueEvent(LONG code, LONG_PTR param1, LONG_PTR param2)
{
  OAHWND window = 0;
  LONG message = 0;
  LONG_PTR instance = 0;
  {
    std::lock_guard<std::mutex> events(m_EventMutex);
    // The event is dropped whole: it is not queued, and it does not mark the run as finished
    // either.
    if (m_NotifyFlags & AM_MEDIAEVENT_NONOTIFY)
      return;
    m_Events.push_back({code, param1, param2});
    if (m_EventHandle)
      SetEvent(m_EventHandle);
    // These three codes end a run. The flag outlasts the queued event, so WaitForCompletion works
    // even if GetEvent has already taken it.
    if (code == EC_COMPLETE || code == EC_ERRORABORT || code == EC_USERABORT) {
      m_bFinished = true;
      m_FinishCode = code;
    }
    // GetEvent and WaitForCompletion wait here for different conditions, so waking just one thread
    // could wake the wrong one.
    m_EventArrived.notify_all();
    window = m_NotifyWindow;
    message = m_NotifyMessage;
    instance = m_NotifyInstance;
  }
  if (window)
    PostMessage(reinterpret_cast<HWND>(window), UINT(message), 0, instance);
}

STDMETHODIMP CFilterGraph::Notify(LONG code, LONG_PTR param1, LONG_PTR param2)
{
  if (code == EC_COMPLETE) {
    // The mutex must be released before QueueEvent, which takes it again; a std::mutex cannot be
    // locked twice by one thread.
    std::lock_guard<std::mutex> events(m_EventMutex);
    // A run that was aborted does not complete afterwards.
    if (m_bFinished && m_FinishCode != EC_COMPLETE)
      return S_OK;
    if (m_bCompleteDefault) {
      // Only the last of the connected sinks to finish completes the graph.
      auto* sink = reinterpret_cast<IBaseFilter*>(param2);
      // With two sinks, the first completion makes the count 1 of 2 and is swallowed, a repeat
      // from the same sink fails to insert, and the second sink's brings it to 2 and goes on. A
      // sender that is no connected sink is ignored.
      if (!m_Sinks.count(sink) || !m_Completed.insert(sink).second || m_Completed.size() < m_Sinks.size())
        return S_OK;
      // The one event for the whole graph no longer names the sink that happened to finish last.
      param1 = S_OK;
      param2 = 0;
    }
  }
  QueueEvent(code, param1, param2);
  return S_OK;
}

STDMETHODIMP CFilterGraph::GetEventHandle(OAEVENT* event)
{
  if (!event)
    return E_POINTER;
  *event = reinterpret_cast<OAEVENT>(m_EventHandle);
  // The handle still belongs to the graph, which closes it in the destructor, so the caller must
  // not.
  return m_EventHandle ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CFilterGraph::GetEvent(LONG* code, LONG_PTR* param1, LONG_PTR* param2, LONG milliseconds)
{
  if (!code || !param1 || !param2)
    return E_POINTER;
  std::unique_lock<std::mutex> events(m_EventMutex);
  auto arrived = [this] { return !m_Events.empty(); };
  // A negative time waits without limit; zero takes an event already waiting or returns E_ABORT at
  // once.
  if (milliseconds < 0)
    m_EventArrived.wait(events, arrived);
  else if (!m_EventArrived.wait_for(events, std::chrono::milliseconds(milliseconds), arrived))
    return E_ABORT;
  Event event = m_Events.front();
  m_Events.pop_front();
  // Reset only when the last event is taken, and under the mutex that also covers SetEvent, so the
  // signal for an event arriving now is not lost.
  if (m_Events.empty() && m_EventHandle)
    ResetEvent(m_EventHandle);
  *code = event.code;
  *param1 = event.param1;
  *param2 = event.param2;
  return S_OK;
}

STDMETHODIMP CFilterGraph::WaitForCompletion(LONG milliseconds, LONG* code)
{
  if (!code)
    return E_POINTER;
  *code = 0;
  {
    // The graph lock is held only for this check. Keeping it during the wait would block Stop and
    // Pause on other threads.
    CAutoLock lock(&m_Lock);
    if (m_State != State_Running)
      return VFW_E_WRONG_STATE;
  }
  std::unique_lock<std::mutex> events(m_EventMutex);
  // Once set, the flag stays until CollectSinks clears it at the next start, so a call after the
  // end returns at once.
  auto finished = [this] { return m_bFinished; };
  if (milliseconds < 0)
    m_EventArrived.wait(events, finished);
  else if (!m_EventArrived.wait_for(events, std::chrono::milliseconds(milliseconds), finished))
    return E_ABORT;
  *code = m_FinishCode;
  return S_OK;
}

STDMETHODIMP CFilterGraph::CancelDefaultHandling(LONG code)
{
  if (code != EC_COMPLETE)
    return S_FALSE;
  std::lock_guard<std::mutex> events(m_EventMutex);
  // From here on, each filter's EC_COMPLETE is queued with its own parameters, except after an
  // abort.
  m_bCompleteDefault = false;
  return S_OK;
}

STDMETHODIMP CFilterGraph::RestoreDefaultHandling(LONG code)
{
  if (code != EC_COMPLETE)
    return S_FALSE;
  std::lock_guard<std::mutex> events(m_EventMutex);
  m_bCompleteDefault = true;
  return S_OK;
}

STDMETHODIMP CFilterGraph::FreeEventParams(LONG, LONG_PTR, LONG_PTR)
{
  return S_OK;
}

STDMETHODIMP CFilterGraph::SetNotifyWindow(OAHWND window, LONG message, LONG_PTR instanceData)
{
  bool pending;
  {
    std::lock_guard<std::mutex> events(m_EventMutex);
    m_NotifyWindow = window;
    m_NotifyMessage = message;
    m_NotifyInstance = instanceData;
    // One message is posted however many events wait, so the window has to read until the queue is
    // empty.
    pending = !m_Events.empty();
  }
  // Events queued before the window was named still get their message.
  if (window && pending)
    PostMessage(reinterpret_cast<HWND>(window), UINT(message), 0, instanceData);
  return S_OK;
}

STDMETHODIMP CFilterGraph::SetNotifyFlags(LONG flags)
{
  if (flags != 0 && flags != AM_MEDIAEVENT_NONOTIFY)
    return E_INVALIDARG;
  std::lock_guard<std::mutex> events(m_EventMutex);
  m_NotifyFlags = flags;
  // Turning events off also discards those waiting and resets the handle, so that it does not
  // signal an empty queue.
  if (flags & AM_MEDIAEVENT_NONOTIFY) {
    m_Events.clear();
    if (m_EventHandle)
      ResetEvent(m_EventHandle);
  }
  return S_OK;
}

STDMETHODIMP CFilterGraph::GetNotifyFlags(LONG* flags)
{
  if (!flags)
    return E_POINTER;
  std::lock_guard<std::mutex> events(m_EventMutex);
  *flags = m_NotifyFlags;
  return S_OK;
}

// Picks the first filter that has the interface, whether or not it will support the call made on
// it. The reference handed out keeps the filter alive after the lock is released; WithSeeker drops
// it.
IMediaSeeking* CFilterGraph::FindSeeker()
{
  CAutoLock lock(&m_Lock);
  for (IBaseFilter* filter : DownstreamFirst())
    if (IMediaSeeking* seeker = Query<IMediaSeeking>(filter, IID_IMediaSeeking))
      return seeker;
  return nullptr;
}

namespace {

// Runs a seeking call on a seeker and lets it go; E_NOTIMPL without one.
template <class Call>
HRESULT WithSeeker(IMediaSeeking* seeker, Call call)
{
  if (!seeker)
    return E_NOTIMPL;
  // Runs without m_Lock, so a seek that takes long does not block the graph's other methods.
  HRESULT result = call(seeker);
  seeker->Release();
  return result;
}

} // namespace

STDMETHODIMP CFilterGraph::GetCapabilities(DWORD* capabilities)
{
  if (!capabilities)
    return E_POINTER;
  return WithSeeker(FindSeeker(), [&](IMediaSeeking* s) { return s->GetCapabilities(capabilities); });
}

STDMETHODIMP CFilterGraph::CheckCapabilities(DWORD* capabilities)
{
  if (!capabilities)
    return E_POINTER;
  return WithSeeker(FindSeeker(), [&](IMediaSeeking* s) { return s->CheckCapabilities(capabilities); });
}

STDMETHODIMP CFilterGraph::IsFormatSupported(const GUID* format)
{
  if (!format)
    return E_POINTER;
  return WithSeeker(FindSeeker(), [&](IMediaSeeking* s) { return s->IsFormatSupported(format); });
}

STDMETHODIMP CFilterGraph::QueryPreferredFormat(GUID* format)
{
  if (!format)
    return E_POINTER;
  return WithSeeker(FindSeeker(), [&](IMediaSeeking* s) { return s->QueryPreferredFormat(format); });
}

STDMETHODIMP CFilterGraph::GetTimeFormat(GUID* format)
{
  if (!format)
    return E_POINTER;
  return WithSeeker(FindSeeker(), [&](IMediaSeeking* s) { return s->GetTimeFormat(format); });
}

STDMETHODIMP CFilterGraph::IsUsingTimeFormat(const GUID* format)
{
  if (!format)
    return E_POINTER;
  return WithSeeker(FindSeeker(), [&](IMediaSeeking* s) { return s->IsUsingTimeFormat(format); });
}

STDMETHODIMP CFilterGraph::SetTimeFormat(const GUID* format)
{
  if (!format)
    return E_POINTER;
  return WithSeeker(FindSeeker(), [&](IMediaSeeking* s) { return s->SetTimeFormat(format); });
}

STDMETHODIMP CFilterGraph::GetDuration(LONGLONG* duration)
{
  if (!duration)
    return E_POINTER;
  return WithSeeker(FindSeeker(), [&](IMediaSeeking* s) { return s->GetDuration(duration); });
}

STDMETHODIMP CFilterGraph::GetStopPosition(LONGLONG* stop)
{
  if (!stop)
    return E_POINTER;
  return WithSeeker(FindSeeker(), [&](IMediaSeeking* s) { return s->GetStopPosition(stop); });
}

STDMETHODIMP CFilterGraph::GetCurrentPosition(LONGLONG* current)
{
  if (!current)
    return E_POINTER;
  return WithSeeker(FindSeeker(), [&](IMediaSeeking* s) { return s->GetCurrentPosition(current); });
}

STDMETHODIMP CFilterGraph::ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                                             const GUID* sourceFormat)
{
  if (!target)
    return E_POINTER;
  return WithSeeker(FindSeeker(),
                    [&](IMediaSeeking* s) { return s->ConvertTimeFormat(target, targetFormat, source, sourceFormat); });
}

STDMETHODIMP CFilterGraph::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags)
{
  // Pointers are passed on unchecked, unlike in most seeking methods here, because the flags can
  // leave a position unused; the seeker judges them.
  return WithSeeker(FindSeeker(), [&](IMediaSeeking* s) { return s->SetPositions(current, currentFlags, stop, stopFlags); });
}

STDMETHODIMP CFilterGraph::GetPositions(LONGLONG* current, LONGLONG* stop)
{
  return WithSeeker(FindSeeker(), [&](IMediaSeeking* s) { return s->GetPositions(current, stop); });
}

STDMETHODIMP CFilterGraph::GetAvailable(LONGLONG* earliest, LONGLONG* latest)
{
  return WithSeeker(FindSeeker(), [&](IMediaSeeking* s) { return s->GetAvailable(earliest, latest); });
}

STDMETHODIMP CFilterGraph::SetRate(double rate)
{
  return WithSeeker(FindSeeker(), [&](IMediaSeeking* s) { return s->SetRate(rate); });
}

STDMETHODIMP CFilterGraph::GetRate(double* rate)
{
  if (!rate)
    return E_POINTER;
  return WithSeeker(FindSeeker(), [&](IMediaSeeking* s) { return s->GetRate(rate); });
}

STDMETHODIMP CFilterGraph::GetPreroll(LONGLONG* preroll)
{
  if (!preroll)
    return E_POINTER;
  return WithSeeker(FindSeeker(), [&](IMediaSeeking* s) { return s->GetPreroll(preroll); });
}
