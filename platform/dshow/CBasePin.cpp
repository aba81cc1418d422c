/*
 * Connects pins, settles the media type and allocator between them, and passes samples downstream.
 * Connect on one pin goes through AgreeMediaType and TryMediaTypes to AttemptConnection, which
 * calls ReceiveConnection on the other; both sides run CheckConnect, CheckMediaType, SetMediaType
 * and CompleteConnect in that order, and BreakConnect undoes a failed attempt. An output pin finds
 * the other side's IMemInputPin in CheckConnect and chooses the allocator in CompleteConnect, so
 * buffers and Deliver work only after that. An input pin gates incoming samples with
 * CheckStreaming. CEnumMediaTypes lists the types that GetMediaType proposes.
 */
#include "CBasePin.h"

#include "CMemAllocator.h"

#include <cstring>

CBasePin::CBasePin(const TCHAR* objectName, CBaseFilter* filter, CCritSec* lock, HRESULT*, LPCWSTR name,
                   PIN_DIRECTION direction)
    : CUnknown(objectName, nullptr), m_Name(name ? name : u""), m_dir(direction), m_pLock(lock), m_pFilter(filter)
{
}

CBasePin::~CBasePin()
{
  if (m_Connected)
    m_Connected->Release();
}

STDMETHODIMP CBasePin::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IPin)
    return GetInterface(static_cast<IPin*>(this), object);
  if (iid == IID_IQualityControl)
    return GetInterface(static_cast<IQualityControl*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP_(ULONG) CBasePin::NonDelegatingAddRef()
{
  // The count belongs to the filter, so holding a pin keeps the whole filter alive, and the pin is
  // not destroyed by its own count.
  return m_pFilter->AddRef();
}

STDMETHODIMP_(ULONG) CBasePin::NonDelegatingRelease()
{
  return m_pFilter->Release();
}

STDMETHODIMP CBasePin::Connect(IPin* receivePin, const AM_MEDIA_TYPE* type)
{
  if (!receivePin)
    return E_POINTER;
  CAutoLock lock(m_pLock);
  if (m_Connected)
    return VFW_E_ALREADY_CONNECTED;
  if (!IsStopped())
    return VFW_E_NOT_STOPPED;
  if (!type)
    return AgreeMediaType(receivePin, nullptr);
  CMediaType wanted(*type);
  return AgreeMediaType(receivePin, &wanted);
}

HRESULT CBasePin::AgreeMediaType(IPin* receivePin, const CMediaType* type)
{
  // A complete type leaves nothing to negotiate, so it gets a single attempt and its result is
  // returned as it is. A missing or partial type goes through the two lists below.
  if (type && !type->IsPartiallySpecified())
    return AttemptConnection(receivePin, type);
  HRESULT failure = VFW_E_NO_ACCEPTABLE_TYPES;
  // With m_bTryMyTypesFirst at 0, pass 0 asks the receiving pin and pass 1 this pin; at 1 the
  // order is reversed.
  for (int pass = 0; pass < 2; ++pass) {
    IEnumMediaTypes* types = nullptr;
    // The receiving pin's types come first unless this pin prefers its own.
    HRESULT result = pass == int(m_bTryMyTypesFirst) ? receivePin->EnumMediaTypes(&types) : EnumMediaTypes(&types);
    if (SUCCEEDED(result) && types) {
      result = TryMediaTypes(receivePin, type, types);
      types->Release();
      if (SUCCEEDED(result))
        return S_OK;
      // A particular refusal tells more than "no acceptable types".
      if (result != E_FAIL && result != E_INVALIDARG && result != VFW_E_TYPE_NOT_ACCEPTED)
        failure = result;
    }
  }
  return failure;
}

HRESULT CBasePin::TryMediaTypes(IPin* receivePin, const CMediaType* type, IEnumMediaTypes* types)
{
  // The enumerator may come from another pin, so it is brought to its first type before the walk.
  types->Reset();
  HRESULT failure = S_OK;
  AM_MEDIA_TYPE* offered = nullptr;
  ULONG fetched = 0;
  while (types->Next(1, &offered, &fetched) == S_OK && fetched == 1) {
    CMediaType candidate(*offered);
    // Freed before the filter test below, so that skipped types are released as well as tried
    // ones.
    DeleteMediaType(offered);
    if (type && !candidate.MatchesPartial(type))
      continue;
    HRESULT result = AttemptConnection(receivePin, &candidate);
    if (SUCCEEDED(result))
      return S_OK;
    // The first failure is kept, except that a plain type refusal gives way to a later, more
    // specific one. For VFW_E_TYPE_NOT_ACCEPTED, VFW_E_NO_ALLOCATOR and E_NOINTERFACE in turn,
    // VFW_E_NO_ALLOCATOR is reported. S_OK means that nothing has been tried yet.
    if (failure == S_OK || (failure == VFW_E_TYPE_NOT_ACCEPTED && result != VFW_E_TYPE_NOT_ACCEPTED))
      failure = result;
  }
  return failure == S_OK ? VFW_E_NO_ACCEPTABLE_TYPES : failure;
}

HRESULT CBasePin::AttemptConnection(IPin* receivePin, const CMediaType* type)
{
  HRESULT result = CheckConnect(receivePin);
  if (FAILED(result)) {
    // CheckConnect may already have acquired something before it failed, so it is undone here too.
    BreakConnect();
    return result;
  }
  result = CheckMediaType(type);
  // Only S_OK accepts the type; S_FALSE is a success code but counts as a refusal.
  if (result == S_OK) {
    // Set before SetMediaType and CompleteConnect, so overrides of either can already use the
    // connected pin.
    m_Connected = receivePin;
    m_Connected->AddRef();
    result = SetMediaType(type);
    if (SUCCEEDED(result)) {
      result = receivePin->ReceiveConnection(this, type);
      if (SUCCEEDED(result)) {
        // Runs after the other pin has accepted, so an output pin negotiates its allocator with a
        // pin that is already connected.
        result = CompleteConnect(receivePin);
        if (SUCCEEDED(result))
          return S_OK;
        // The other pin already considers itself connected, so it has to be told when this side
        // gives up.
        receivePin->Disconnect();
      }
    }
  } else if (SUCCEEDED(result) || result == E_FAIL || result == E_INVALIDARG) {
    // A plain refusal says no more than that the type was not accepted.
    result = VFW_E_TYPE_NOT_ACCEPTED;
  }
  // The peer is dropped before BreakConnect here, whereas DisconnectInternal drops it afterwards.
  // An override of BreakConnect must therefore cope with a null m_Connected.
  if (m_Connected) {
    m_Connected->Release();
    m_Connected = nullptr;
  }
  // Clears what CheckConnect stored, such as the output pin's m_pInputPin, so that the next
  // candidate type starts from a clean pin.
  BreakConnect();
  return result;
}

STDMETHODIMP CBasePin::ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type)
{
  if (!connector || !type)
    return E_POINTER;
  CAutoLock lock(m_pLock);
  if (m_Connected)
    return VFW_E_ALREADY_CONNECTED;
  if (!IsStopped())
    return VFW_E_NOT_STOPPED;
  HRESULT result = CheckConnect(connector);
  if (FAILED(result)) {
    BreakConnect();
    return result;
  }
  CMediaType offered(*type);
  result = CheckMediaType(&offered);
  if (result != S_OK) {
    BreakConnect();
    return SUCCEEDED(result) || result == E_FAIL || result == E_INVALIDARG ? VFW_E_TYPE_NOT_ACCEPTED : result;
  }
  // From here on the steps mirror AttemptConnection, but the connecting pin completes its own side
  // only after this call succeeds.
  m_Connected = connector;
  m_Connected->AddRef();
  result = SetMediaType(&offered);
  if (SUCCEEDED(result))
    result = CompleteConnect(connector);
  if (FAILED(result)) {
    m_Connected->Release();
    m_Connected = nullptr;
    BreakConnect();
  }
  return result;
}

