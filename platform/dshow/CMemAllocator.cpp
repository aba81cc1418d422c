/*
 * Carves one zeroed block into equally spaced buffers, wraps each in a CMediaSample and lends them
 * out by reference count. SetProperties fixes the layout, Commit builds the block and its samples,
 * GetBuffer takes one from m_Free, and the sample's last Release hands it back through
 * ReleaseBuffer. m_All lists the samples that exist and m_Free those at home. Equal sizes mean
 * that none is lent, which decides when the properties may change and when the memory may go.
 */
#include "CMemAllocator.h"

#include "CBasePin.h"
#include "CMediaType.h"

#include <cstring>

namespace {

// SetProperties refuses a request whose rounded buffers total more than this, 2 GiB.
const LONGLONG kMaxAllocation = 1LL << 31;

} // namespace

CMediaSample::CMediaSample(const TCHAR*, CMemAllocator* allocator, HRESULT*, LPBYTE buffer, LONG length)
    : m_pBuffer(buffer), m_cbBuffer(length), m_lActual(length), m_pAllocator(allocator)
{
}

CMediaSample::~CMediaSample()
{
  DeleteMediaType(m_pMediaType);
}

void CMediaSample::ResetProperties()
{
  // The stored times stay behind but cannot be read once their valid flags are gone. The bytes in
  // the buffer are left as they were.
  m_dwFlags = 0;
  m_lActual = m_cbBuffer;
  DeleteMediaType(m_pMediaType);
  m_pMediaType = nullptr;
}

STDMETHODIMP CMediaSample::QueryInterface(REFIID iid, void** object)
{
  if (!object)
    return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IMediaSample)
    return GetInterface(this, object);
  *object = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CMediaSample::AddRef()
{
  return ULONG(++m_cRef);
}

STDMETHODIMP_(ULONG) CMediaSample::Release()
{
  LONG left = --m_cRef;
  // The return value comes from the local copy, because ReleaseBuffer may delete this sample when
  // its allocator is decommitted.
  if (left == 0)
    m_pAllocator->ReleaseBuffer(this);
  return ULONG(left);
}

HRESULT CMediaSample::SetFlag(DWORD flag, BOOL on)
{
  m_dwFlags = on ? m_dwFlags | flag : m_dwFlags & ~flag;
  return S_OK;
}

// The memory stays the caller's: the destructor does not free it, and ResetProperties keeps the
// pointer when the sample is lent again.
HRESULT CMediaSample::SetPointer(BYTE* buffer, LONG length)
{
  if (length < 0)
    return VFW_E_BUFFER_OVERFLOW;
  m_pBuffer = buffer;
  m_cbBuffer = length;
  m_lActual = length;
  return S_OK;
}

STDMETHODIMP CMediaSample::GetPointer(BYTE** buffer)
{
  if (!buffer)
    return E_POINTER;
  *buffer = m_pBuffer;
  return S_OK;
}

STDMETHODIMP_(LONG) CMediaSample::GetSize()
{
  return m_cbBuffer;
}

STDMETHODIMP CMediaSample::GetTime(REFERENCE_TIME* start, REFERENCE_TIME* end)
{
  if (!(m_dwFlags & Sample_TimeValid))
    return VFW_E_SAMPLE_TIME_NOT_SET;
  if (!start || !end)
    return E_POINTER;
  *start = m_Start;
  // A start of 500 without a stop yields an end of 501 and a success code, so callers must compare
  // with VFW_S_NO_STOP_TIME to learn that the end was made up.
  if (!(m_dwFlags & Sample_StopValid)) {
    *end = m_Start + 1;
    return VFW_S_NO_STOP_TIME;
  }
  *end = m_End;
  return S_OK;
}

STDMETHODIMP CMediaSample::SetTime(REFERENCE_TIME* start, REFERENCE_TIME* end)
{
  // Both flags go first, so a null start leaves the sample untimed and a null end leaves a start
  // without a stop.
  m_dwFlags &= ~(Sample_TimeValid | Sample_StopValid);
  if (start) {
    m_Start = *start;
    m_dwFlags |= Sample_TimeValid;
    if (end) {
      m_End = *end;
      m_dwFlags |= Sample_StopValid;
    }
  }
  return S_OK;
}

STDMETHODIMP CMediaSample::IsSyncPoint()
{
  return HasFlag(Sample_SyncPoint);
}

STDMETHODIMP CMediaSample::SetSyncPoint(BOOL syncPoint)
{
  return SetFlag(Sample_SyncPoint, syncPoint);
}

STDMETHODIMP CMediaSample::IsPreroll()
{
  return HasFlag(Sample_Preroll);
}

STDMETHODIMP CMediaSample::SetPreroll(BOOL preroll)
{
  return SetFlag(Sample_Preroll, preroll);
}

