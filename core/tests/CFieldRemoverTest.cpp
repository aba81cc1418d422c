/*
 * Feeds small frames to CFieldRemover, runs it in place and compares the buffer with the rows
 * expected afterwards. The RGB cases vary row order and the field kept, with an odd height so that
 * one row has no partner. The planar cases check that bytes after the luma plane stay as they
 * were.
 */
#include "CFieldRemover.h"
#include "VideoFrameSupport.h"

#include <gtest/gtest.h>

using namespace video_test;

namespace {

struct SFieldCase {
  int height;  // negative: bottom-up
  bool keepFirstField;
  int rows[5];  // the picture row each buffer row holds afterwards
};

// Buffer row r starts out holding red 10 x r.
TEST(CFieldRemoverTest, CopiesOneRowOfEachPairOverTheOther)
{
  // With height 5 the pairs are picture rows 0-1 and 2-3, and row 4 keeps its own content.
  // Bottom-up, the same pairs are buffer rows 4-3 and 2-1, which leaves buffer row 0 alone.
  const SFieldCase cases[] = {
      {5, false, {0, 0, 2, 2, 4}},
      {5, true, {1, 1, 3, 3, 4}},
      // Bottom-up: picture row 0 is buffer row 4.
      {-5, false, {0, 2, 2, 4, 4}},
      {-5, true, {0, 1, 1, 3, 3}},
  };
  for (const SFieldCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << (c.keepFirstField ? " keep first" : ""));
    Frame frame(Bytes(colorRgb32, 3, 5), 0);
    for (unsigned y = 0; y < 5; ++y)
      for (unsigned x = 0; x < 3; ++x)
        Put(frame, colorRgb32, 3, 5, x, y, {int(10 * y), 1, 2});
    CFieldRemover remover;
    remover.SetVideoFrame(frame.data(), colorRgb32, 3, c.height, c.keepFirstField);
    remover.Process();
    for (unsigned y = 0; y < 5; ++y)
      EXPECT_EQ(Get(frame, colorRgb32, 3, 5, 2, y)[0], 10 * c.rows[y]) << "buffer row " << y;
  }
}

TEST(CFieldRemoverTest, TouchesOnlyTheLumaOfPlanarFrames)
{
  Frame frame(Bytes(colorYv12, 4, 4));
  for (size_t i = 0; i < frame.size(); ++i)
    frame[i] = static_cast<unsigned char>(i);
  Frame before = frame;
  CFieldRemover remover;
  remover.SetVideoFrame(frame.data(), colorYv12, 4, 4, false);
  remover.Process();
  // Luma takes bytes 0 to 15, so row 1 (bytes 4 to 7) now repeats row 0.
  EXPECT_TRUE(std::equal(frame.begin() + 4, frame.begin() + 8, before.begin()));
  EXPECT_TRUE(std::equal(frame.begin() + 16, frame.end(), before.begin() + 16));

  Frame other(Bytes(colorYvu9, 4, 4), 7);
  remover.SetVideoFrame(other.data(), colorYvu9, 4, 4, false);
  remover.Process();
  EXPECT_EQ(std::count(other.begin(), other.end(), 7), long(other.size()));
}

} // namespace