STDMETHODIMP CBasePin::Disconnect()
{
  CAutoLock lock(m_pLock);
  if (!IsStopped())
    return VFW_E_NOT_STOPPED;
  return DisconnectInternal();
}

HRESULT CBasePin::DisconnectInternal()
{
  // Unlike Disconnect, this neither takes the lock nor requires a stopped filter; both are up to
  // the caller. An unconnected pin gives S_FALSE, which is not a failure.
  if (!m_Connected)
    return S_FALSE;
  HRESULT result = BreakConnect();
  // When BreakConnect fails, the pin stays connected and keeps its reference.
  if (FAILED(result))
    return result;
  m_Connected->Release();
  m_Connected = nullptr;
  return S_OK;
}

STDMETHODIMP CBasePin::ConnectedTo(IPin** pin)
{
  if (!pin)
    return E_POINTER;
  *pin = m_Connected;
  if (!m_Connected)
    return VFW_E_NOT_CONNECTED;
  m_Connected->AddRef();
  return S_OK;
}

STDMETHODIMP CBasePin::ConnectionMediaType(AM_MEDIA_TYPE* type)
{
  if (!type)
    return E_POINTER;
  CAutoLock lock(m_pLock);
  if (!m_Connected) {
    // Zeroed so that the caller finds no stray format pointer to free after the error.
    memset(type, 0, sizeof *type);
    return VFW_E_NOT_CONNECTED;
  }
  return CopyMediaType(type, &m_mt);
}