STDMETHODIMP_(LONG) CMediaSample::GetActualDataLength()
{
  return m_lActual;
}

STDMETHODIMP CMediaSample::SetActualDataLength(LONG length)
{
  if (length < 0 || length > m_cbBuffer)
    return VFW_E_BUFFER_OVERFLOW;
  m_lActual = length;
  return S_OK;
}

STDMETHODIMP CMediaSample::GetMediaType(AM_MEDIA_TYPE** type)
{
  if (!type)
    return E_POINTER;
  *type = nullptr;
  // S_FALSE tells that the format has not changed; otherwise the caller receives its own copy and
  // must free it.
  if (!(m_dwFlags & Sample_TypeChanged) || !m_pMediaType)
    return S_FALSE;
  *type = CreateMediaType(m_pMediaType);
  return *type ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CMediaSample::SetMediaType(AM_MEDIA_TYPE* type)
{
  DeleteMediaType(m_pMediaType);
  m_pMediaType = nullptr;
  // The flag returns only once the copy exists, so a failed copy leaves the sample with no type
  // and no claim of a change.
  m_dwFlags &= ~DWORD(Sample_TypeChanged);
  if (!type)
    return S_OK;
  m_pMediaType = CreateMediaType(type);
  if (!m_pMediaType)
    return E_OUTOFMEMORY;
  m_dwFlags |= Sample_TypeChanged;
  return S_OK;
}

STDMETHODIMP CMediaSample::IsDiscontinuity()
{
  return HasFlag(Sample_Discontinuity);
}

STDMETHODIMP CMediaSample::SetDiscontinuity(BOOL discontinuity)
{
  return SetFlag(Sample_Discontinuity, discontinuity);
}

STDMETHODIMP CMediaSample::GetMediaTime(LONGLONG* start, LONGLONG* end)
{
  if (!start || !end)
    return E_POINTER;
  if (!(m_dwFlags & Sample_MediaTimeValid))
    return VFW_E_MEDIA_TIME_NOT_SET;
  *start = m_MediaStart;
  *end = m_MediaEnd;
  return S_OK;
}

STDMETHODIMP CMediaSample::SetMediaTime(LONGLONG* start, LONGLONG* end)
{
  if (!start) {
    m_dwFlags &= ~DWORD(Sample_MediaTimeValid);
    return S_OK;
  }
  if (!end)
    return E_POINTER;
  m_MediaStart = *start;
  m_MediaEnd = *end;
  m_dwFlags |= Sample_MediaTimeValid;
  return S_OK;
}

CMemAllocator::CMemAllocator(const TCHAR* name, LPUNKNOWN outer, HRESULT*) : CUnknown(name, outer) {}

CMemAllocator::~CMemAllocator()
{
  for (CMediaSample* sample : m_All)
    delete sample;
}

CUnknown* CMemAllocator::CreateInstance(LPUNKNOWN outer, HRESULT* result)
{
  return new CMemAllocator(NAME("Memory allocator"), outer, result);
}

STDMETHODIMP CMemAllocator::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IMemAllocator)
    return GetInterface(static_cast<IMemAllocator*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CMemAllocator::SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual)
{
  if (!request || !actual)
    return E_POINTER;
  std::lock_guard<std::mutex> lock(m_Mutex);
  if (m_bCommitted)
    return VFW_E_ALREADY_COMMITTED;
  // A lent sample still uses the old layout. Once decommitted with every sample home, m_All is
  // empty, so the next Commit builds to the new sizes.
  if (m_Free.size() != m_All.size())
    return VFW_E_BUFFERS_OUTSTANDING;
  // A power of two has a single bit set: 16 & 15 is 0, while 24 & 23 is 16 and is refused.
  if (request->cbAlign <= 0 || (request->cbAlign & (request->cbAlign - 1)) != 0)
    return VFW_E_BADALIGN;
  if (request->cBuffers < 0 || request->cbBuffer < 0 || request->cbPrefix < 0)
    return E_INVALIDARG;
  LONGLONG size = LONGLONG(request->cbBuffer) + request->cbPrefix;
  // Prefix and buffer are rounded up together. For 1000 bytes, a prefix of 4 and an alignment of
  // 16, 1004 becomes 1008, and the buffer is reported as 1004 bytes.
  size = (size + request->cbAlign - 1) / request->cbAlign * request->cbAlign;
  if (size * (request->cBuffers ? request->cBuffers : 1) > kMaxAllocation)
    return E_OUTOFMEMORY;
  m_lCount = request->cBuffers;
  m_lSize = LONG(size - request->cbPrefix);
  m_lAlignment = request->cbAlign;
  m_lPrefix = request->cbPrefix;
  *actual = {m_lCount, m_lSize, m_lAlignment, m_lPrefix};
  return S_OK;
}

