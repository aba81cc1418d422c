/*
 * Exercises the memory allocator through IMemAllocator, and the way media types own their format
 * blocks. The fixture makes a fresh allocator for each of its tests, so the calls inside a test
 * are its whole history: set properties, commit, lend, decommit, release. One test judges what
 * SetProperties grants or refuses; the other walks a single-buffer allocator through two commit
 * cycles. The media type test needs no fixture and works on CMediaType values and one heap copy.
 */
#include "streams.h"

#include <future>
#include <gtest/gtest.h>

namespace {

class AllocatorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_MemoryAllocator, nullptr, CLSCTX_INPROC_SERVER, IID_IMemAllocator,
                                     reinterpret_cast<void**>(&mAllocator)));
  }
  void TearDown() override
  {
    mAllocator->Release();
    CoUninitialize();
  }
  HRESULT Set(LONG buffers, LONG size, LONG align, LONG prefix, ALLOCATOR_PROPERTIES* actual)
  {
    // The fields stand in the structure's own order: count, size, alignment, prefix.
    ALLOCATOR_PROPERTIES request = {buffers, size, align, prefix};
    return mAllocator->SetProperties(&request, actual);
  }

  IMemAllocator* mAllocator = nullptr;
};

TEST_F(AllocatorTest, PropertiesKeepBuffersAligned)
{
  struct Case {
    ALLOCATOR_PROPERTIES request;
    HRESULT result;
    LONG grantedSize;
  };
  // The granted size makes prefix and buffer together a multiple of the alignment: 10 + 4 = 14
  // rounds up to 16, and 16 less the prefix leaves 12. Alignments 3 and 0 are refused as not being
  // powers of two. In the last row 0x10000 buffers of 0x10000 bytes come to 2^32, more than a LONG
  // can hold.
  const Case cases[] = {
      {{2, 100, 1, 0}, S_OK, 100},
      {{2, 10, 8, 4}, S_OK, 12},
      {{1, 16, 16, 0}, S_OK, 16},
      {{1, 16, 3, 0}, VFW_E_BADALIGN, 0},
      {{1, 16, 0, 0}, VFW_E_BADALIGN, 0},
      {{-1, 16, 1, 0}, E_INVALIDARG, 0},
      {{1, -16, 1, 0}, E_INVALIDARG, 0},
      {{0x10000, 0x10000, 1, 0}, E_OUTOFMEMORY, 0},
  };
  for (const Case& c : cases) {
    ALLOCATOR_PROPERTIES request = c.request, actual = {};
    EXPECT_EQ(c.result, mAllocator->SetProperties(&request, &actual)) << c.request.cbBuffer << "/" << c.request.cbAlign;
    if (SUCCEEDED(c.result)) {
      EXPECT_EQ(c.grantedSize, actual.cbBuffer);
    }
  }
}

