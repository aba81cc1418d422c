/*
 * Carves short-lived text out of the calling thread's buffer. Reserve moves a pointer through the
 * ring, and the other functions size their result, take the space from it and write into it, so a
 * pointer they return shares its memory with later results.
 */
#include "UStringBuffer.h"

#include "win_nls.h"

#include <cstdio>
#include <cstring>
#include <memory>

thread_local char UStringBuffer::sBuffer[UStringBuffer::kSize];
thread_local char* UStringBuffer::sCurrentPtr = nullptr;

namespace {

char* ReserveLarge(unsigned long size)
{
  constexpr int kSlots = 8;
  thread_local std::unique_ptr<char[]> slots[kSlots];
  thread_local int next = 0;
  next = (next + 1) % kSlots;
  // Moving round eight slots, the ninth large request on a thread frees the first one's buffer.
  slots[next].reset(new char[size]());
  return slots[next].get();
}

}  // namespace

bool UStringBuffer::Initialize()
{
  if (!sCurrentPtr) {
    std::memset(sBuffer, 0, kSize);
    sCurrentPtr = sBuffer;
  }
  return true;
}

char* UStringBuffer::Reserve(unsigned long size)
{
  Initialize();
  if (size > kSize)
    return ReserveLarge(size);
  // With 1000 bytes used, 23 more fit, while 24 would end exactly at the limit and start over at
  // the front.
  if (sCurrentPtr + size < sBuffer + kSize) {
    char* result = sCurrentPtr;
    sCurrentPtr += size;
    return result;
  }
  sCurrentPtr = sBuffer + size;
  return sBuffer;
}

char* UStringBuffer::Text(const char* text)
{
  if (!text)
    text = "";
  unsigned long size = std::strlen(text) + 1;
  char* result = Reserve(size);
  std::memcpy(result, text, size);
  return result;
}

char* UStringBuffer::Text(int value)
{
  char* result = Reserve(128);
  std::snprintf(result, 128, "%d", value);
  return result;
}

WCHAR* UStringBuffer::ToWide(const char* text)
{
  if (!text)
    text = "";
  // A length of -1 makes the count include the terminator, so the reserved space holds it too.
  int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  // One spare byte lets the result start on an even address.
  char* bytes = Reserve(2 * static_cast<unsigned long>(length) + 1);
  auto* wide = reinterpret_cast<WCHAR*>(bytes + (reinterpret_cast<uintptr_t>(bytes) & 1));
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide, length);
  return wide;
}

char* UStringBuffer::ToMultiByte(const WCHAR* text)
{
  static const WCHAR empty[1] = {0};
  if (!text)
    text = empty;
  int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  char* result = Reserve(static_cast<unsigned long>(length));
  WideCharToMultiByte(CP_ACP, 0, text, -1, result, length, nullptr, nullptr);
  return result;
}