STDMETHODIMP CBasePin::QueryPinInfo(PIN_INFO* info)
{
  if (!info)
    return E_POINTER;
  info->pFilter = m_pFilter;
  // The caller receives this reference and has to release info->pFilter.
  m_pFilter->AddRef();
  size_t length = m_Name.size() < MAX_PIN_NAME - 1 ? m_Name.size() : MAX_PIN_NAME - 1;
  m_Name.copy(info->achName, length);
  info->achName[length] = 0;
  info->dir = m_dir;
  return S_OK;
}

STDMETHODIMP CBasePin::QueryDirection(PIN_DIRECTION* direction)
{
  if (!direction)
    return E_POINTER;
  *direction = m_dir;
  return S_OK;
}

STDMETHODIMP CBasePin::QueryId(LPWSTR* id)
{
  if (!id)
    return E_POINTER;
  *id = static_cast<LPWSTR>(CoTaskMemAlloc((m_Name.size() + 1) * sizeof(WCHAR)));
  if (!*id)
    return E_OUTOFMEMORY;
  // The extra character copies the terminating zero. The caller frees the block with
  // CoTaskMemFree.
  memcpy(*id, m_Name.c_str(), (m_Name.size() + 1) * sizeof(WCHAR));
  return S_OK;
}

STDMETHODIMP CBasePin::QueryAccept(const AM_MEDIA_TYPE* type)
{
  if (!type)
    return E_POINTER;
  CMediaType offered(*type);
  HRESULT result = CheckMediaType(&offered);
  // A query answers no with S_FALSE, so every failure code from CheckMediaType is folded into it.
  return FAILED(result) ? S_FALSE : result;
}

STDMETHODIMP CBasePin::EnumMediaTypes(IEnumMediaTypes** types)
{
  if (!types)
    return E_POINTER;
  *types = new CEnumMediaTypes(this, nullptr);
  return S_OK;
}

STDMETHODIMP CBasePin::QueryInternalConnections(IPin**, ULONG*)
{
  return E_NOTIMPL;
}

STDMETHODIMP CBasePin::EndOfStream()
{
  return S_OK;
}

STDMETHODIMP CBasePin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate)
{
  m_tStart = start;
  m_tStop = stop;
  m_dRate = rate;
  return S_OK;
}

STDMETHODIMP CBasePin::Notify(IBaseFilter*, Quality)
{
  return E_NOTIMPL;
}

STDMETHODIMP CBasePin::SetSink(IQualityControl* sink)
{
  CAutoLock lock(m_pLock);
  // No reference is taken, so the sink must remain valid for as long as it is set.
  m_pQSink = sink;
  return S_OK;
}