TEST_F(AllocatorTest, BuffersAreLentWhileCommitted)
{
  ALLOCATOR_PROPERTIES actual;
  IMediaSample* sample = nullptr;
  EXPECT_EQ(VFW_E_SIZENOTSET, mAllocator->Commit());
  ASSERT_EQ(S_OK, Set(1, 64, 16, 0, &actual));
  EXPECT_EQ(VFW_E_NOT_COMMITTED, mAllocator->GetBuffer(&sample, nullptr, nullptr, 0));
  ASSERT_EQ(S_OK, mAllocator->Commit());
  // Properties are locked while committed, and stay locked after the decommit until the lent
  // sample comes back.
  EXPECT_EQ(VFW_E_ALREADY_COMMITTED, Set(1, 64, 16, 0, &actual));
  ASSERT_EQ(S_OK, mAllocator->GetBuffer(&sample, nullptr, nullptr, 0));
  BYTE* buffer = nullptr;
  sample->GetPointer(&buffer);
  EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(buffer) % 16);
  EXPECT_EQ(64, sample->GetSize());
  IMediaSample* second = nullptr;
  // With AM_GBF_NOWAIT the empty pool answers at once; without it this call would block, as the
  // one below does.
  EXPECT_EQ(VFW_E_TIMEOUT, mAllocator->GetBuffer(&second, nullptr, nullptr, AM_GBF_NOWAIT));

  // A waiting request is released by the decommit, and the lent sample still works.
  auto waiting = std::async(std::launch::async, [&] {
    IMediaSample* waited = nullptr;
    return mAllocator->GetBuffer(&waited, nullptr, nullptr, 0);
  });
  // A timeout here shows that the request is still blocked, so its later result comes from the
  // decommit.
  EXPECT_EQ(std::future_status::timeout, waiting.wait_for(std::chrono::milliseconds(20)));
  ASSERT_EQ(S_OK, mAllocator->Decommit());
  EXPECT_EQ(VFW_E_NOT_COMMITTED, waiting.get());
  EXPECT_EQ(VFW_E_BUFFERS_OUTSTANDING, Set(1, 64, 16, 0, &actual));
  REFERENCE_TIME start = 5, end = 9;
  EXPECT_EQ(S_OK, sample->SetTime(&start, &end));
  sample->Release();
  EXPECT_EQ(S_OK, Set(1, 64, 16, 0, &actual));

  // A sample lent again carries nothing of its last use.
  ASSERT_EQ(S_OK, mAllocator->Commit());
  ASSERT_EQ(S_OK, mAllocator->GetBuffer(&sample, nullptr, nullptr, 0));
  EXPECT_EQ(VFW_E_SAMPLE_TIME_NOT_SET, sample->GetTime(&start, &end));
  EXPECT_EQ(S_OK, sample->SetTime(&start, nullptr));
  EXPECT_EQ(VFW_S_NO_STOP_TIME, sample->GetTime(&start, &end));
  // One byte more than the 64 the buffer holds.
  EXPECT_EQ(VFW_E_BUFFER_OVERFLOW, sample->SetActualDataLength(65));
  AM_MEDIA_TYPE* type = nullptr;
  EXPECT_EQ(S_FALSE, sample->GetMediaType(&type));
  sample->Release();
}

TEST(MediaTypeTest, CopiesOwnTheirFormatBlocks)
{
  CMediaType original(&MEDIATYPE_Video);
  original.SetFormatType(&FORMAT_VideoInfo);
  auto* info = reinterpret_cast<VIDEOINFOHEADER*>(original.AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
  ASSERT_NE(nullptr, info);
  info->bmiHeader.biWidth = 640;
  CMediaType copy(original);
  EXPECT_TRUE(copy == original);
  EXPECT_NE(original.Format(), copy.Format());
  reinterpret_cast<VIDEOINFOHEADER*>(copy.Format())->bmiHeader.biWidth = 320;
  EXPECT_FALSE(copy == original);
  EXPECT_EQ(640, reinterpret_cast<VIDEOINFOHEADER*>(original.Format())->bmiHeader.biWidth);
  // Growing the block keeps its leading bytes, and both structures begin with the same fields, so
  // the width of 320 can still be read.
  BYTE* grown = copy.ReallocFormatBuffer(sizeof(VIDEOINFO));
  ASSERT_NE(nullptr, grown);
  EXPECT_EQ(320, reinterpret_cast<VIDEOINFO*>(grown)->bmiHeader.biWidth);
  AM_MEDIA_TYPE* created = CreateMediaType(&copy);
  ASSERT_NE(nullptr, created);
  EXPECT_EQ(sizeof(VIDEOINFO), created->cbFormat);
  DeleteMediaType(created);
  // These types name only a major type; the subtype and format left unset match anything.
  const CMediaType video(&MEDIATYPE_Video), audio(&MEDIATYPE_Audio);
  EXPECT_TRUE(copy.MatchesPartial(&video));
  EXPECT_FALSE(copy.MatchesPartial(&audio));
}

} // namespace
