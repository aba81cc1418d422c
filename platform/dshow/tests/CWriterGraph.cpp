/*
 * Assembles filter graphs by hand, runs them, and keeps a list of the filters so that they can be
 * taken out again. Both forms of Add and AddVideoCompressor end in the same Add, which puts an
 * accepted filter into the graph and into m_Filters. Connect then joins free pins, and the two run
 * methods borrow the control and event interfaces through Control. When no graph could be made,
 * adding, connecting and running report failure.
 */
#include "CWriterGraph.h"

#include "CCompressorTable.h"

#include <chrono>
#include <thread>

namespace {

// Widens byte by byte, so ASCII names and paths come through unchanged.
std::u16string Wide(const std::string& text)
{
  return std::u16string(text.begin(), text.end());
}

template <typename T>
void Drop(T*& object)
{
  if (object)
    object->Release();
  object = nullptr;
}

} // namespace

CWriterGraph::CWriterGraph()
{
  if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                              reinterpret_cast<void**>(&m_pGraph))))
    m_pGraph = nullptr;
}

// The graph is stopped before its filters are removed, and released after them.
CWriterGraph::~CWriterGraph()
{
  IMediaControl* control = nullptr;
  if (m_pGraph && SUCCEEDED(m_pGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)))) {
    control->Stop();
    control->Release();
  }
  Clear();
  Drop(m_pGraph);
}

// The caller's reference is used up either way: released when the graph refuses the filter, kept
// in m_Filters otherwise. The pointer returned is borrowed and must not be released by the caller;
// it is good until Clear.
IBaseFilter* CWriterGraph::Add(IBaseFilter* filter, const char* name)
{
  if (!filter)
    return nullptr;
  if (!m_pGraph || FAILED(m_pGraph->AddFilter(filter, Wide(name).c_str()))) {
    filter->Release();
    return nullptr;
  }
  m_Filters.push_back(filter);
  return filter;
}

IBaseFilter* CWriterGraph::Add(REFCLSID clsid, const char* name)
{
  IBaseFilter* filter = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, reinterpret_cast<void**>(&filter))))
    return nullptr;
  return Add(filter, name);
}

IBaseFilter* CWriterGraph::AddVideoCompressor(const char* displayName)
{
  const SVideoCompressorEntry* entry = CCompressorTable::FindVideo(displayName);
  IBaseFilter* filter = nullptr;
  if (!entry || FAILED(CCompressorTable::CreateVideoCompressor(*entry, &filter)))
    return nullptr;
  return Add(filter, displayName);
}

void CWriterGraph::Clear()
{
  for (IBaseFilter*& filter : m_Filters) {
    if (m_pGraph)
      m_pGraph->RemoveFilter(filter);
    Drop(filter);
  }
  m_Filters.clear();
}

// The pin comes back with a reference that the caller releases. Connected pins are passed over, so
// after one output has been joined the next call finds the following one.
IPin* CWriterGraph::FindPin(IBaseFilter* filter, PIN_DIRECTION wanted)
{
  IEnumPins* pins = nullptr;
  IPin* found = nullptr;
  if (!filter || FAILED(filter->EnumPins(&pins)))
    return nullptr;
  IPin* pin = nullptr;
  while (!found && pins->Next(1, &pin, nullptr) == S_OK) {
    PIN_DIRECTION direction;
    IPin* partner = nullptr;
    pin->QueryDirection(&direction);
    bool free = pin->ConnectedTo(&partner) != S_OK;
    // ConnectedTo hands out a reference to the partner, which is needed here only as a sign that
    // the pin is taken.
    Drop(partner);
    if (direction == wanted && free)
      found = pin;
    else
      pin->Release();
  }
  pins->Release();
  return found;
}

HRESULT CWriterGraph::Connect(IBaseFilter* from, IBaseFilter* to, const char16_t* inputName)
{
  IPin* out = FindPin(from, PINDIR_OUTPUT);
  IPin* in = nullptr;
  // A name without a target filter falls to the other branch, where FindPin answers NULL and the
  // result is E_FAIL.
  if (inputName && to)
    to->FindPin(inputName, &in);
  else
    in = FindPin(to, PINDIR_INPUT);
  HRESULT result = out && in && m_pGraph ? m_pGraph->ConnectDirect(out, in, nullptr) : E_FAIL;
  Drop(out);
  Drop(in);
  return result;
}

HRESULT CWriterGraph::SetFile(IBaseFilter* sink, const std::string& path)
{
  IFileSinkFilter* file = nullptr;
  HRESULT result = sink ? sink->QueryInterface(IID_IFileSinkFilter, reinterpret_cast<void**>(&file)) : E_POINTER;
  if (FAILED(result))
    return result;
  result = file->SetFileName(Wide(path).c_str(), nullptr);
  file->Release();
  return result;
}

bool CWriterGraph::Control(const std::function<bool(IMediaControl*, IMediaEvent*)>& run)
{
  IMediaControl* control = nullptr;
  IMediaEvent* events = nullptr;
  // The chain stops at the first failure, so run is called only with both interfaces in hand. They
  // are released after it, whatever it answers.
  bool done = m_pGraph && SUCCEEDED(m_pGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control))) &&
              SUCCEEDED(m_pGraph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(&events))) &&
              run(control, events);
  Drop(control);
  Drop(events);
  return done;
}

bool CWriterGraph::RunToCompletion(LONG milliseconds)
{
  return Control([&](IMediaControl* control, IMediaEvent* events) {
    if (FAILED(control->Run()))
      return false;
    LONG code = 0;
    // The wait must succeed and the code must be EC_COMPLETE; an abort satisfies only the first.
    // The graph is stopped in either case.
    bool completed = events->WaitForCompletion(milliseconds, &code) == S_OK && code == EC_COMPLETE;
    control->Stop();
    return completed;
  });
}

bool CWriterGraph::RunUntilStopped(const std::function<bool()>& ready, LONG milliseconds)
{
  return Control([&](IMediaControl* control, IMediaEvent* events) {
    if (FAILED(control->Run()))
      return false;
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    bool stopped = false;
    // Readiness is asked before the time, so a condition already true succeeds even with a limit
    // of zero.
    while (!(stopped = ready()) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    control->Stop();
    LONG code = 0;
    LONG_PTR first = 0;
    LONG_PTR second = 0;
    // Empties the queue without waiting. An end or abort found there means that the stream
    // finished by itself, which undoes the success even though ready had answered true.
    while (events->GetEvent(&code, &first, &second, 0) == S_OK) {
      events->FreeEventParams(code, first, second);
      if (code == EC_COMPLETE || code == EC_ERRORABORT || code == EC_USERABORT)
        stopped = false;
    }
    return stopped;
  });
}
