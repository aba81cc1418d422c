/*
 * Keeps movable and fixed global memory blocks on the C heap, with a table from handle to block
 * that one mutex guards. A fixed block's handle is its data address, while a movable one gets a
 * separate handle, so its data can move while the handle stays the same. Calls on an existing
 * handle look it up under the mutex and fail with ERROR_INVALID_HANDLE when it isn't in the table.
 */
#include "win_memory.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

struct GlobalBlock {
  UINT flags = 0;
  SIZE_T size = 0;
  LONG locks = 0;
  unsigned char* data = nullptr;
};

// Every live block by handle, so a stale or foreign handle is refused rather than used.
std::mutex& Lock()
{
  static std::mutex lock;
  return lock;
}

std::unordered_map<HGLOBAL, GlobalBlock>& Blocks()
{
  static std::unordered_map<HGLOBAL, GlobalBlock> blocks;
  return blocks;
}

// The caller must hold Lock() for as long as it uses the returned pointer, since another thread
// could erase the entry.
GlobalBlock* Find(HGLOBAL memory)
{
  auto found = Blocks().find(memory);
  if (found == Blocks().end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return &found->second;
}

unsigned char* NewData(SIZE_T bytes, bool zero)
{
  // One byte at least, so a block of size 0 still has an address of its own.
  void* data = zero ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
  return static_cast<unsigned char*>(data);
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes)
{
  unsigned char* data = NewData(bytes, flags & GMEM_ZEROINIT);
  if (!data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  GlobalBlock block{flags, bytes, 0, data};
  HGLOBAL handle = data;
  if (flags & GMEM_MOVEABLE) {
    // This one-byte allocation only supplies a unique address to serve as the handle; GlobalFree
    // deletes it as a char.
    handle = new (std::nothrow) char;
    if (!handle) {
      std::free(data);
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
  }
  std::lock_guard<std::mutex> guard(Lock());
  Blocks()[handle] = block;
  return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags)
{
  std::lock_guard<std::mutex> guard(Lock());
  GlobalBlock* block = Find(memory);
  if (!block)
    return nullptr;
  // A fixed or locked block must keep its address, so it shrinks by lowering the recorded size
  // alone and can't grow.
  if (bytes <= block->size && (!(block->flags & GMEM_MOVEABLE) || block->locks)) {
    block->size = bytes;
    return memory;
  }
  if (!(block->flags & GMEM_MOVEABLE) || block->locks) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // A failed realloc leaves the old data valid, so the block is changed only after the check.
  auto* data = static_cast<unsigned char*>(std::realloc(block->data, bytes ? bytes : 1));
  if (!data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if ((flags & GMEM_ZEROINIT) && bytes > block->size)
    std::memset(data + block->size, 0, bytes - block->size);
  block->data = data;
  block->size = bytes;
  return memory;
}

LPVOID GlobalLock(HGLOBAL memory)
{
  std::lock_guard<std::mutex> guard(Lock());
  GlobalBlock* block = Find(memory);
  if (!block)
    return nullptr;
  if (block->flags & GMEM_MOVEABLE)
    block->locks++;
  return block->data;
}

BOOL GlobalUnlock(HGLOBAL memory)
{
  std::lock_guard<std::mutex> guard(Lock());
  GlobalBlock* block = Find(memory);
  if (!block)
    return FALSE;
  // After two locks, the first unlock returns TRUE, the second FALSE with NO_ERROR, and a third
  // FALSE with ERROR_NOT_LOCKED.
  if (!(block->flags & GMEM_MOVEABLE) || block->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  if (--block->locks == 0) {
    SetLastError(NO_ERROR);
    return FALSE;
  }
  return TRUE;
}

SIZE_T GlobalSize(HGLOBAL memory)
{
  std::lock_guard<std::mutex> guard(Lock());
  GlobalBlock* block = Find(memory);
  return block ? block->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL memory)
{
  std::lock_guard<std::mutex> guard(Lock());
  GlobalBlock* block = Find(memory);
  if (!block)
    return memory;
  std::free(block->data);
  if (block->flags & GMEM_MOVEABLE)
    delete static_cast<char*>(memory);
  // The heap may already have reissued this address, but GlobalAlloc needs the mutex to record it,
  // so no newer entry is erased.
  Blocks().erase(memory);
  return nullptr;
}