HRESULT CBasePin::SetMediaType(const CMediaType* type)
{
  return m_mt.Set(*type);
}

HRESULT CBasePin::CheckConnect(IPin* pin)
{
  PIN_DIRECTION direction;
  HRESULT result = pin->QueryDirection(&direction);
  if (FAILED(result))
    return result;
  // A connection needs one output and one input, so two pins of the same direction are refused.
  return direction == m_dir ? VFW_E_INVALID_DIRECTION : S_OK;
}

HRESULT CBasePin::BreakConnect()
{
  return S_OK;
}

HRESULT CBasePin::CompleteConnect(IPin*)
{
  return S_OK;
}

HRESULT CBasePin::GetMediaType(int position, CMediaType*)
{
  // The base pin proposes no types, so its enumerator is empty and the types have to come from the
  // other pin or from the caller.
  return position < 0 ? E_INVALIDARG : VFW_S_NO_MORE_ITEMS;
}

CBaseOutputPin::CBaseOutputPin(const TCHAR* objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* result,
                               LPCWSTR name)
    : CBasePin(objectName, filter, lock, result, name, PINDIR_OUTPUT)
{
}

HRESULT CBaseOutputPin::CompleteConnect(IPin*)
{
  // Uses the interface that CheckConnect stored rather than the pin passed in. A failure here
  // fails the whole connection.
  return DecideAllocator(m_pInputPin, &m_pAllocator);
}

HRESULT CBaseOutputPin::CheckConnect(IPin* pin)
{
  HRESULT result = CBasePin::CheckConnect(pin);
  if (FAILED(result))
    return result;
  // The interface is held until BreakConnect. Samples go through it, while end of stream, flushes
  // and segments go through m_Connected.
  if (FAILED(pin->QueryInterface(IID_IMemInputPin, reinterpret_cast<void**>(&m_pInputPin))))
    return E_NOINTERFACE;
  return S_OK;
}

HRESULT CBaseOutputPin::BreakConnect()
{
  if (m_pAllocator) {
    // Decommitted before this pin lets go of it. Nulling both pointers makes a repeated call
    // harmless.
    m_pAllocator->Decommit();
    m_pAllocator->Release();
    m_pAllocator = nullptr;
  }
  if (m_pInputPin) {
    m_pInputPin->Release();
    m_pInputPin = nullptr;
  }
  return S_OK;
}

HRESULT CBaseOutputPin::Active()
{
  return m_pAllocator ? m_pAllocator->Commit() : VFW_E_NO_ALLOCATOR;
}

HRESULT CBaseOutputPin::Inactive()
{
  m_bRunTimeError = FALSE;
  return m_pAllocator ? m_pAllocator->Decommit() : VFW_E_NO_ALLOCATOR;
}

HRESULT CBaseOutputPin::DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator)
{
  *allocator = nullptr;
  ALLOCATOR_PROPERTIES request = {};
  // The result is ignored because an input pin may answer E_NOTIMPL, as CBaseInputPin does. The
  // request then stays zeroed apart from the alignment, which is raised to 1.
  pin->GetAllocatorRequirements(&request);
  if (request.cbAlign == 0)
    request.cbAlign = 1;
  HRESULT result = pin->GetAllocator(allocator);
  if (SUCCEEDED(result)) {
    result = DecideBufferSize(*allocator, &request);
    if (SUCCEEDED(result)) {
      result = pin->NotifyAllocator(*allocator, FALSE);
      if (SUCCEEDED(result))
        return S_OK;
    }
  }
  // Whichever step failed, the reference on the other pin's allocator is given up before the
  // pointer is reused for our own.
  if (*allocator) {
    (*allocator)->Release();
    *allocator = nullptr;
  }
  result = InitAllocator(allocator);
  if (SUCCEEDED(result)) {
    // The request is the same structure as in the first attempt, so changes made to it by the
    // earlier DecideBufferSize carry over.
    result = DecideBufferSize(*allocator, &request);
    if (SUCCEEDED(result)) {
      result = pin->NotifyAllocator(*allocator, FALSE);
      if (SUCCEEDED(result))
        return S_OK;
    }
  }
  if (*allocator) {
    (*allocator)->Release();
    *allocator = nullptr;
  }
  return result;
}

