/*
 * Checks that a picture file is loaded by path, scaled into a frame of a set size, and loaded or
 * scaled again only when needed. The fixture asks for a 32 x 24 frame and writes a picture of one
 * colour, so the centre pixel tells which version of the file the frame came from.
 */
#include "CBitmapResizer.h"
#include "PictureFixtures.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class CBitmapResizerTest : public testing::Test {
protected:
  void SetUp() override
  {
    mResizer.SetBitmapWidth(32);
    mResizer.SetBitmapHeight(24);
    mPath = mPictures.Write("slide.bmp", 64, 48, QColor(200, 100, 50));
  }
  QColor Centre()
  {
    DIBSECTION section{};
    if (GetObject(mResizer.GetBitmap(), sizeof(section), &section) != int(sizeof(section)))
      return QColor();
    // Row 12, column 16 of a 32-pixel-wide frame is byte (12 * 32 + 16) * 4 = 1600.
    return PixelAt(static_cast<unsigned char*>(section.dsBm.bmBits) + (12 * 32 + 16) * 4);
  }

  CTemporaryPictures mPictures;
  std::string mPath;
  CBitmapResizer mResizer;
};

TEST_F(CBitmapResizerTest, ScalesThePictureIntoTheFrame)
{
  mResizer.SetFilePath(mPath.c_str());
  EXPECT_EQ(QColor(200, 100, 50), Centre());
  EXPECT_NE(nullptr, mResizer.GetDc());
}

TEST_F(CBitmapResizerTest, TheSamePathDoesNotReloadAndTheSameWidthDoesNotRescale)
{
  mResizer.SetFilePath(mPath.c_str());
  ASSERT_EQ(QColor(200, 100, 50), Centre());
  // The file changes under the same path, so the old colour below shows that it was not read
  // again.
  mPictures.Write("slide.bmp", 64, 48, QColor(10, 20, 30));
  mResizer.SetFilePath(mPath.c_str());
  mResizer.SetBitmapWidth(32);
  EXPECT_EQ(QColor(200, 100, 50), Centre()) << "neither reloaded nor rescaled";
  mResizer.SetBitmapWidth(33);
  mResizer.SetBitmapWidth(32);
  EXPECT_EQ(QColor(200, 100, 50), Centre()) << "rescaled from the picture already loaded";
  // A null path makes the resizer forget the current one, so setting the same path afterwards
  // reads the new file.
  mResizer.SetFilePath(nullptr);
  mResizer.SetFilePath(mPath.c_str());
  EXPECT_EQ(QColor(10, 20, 30), Centre());
}

TEST_F(CBitmapResizerTest, APictureThatFailsShowsNothingAndAnOverlongPathCountsAsEmpty)
{
  mResizer.SetFilePath(PictureFixture("text.txt").c_str());
  EXPECT_EQ(nullptr, mResizer.GetBitmap());
  mResizer.SetFilePath(mPath.c_str());
  ASSERT_EQ(QColor(200, 100, 50), Centre());
  // With its terminator this path needs MAX_PATH + 1 bytes.
  std::string overlong(MAX_PATH, 'a');
  mResizer.SetFilePath(overlong.c_str());
  EXPECT_STREQ("", mResizer.GetFilePath());
  EXPECT_EQ(nullptr, mResizer.GetBitmap());
}

} // namespace
