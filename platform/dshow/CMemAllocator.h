// The memory allocator and the media samples it lends out.
#pragma once

#include "CCritSec.h"
#include "CUnknown.h"

#include <cstdlib>
#include <memory>
#include <vector>

class CMemAllocator;

// A sample goes back to its allocator's free list when its last reference is released.
class CMediaSample : public IMediaSample {
public:
  CMediaSample(const TCHAR* name, CMemAllocator* allocator, HRESULT* result, LPBYTE buffer = nullptr, LONG length = 0);
  virtual ~CMediaSample();

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

  STDMETHODIMP GetPointer(BYTE** buffer) override;
  STDMETHODIMP_(LONG) GetSize() override;
  STDMETHODIMP GetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) override;
  STDMETHODIMP SetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) override;
  STDMETHODIMP IsSyncPoint() override;
  STDMETHODIMP SetSyncPoint(BOOL syncPoint) override;
  STDMETHODIMP IsPreroll() override;
  STDMETHODIMP SetPreroll(BOOL preroll) override;
  STDMETHODIMP_(LONG) GetActualDataLength() override;
  STDMETHODIMP SetActualDataLength(LONG length) override;
  STDMETHODIMP GetMediaType(AM_MEDIA_TYPE** type) override;
  STDMETHODIMP SetMediaType(AM_MEDIA_TYPE* type) override;
  STDMETHODIMP IsDiscontinuity() override;
  STDMETHODIMP SetDiscontinuity(BOOL discontinuity) override;
  STDMETHODIMP GetMediaTime(LONGLONG* start, LONGLONG* end) override;
  STDMETHODIMP SetMediaTime(LONGLONG* start, LONGLONG* end) override;

  HRESULT SetPointer(BYTE* buffer, LONG length);

protected:
  friend class CMemAllocator;
  enum {
    Sample_SyncPoint = 0x01,
    Sample_Preroll = 0x02,
    Sample_Discontinuity = 0x04,
    Sample_TypeChanged = 0x08,
    Sample_TimeValid = 0x10,
    Sample_MediaTimeValid = 0x20,
    Sample_StopValid = 0x100,
  };
  // Clears what a previous user set, before the sample is lent again.
  void ResetProperties();
  HRESULT SetFlag(DWORD flag, BOOL on);
  HRESULT HasFlag(DWORD flag) const { return m_dwFlags & flag ? S_OK : S_FALSE; }

  DWORD m_dwFlags = 0;
  BYTE* m_pBuffer;
  LONG m_cbBuffer;
  LONG m_lActual;
  REFERENCE_TIME m_Start = 0;
  REFERENCE_TIME m_End = 0;
  LONGLONG m_MediaStart = 0;
  LONGLONG m_MediaEnd = 0;
  AM_MEDIA_TYPE* m_pMediaType = nullptr;
  CMemAllocator* m_pAllocator;
  std::atomic<LONG> m_cRef{0};
};

class CMemAllocator : public CUnknown, public IMemAllocator {
public:
  CMemAllocator(const TCHAR* name, LPUNKNOWN outer, HRESULT* result);
  virtual ~CMemAllocator();
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* result);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // The buffer size is rounded up so every buffer and its prefix keep the alignment.
  STDMETHODIMP SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) override;
  STDMETHODIMP GetProperties(ALLOCATOR_PROPERTIES* properties) override;
  STDMETHODIMP Commit() override;
  // Wakes every waiting GetBuffer; the memory goes when the last lent sample comes back.
  STDMETHODIMP Decommit() override;
  // Waits for a free sample unless AM_GBF_NOWAIT is given; VFW_E_NOT_COMMITTED once decommitted.
  STDMETHODIMP GetBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* end, DWORD flags) override;
  STDMETHODIMP ReleaseBuffer(IMediaSample* sample) override;

private:
  void FreeMemory();

  std::mutex m_Mutex;
  std::condition_variable m_FreeChanged;
  std::vector<CMediaSample*> m_Free;
  std::vector<CMediaSample*> m_All;
  // From calloc: buffers arrive as fresh zero pages, so the ones a stream never fills cost
  // no memory.
  struct FreeMemoryBlock {
    void operator()(BYTE* memory) const { std::free(memory); }
  };
  std::unique_ptr<BYTE[], FreeMemoryBlock> m_Memory;
  LONG m_lCount = 0;
  LONG m_lSize = 0;
  LONG m_lAlignment = 0;
  LONG m_lPrefix = 0;
  BOOL m_bCommitted = FALSE;
};

// Makes the layer's memory allocator.
HRESULT CreateMemoryAllocator(IMemAllocator** allocator);
