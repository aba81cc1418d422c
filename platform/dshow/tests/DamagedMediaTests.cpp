// Media files damaged in ways the fuzz target found, kept so what they broke stays mended.
#include "CMediaFileStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A motion-JPEG stream whose later pictures are taller than the stream's size: each of
// those is refused rather than converted past the end of a sample of the stream's size.
TEST(DamagedMediaTest, APictureOfAnotherSizeIsRefused)
{
  CMediaFileStream stream;
  ASSERT_EQ(S_OK, stream.Open(std::string(QZ_TEST_DATA_DIR) + "/picture-size-change.avi", AVMEDIA_TYPE_VIDEO));
  ASSERT_EQ(16 * 16 * 4, stream.SampleSize());
  std::vector<BYTE> sample;
  REFERENCE_TIME start = 0, stop = 0;
  int delivered = 0;
  HRESULT result = S_OK;
  while ((result = stream.Next(sample, &start, &stop)) == S_OK) {
    EXPECT_EQ(size_t(stream.SampleSize()), sample.size());
    ++delivered;
  }
  EXPECT_EQ(VFW_E_INVALIDMEDIATYPE, result);
  EXPECT_GT(delivered, 0);
}

} // namespace
