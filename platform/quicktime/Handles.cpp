#include "qt_memory.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The handle is the address of the block's master pointer, the first member.
struct HandleBlock {
  Ptr master;
  long size;
};

thread_local OSErr sMemError = noErr;

HandleBlock* BlockOf(Handle handle)
{
  return reinterpret_cast<HandleBlock*>(handle);
}

} // namespace

Handle NewHandle(long size)
{
  if (size < 0) {
    sMemError = paramErr;
    return nullptr;
  }
  auto* block = new (std::nothrow) HandleBlock{nullptr, size};
  // One byte at least, so an empty handle still has a master pointer to lock.
  if (block)
    block->master = static_cast<Ptr>(std::calloc(size_t(size) + 1, 1));
  if (!block || !block->master) {
    delete block;
    sMemError = memFullErr;
    return nullptr;
  }
  sMemError = noErr;
  return &block->master;
}

void DisposeHandle(Handle handle)
{
  if (!handle) {
    sMemError = nilHandleErr;
    return;
  }
  std::free(BlockOf(handle)->master);
  delete BlockOf(handle);
  sMemError = noErr;
}

long GetHandleSize(Handle handle)
{
  if (!handle) {
    sMemError = nilHandleErr;
    return 0;
  }
  sMemError = noErr;
  return BlockOf(handle)->size;
}

void SetHandleSize(Handle handle, long size)
{
  if (!handle || size < 0) {
    sMemError = handle ? paramErr : nilHandleErr;
    return;
  }
  HandleBlock* block = BlockOf(handle);
  if (size == block->size) {
    sMemError = noErr;
    return;
  }
  auto* grown = static_cast<Ptr>(std::realloc(block->master, size_t(size) + 1));
  if (!grown) {
    sMemError = memFullErr;
    return;
  }
  if (size > block->size)
    std::memset(grown + block->size, 0, size_t(size - block->size));
  block->master = grown;
  block->size = size;
  sMemError = noErr;
}

// Blocks move only when resized, so locking has nothing to hold still.
void HLock(Handle handle)
{
  sMemError = handle ? noErr : nilHandleErr;
}

void HUnlock(Handle handle)
{
  sMemError = handle ? noErr : nilHandleErr;
}

OSErr MemError()
{
  return sMemError;
}