STDMETHODIMP CMemAllocator::GetProperties(ALLOCATOR_PROPERTIES* properties)
{
  if (!properties)
    return E_POINTER;
  std::lock_guard<std::mutex> lock(m_Mutex);
  *properties = {m_lCount, m_lSize, m_lAlignment, m_lPrefix};
  return S_OK;
}

STDMETHODIMP CMemAllocator::Commit()
{
  std::lock_guard<std::mutex> lock(m_Mutex);
  if (m_bCommitted)
    return S_OK;
  // A request for no buffers passes SetProperties but stops here.
  if (m_lCount <= 0 || m_lSize <= 0 || m_lAlignment <= 0)
    return VFW_E_SIZENOTSET;
  // Memory of an earlier commit is reused while samples are still out.
  if (m_All.empty()) {
    LONGLONG stride = LONGLONG(m_lSize) + m_lPrefix;
    m_Memory.reset(static_cast<BYTE*>(std::calloc(size_t(stride * m_lCount + m_lAlignment), 1)));
    if (!m_Memory)
      return E_OUTOFMEMORY;
    BYTE* base = m_Memory.get();
    // Moves up to the next aligned address: a base 8 bytes past a multiple of 16 moves by 8, and
    // an aligned one by 0 thanks to the outer remainder. The extra m_lAlignment bytes in the
    // allocation leave room for this shift.
    BYTE* aligned = base + (m_lAlignment - reinterpret_cast<uintptr_t>(base) % m_lAlignment) % m_lAlignment;
    for (LONG i = 0; i < m_lCount; ++i) {
      CMediaSample* sample = new CMediaSample(NAME("Memory sample"), this, nullptr, aligned + i * stride + m_lPrefix, m_lSize);
      m_All.push_back(sample);
      m_Free.push_back(sample);
    }
  }
  m_bCommitted = TRUE;
  return S_OK;
}

STDMETHODIMP CMemAllocator::Decommit()
{
  std::lock_guard<std::mutex> lock(m_Mutex);
  if (!m_bCommitted)
    return S_OK;
  m_bCommitted = FALSE;
  // With samples still out the block must stay, as their users may be writing to it; ReleaseBuffer
  // then frees it.
  if (m_Free.size() == m_All.size())
    FreeMemory();
  m_FreeChanged.notify_all();
  return S_OK;
}

void CMemAllocator::FreeMemory()
{
  for (CMediaSample* sample : m_All)
    delete sample;
  m_All.clear();
  m_Free.clear();
  m_Memory.reset();
}

STDMETHODIMP CMemAllocator::GetBuffer(IMediaSample** sample, REFERENCE_TIME*, REFERENCE_TIME*, DWORD flags)
{
  if (!sample)
    return E_POINTER;
  *sample = nullptr;
  std::unique_lock<std::mutex> lock(m_Mutex);
  for (;;) {
    // Tested again after each wake, since Decommit wakes waiters too and another thread may have
    // taken the returned sample first.
    if (!m_bCommitted)
      return VFW_E_NOT_COMMITTED;
    if (!m_Free.empty())
      break;
    if (flags & AM_GBF_NOWAIT)
      return VFW_E_TIMEOUT;
    m_FreeChanged.wait(lock);
  }
  CMediaSample* lent = m_Free.back();
  m_Free.pop_back();
  lent->ResetProperties();
  lent->m_cRef = 1;
  // A lent sample keeps its allocator alive until it comes back.
  NonDelegatingAddRef();
  *sample = lent;
  return S_OK;
}

// Expects a sample lent by this allocator, returned once: it is pushed without a check, and the
// list sizes decide when memory is freed.
STDMETHODIMP CMemAllocator::ReleaseBuffer(IMediaSample* sample)
{
  if (!sample)
    return E_POINTER;
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Free.push_back(static_cast<CMediaSample*>(sample));
    if (!m_bCommitted && m_Free.size() == m_All.size())
      FreeMemory();
    m_FreeChanged.notify_one();
  }
  // Gives back the reference taken in GetBuffer. It may be the last one and destroy the allocator,
  // so the lock on m_Mutex has to be released before.
  NonDelegatingRelease();
  return S_OK;
}

HRESULT CreateMemoryAllocator(IMemAllocator** allocator)
{
  if (!allocator)
    return E_POINTER;
  CMemAllocator* created = new CMemAllocator(NAME("Memory allocator"), nullptr, nullptr);
  return created->NonDelegatingQueryInterface(IID_IMemAllocator, reinterpret_cast<void**>(allocator)) == S_OK
             ? S_OK
             : E_UNEXPECTED;
}