HRESULT CBaseOutputPin::InitAllocator(IMemAllocator** allocator)
{
  return CreateMemoryAllocator(allocator);
}

HRESULT CBaseOutputPin::GetDeliveryBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* end,
                                          DWORD flags)
{
  // Before a connection is complete, and after BreakConnect, there is no allocator to take a
  // buffer from.
  if (!m_pAllocator)
    return E_NOINTERFACE;
  return m_pAllocator->GetBuffer(sample, start, end, flags);
}

HRESULT CBaseOutputPin::Deliver(IMediaSample* sample)
{
  return m_pInputPin ? m_pInputPin->Receive(sample) : VFW_E_NOT_CONNECTED;
}

HRESULT CBaseOutputPin::DeliverEndOfStream()
{
  return m_Connected ? m_Connected->EndOfStream() : VFW_E_NOT_CONNECTED;
}

HRESULT CBaseOutputPin::DeliverBeginFlush()
{
  return m_Connected ? m_Connected->BeginFlush() : VFW_E_NOT_CONNECTED;
}

HRESULT CBaseOutputPin::DeliverEndFlush()
{
  return m_Connected ? m_Connected->EndFlush() : VFW_E_NOT_CONNECTED;
}

HRESULT CBaseOutputPin::DeliverNewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate)
{
  return m_Connected ? m_Connected->NewSegment(start, stop, rate) : VFW_E_NOT_CONNECTED;
}

CBaseInputPin::CBaseInputPin(const TCHAR* objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* result,
                             LPCWSTR name)
    : CBasePin(objectName, filter, lock, result, name, PINDIR_INPUT)
{
}

CBaseInputPin::~CBaseInputPin()
{
  if (m_pAllocator)
    m_pAllocator->Release();
}

STDMETHODIMP CBaseInputPin::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IMemInputPin)
    return GetInterface(static_cast<IMemInputPin*>(this), object);
  return CBasePin::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CBaseInputPin::GetAllocator(IMemAllocator** allocator)
{
  if (!allocator)
    return E_POINTER;
  CAutoLock lock(m_pLock);
  // Created on the first request and kept, so later calls hand out the same allocator, each time
  // with a reference for the caller.
  if (!m_pAllocator) {
    HRESULT result = CreateMemoryAllocator(&m_pAllocator);
    if (FAILED(result))
      return result;
  }
  *allocator = m_pAllocator;
  m_pAllocator->AddRef();
  return S_OK;
}

STDMETHODIMP CBaseInputPin::NotifyAllocator(IMemAllocator* allocator, BOOL readOnly)
{
  if (!allocator)
    return E_POINTER;
  CAutoLock lock(m_pLock);
  // The allocator is often the one this pin gave out in GetAllocator, so it gains a reference
  // before the old one is released.
  allocator->AddRef();
  if (m_pAllocator)
    m_pAllocator->Release();
  m_pAllocator = allocator;
  m_bReadOnly = readOnly;
  return S_OK;
}

STDMETHODIMP CBaseInputPin::GetAllocatorRequirements(ALLOCATOR_PROPERTIES*)
{
  return E_NOTIMPL;
}

HRESULT CBaseInputPin::CheckStreaming()
{
  if (!IsConnected())
    return VFW_E_NOT_CONNECTED;
  if (IsStopped())
    return VFW_E_WRONG_STATE;
  // Tested before the run-time error, so a flushing pin answers S_FALSE even if an error is
  // pending.
  if (m_bFlushing)
    return S_FALSE;
  if (m_bRunTimeError)
    return VFW_E_RUNTIME_ERROR;
  return S_OK;
}

