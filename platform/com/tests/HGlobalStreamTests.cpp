/*
 * Drives the memory stream through both kinds of ownership: a block it makes and frees itself, and
 * a caller's block it must leave alone. Each test goes on to look at the block through its global
 * handle, so what the stream reports can be compared with the memory beneath it.
 */
#include "objbase.h"

#include <gtest/gtest.h>
#include <string>

namespace {

LARGE_INTEGER Offset(LONGLONG value)
{
  LARGE_INTEGER offset;
  offset.QuadPart = value;
  return offset;
}

TEST(HGlobalStream, GrowsItsBlockAsItIsWrittenAndReadsItBack)
{
  IStream* stream = nullptr;
  ASSERT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, &stream));
  std::string text(100000, 'x');
  text[99999] = 'y';
  ULONG done = 0;
  ASSERT_EQ(S_OK, stream->Write(text.data(), ULONG(text.size()), &done));
  EXPECT_EQ(text.size(), done);
  HGLOBAL memory = nullptr;
  ASSERT_EQ(S_OK, GetHGlobalFromStream(stream, &memory));
  // The block may be larger than the data, so only a lower bound holds here; the exact length
  // comes from Stat below.
  EXPECT_GE(GlobalSize(memory), text.size());

  ULARGE_INTEGER position{};
  ASSERT_EQ(S_OK, stream->Seek(Offset(-1), STREAM_SEEK_END, &position));
  EXPECT_EQ(99999u, position.QuadPart);
  char last[4] = {};
  ASSERT_EQ(S_OK, stream->Read(last, sizeof(last), &done));
  // One byte was left of the four asked for. A short read still answers S_OK, so callers must look
  // at the count.
  EXPECT_EQ(1u, done);
  EXPECT_EQ('y', last[0]);
  // The position is now 100000, so this move would end at -100000, before the start.
  EXPECT_EQ(STG_E_INVALIDFUNCTION, stream->Seek(Offset(-200000), STREAM_SEEK_CUR, nullptr));

  STATSTG stat{};
  ASSERT_EQ(S_OK, stream->Stat(&stat, STATFLAG_NONAME));
  EXPECT_EQ(text.size(), stat.cbSize.QuadPart);
  // The last reference also frees the block, so memory must not be used after this.
  EXPECT_EQ(0u, stream->Release());
}

TEST(HGlobalStream, LeavesACallersBlockAliveUnlessToldToFreeIt)
{
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 3);
  std::memcpy(GlobalLock(memory), "abc", 3);
  GlobalUnlock(memory);
  IStream* stream = nullptr;
  ASSERT_EQ(S_OK, CreateStreamOnHGlobal(memory, FALSE, &stream));
  char read[3] = {};
  ULONG done = 0;
  ASSERT_EQ(S_OK, stream->Read(read, 3, &done));
  EXPECT_EQ(0, std::memcmp(read, "abc", 3));
  stream->Release();
  EXPECT_EQ(3u, GlobalSize(memory));
  EXPECT_EQ(nullptr, GlobalFree(memory));
  // The handle has just been freed, and the stream refuses it when it is created, not at the first
  // read.
  EXPECT_EQ(E_INVALIDARG, CreateStreamOnHGlobal(memory, FALSE, &stream));
}

} // namespace
