/*
 * Offers a global memory block as a COM stream with a byte position and a logical size. Read,
 * Write and Seek share that position, and growth goes through Resize, which reallocates only when
 * the block is too small. CopyTo is built on the stream's own Read, so it too starts at the
 * current position and moves it. CreateStreamOnHGlobal checks or allocates the block and hands out
 * the first reference; GetHGlobalFromStream gives back the handle of a stream made here.
 */
#include "com_stream.h"

#include "com_object.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The stream keeps its own size: the block may be larger than what was written.
class HGlobalStream : public TComObject<IStream, IID_IStream, IID_ISequentialStream> {
public:
  // An existing block counts as content over its whole GlobalSize, and the position starts at 0.
  HGlobalStream(HGLOBAL memory, BOOL deleteOnRelease)
    : mMemory(memory), mDeleteOnRelease(deleteOnRelease), mSize(GlobalSize(memory))
  {
  }

  STDMETHODIMP Read(void* buffer, ULONG count, ULONG* read) override
  {
    if (read)
      *read = 0;
    if (!buffer && count)
      return STG_E_INVALIDPOINTER;
    // A position at or past the end reads nothing and still succeeds. With size 10 and position 8,
    // a request for 5 bytes yields 2.
    ULONG available = mPosition < mSize ? ULONG(std::min<ULONGLONG>(count, mSize - mPosition)) : 0;
    if (available) {
      auto* data = static_cast<const unsigned char*>(GlobalLock(mMemory));
      if (!data)
        return E_FAIL;
      std::memcpy(buffer, data + mPosition, available);
      GlobalUnlock(mMemory);
    }
    mPosition += available;
    if (read)
      *read = available;
    return S_OK;
  }

  STDMETHODIMP Write(const void* buffer, ULONG count, ULONG* written) override
  {
    if (written)
      *written = 0;
    if (!buffer && count)
      return STG_E_INVALIDPOINTER;
    if (!count)
      return S_OK;
    ULONGLONG end = mPosition + count;
    if (end > mSize && FAILED(Resize(end)))
      return STG_E_MEDIUMFULL;
    // Locked only after Resize, because a reallocation may move the block and would leave an
    // earlier data pointer stale.
    auto* data = static_cast<unsigned char*>(GlobalLock(mMemory));
    if (!data)
      return E_FAIL;
    std::memcpy(data + mPosition, buffer, count);
    GlobalUnlock(mMemory);
    mPosition = end;
    if (written)
      *written = count;
    return S_OK;
  }

  STDMETHODIMP Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override
  {
    LONGLONG base;
    switch (origin) {
    case STREAM_SEEK_SET:
      base = 0;
      break;
    case STREAM_SEEK_CUR:
      base = LONGLONG(mPosition);
      break;
    case STREAM_SEEK_END:
      base = LONGLONG(mSize);
      break;
    default:
      return STG_E_INVALIDFUNCTION;
    }
    LONGLONG target;
    // A target past the end is accepted: Read then yields nothing, and the stream does not grow
    // until a later Write or SetSize.
    if (__builtin_add_overflow(base, move.QuadPart, &target) || target < 0)
      return STG_E_INVALIDFUNCTION;
    mPosition = ULONGLONG(target);
    if (position)
      position->QuadPart = mPosition;
    return S_OK;
  }

  STDMETHODIMP SetSize(ULARGE_INTEGER size) override { return Resize(size.QuadPart); }

  STDMETHODIMP CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                      ULARGE_INTEGER* written) override
  {
    if (!target)
      return STG_E_INVALIDPOINTER;
    ULONGLONG total = 0, totalWritten = 0;
    HRESULT result = S_OK;
    unsigned char chunk[65536];
    while (total < count.QuadPart) {
      ULONG got = 0;
      result = Read(chunk, ULONG(std::min<ULONGLONG>(sizeof(chunk), count.QuadPart - total)), &got);
      // A successful read of 0 bytes means the source has ended, which stops the copy without an
      // error even when count asked for more.
      if (FAILED(result) || got == 0)
        break;
      // Counted before the write, so after a failed write the read total can exceed the written
      // one.
      total += got;
      ULONG put = 0;
      result = target->Write(chunk, got, &put);
      totalWritten += put;
      if (FAILED(result))
        break;
    }
    if (read)
      read->QuadPart = total;
    if (written)
      written->QuadPart = totalWritten;
    return FAILED(result) ? result : S_OK;
  }

  // Memory has nothing to flush and no transaction to roll back.
  STDMETHODIMP Commit(DWORD) override { return S_OK; }
  STDMETHODIMP Revert() override { return S_OK; }
  STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

  STDMETHODIMP Stat(STATSTG* stat, DWORD) override
  {
    if (!stat)
      return STG_E_INVALIDPOINTER;
    *stat = STATSTG{};
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = mSize;
    return S_OK;
  }

  // A clone would share the block but not the position; nothing of the system needs one.
  STDMETHODIMP Clone(IStream** stream) override
  {
    if (stream)
      *stream = nullptr;
    return E_NOTIMPL;
  }

  HGLOBAL Memory() const { return mMemory; }

protected:
  ~HGlobalStream() override
  {
    if (mDeleteOnRelease)
      GlobalFree(mMemory);
  }

private:
  // Shrinking only lowers mSize and keeps the block, so growing again within GlobalSize needs no
  // reallocation. When reallocation fails, mSize stays as it was.
  HRESULT Resize(ULONGLONG size)
  {
    if (size > GlobalSize(mMemory) && !GlobalReAlloc(mMemory, SIZE_T(size), GMEM_MOVEABLE))
      return E_OUTOFMEMORY;
    mSize = size;
    return S_OK;
  }

  HGLOBAL mMemory;
  BOOL mDeleteOnRelease;
  ULONGLONG mSize;
  ULONGLONG mPosition = 0;
};

} // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, LPSTREAM* stream)
{
  if (!stream)
    return E_INVALIDARG;
  *stream = nullptr;
  if (!memory) {
    memory = GlobalAlloc(GMEM_MOVEABLE, 0);
    if (!memory)
      return E_OUTOFMEMORY;
  } else {
    // Locking serves as the test that the caller's handle is usable. The lock is dropped at once,
    // since each access takes its own.
    if (!GlobalLock(memory))
      return E_INVALIDARG;
    GlobalUnlock(memory);
  }
  auto* created = new (std::nothrow) HGlobalStream(memory, deleteOnRelease);
  if (!created) {
    if (deleteOnRelease)
      GlobalFree(memory);
    return E_OUTOFMEMORY;
  }
  *stream = created;
  return S_OK;
}

HRESULT GetHGlobalFromStream(LPSTREAM stream, HGLOBAL* memory)
{
  if (!memory)
    return E_INVALIDARG;
  *memory = nullptr;
  // The cast recognizes only streams created here; null or another implementation gives
  // E_INVALIDARG.
  auto* own = dynamic_cast<HGlobalStream*>(stream);
  if (!own)
    return E_INVALIDARG;
  *memory = own->Memory();
  return S_OK;
}