STDMETHODIMP CBaseInputPin::Receive(IMediaSample* sample)
{
  if (!sample)
    return E_POINTER;
  return CheckStreaming();
}

STDMETHODIMP CBaseInputPin::ReceiveMultiple(IMediaSample** samples, LONG count, LONG* processed)
{
  if (!samples || !processed)
    return E_POINTER;
  *processed = 0;
  HRESULT result = S_OK;
  while (count-- > 0) {
    // Only samples answered with S_OK are counted. If the third of five returns S_FALSE, processed
    // is 2 and S_FALSE is returned; a count of zero or less gives S_OK with processed 0.
    result = Receive(samples[*processed]);
    if (result != S_OK)
      break;
    ++*processed;
  }
  return result;
}

STDMETHODIMP CBaseInputPin::ReceiveCanBlock()
{
  // S_OK means that Receive may block, which is the cautious answer for a caller choosing its
  // thread.
  return S_OK;
}

STDMETHODIMP CBaseInputPin::BeginFlush()
{
  m_bFlushing = TRUE;
  return S_OK;
}

STDMETHODIMP CBaseInputPin::EndFlush()
{
  m_bFlushing = FALSE;
  // A flush also clears an earlier run-time error, so samples can flow again without stopping the
  // filter.
  m_bRunTimeError = FALSE;
  return S_OK;
}

HRESULT CBaseInputPin::BreakConnect()
{
  if (m_pAllocator) {
    m_pAllocator->Decommit();
    m_pAllocator->Release();
    m_pAllocator = nullptr;
  }
  return S_OK;
}

HRESULT CBaseInputPin::Inactive()
{
  m_bRunTimeError = FALSE;
  m_bFlushing = FALSE;
  return m_pAllocator ? m_pAllocator->Decommit() : VFW_E_NO_ALLOCATOR;
}

CEnumMediaTypes::CEnumMediaTypes(CBasePin* pin, const CEnumMediaTypes* from)
    : m_pPin(pin), m_Position(from ? from->m_Position : 0), m_Version(from ? from->m_Version : pin->GetMediaTypeVersion())
{
  m_pPin->AddRef();
}

CEnumMediaTypes::~CEnumMediaTypes()
{
  m_pPin->Release();
}

STDMETHODIMP CEnumMediaTypes::Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched)
{
  if (!types || (!fetched && count != 1))
    return E_POINTER;
  if (m_Version != m_pPin->GetMediaTypeVersion())
    return VFW_E_ENUM_OUT_OF_SYNC;
  ULONG got = 0;
  while (got < count) {
    CMediaType type;
    // The number of types is not known in advance, so the list ends at the first position where
    // GetMediaType gives anything but S_OK.
    if (m_pPin->GetMediaType(m_Position, &type) != S_OK)
      break;
    ++m_Position;
    types[got] = CreateMediaType(&type);
    if (!types[got])
      break;
    ++got;
  }
  if (fetched)
    *fetched = got;
  return got == count ? S_OK : S_FALSE;
}

STDMETHODIMP CEnumMediaTypes::Skip(ULONG count)
{
  if (m_Version != m_pPin->GetMediaTypeVersion())
    return VFW_E_ENUM_OUT_OF_SYNC;
  // Skipping probes each position and stops at the end of the list. With three types and the
  // position at 1, Skip(5) returns S_FALSE and leaves the position at 3.
  for (; count > 0; --count) {
    CMediaType type;
    if (m_pPin->GetMediaType(m_Position, &type) != S_OK)
      return S_FALSE;
    ++m_Position;
  }
  return S_OK;
}

STDMETHODIMP CEnumMediaTypes::Reset()
{
  // Adopts the pin's current version, which ends an out-of-sync condition.
  m_Version = m_pPin->GetMediaTypeVersion();
  m_Position = 0;
  return S_OK;
}

STDMETHODIMP CEnumMediaTypes::Clone(IEnumMediaTypes** clone)
{
  if (!clone)
    return E_POINTER;
  *clone = new CEnumMediaTypes(m_pPin, this);
  return S_OK;
}
