#include "CBitmapLoader.h"
#include "CDcBitmapLoader.h"
#include "PictureFixtures.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

struct LoadCase {
  const char* file;
  int tolerance;
};

void PrintTo(const LoadCase& test, std::ostream* out)
{
  *out << test.file;
}

class CBitmapLoaderTest : public testing::TestWithParam<LoadCase> {
protected:
  // The quadrant colours at their centres, read from a 64 x 48 bottom-up 32-bit frame.
  void ExpectQuadrants(const unsigned char* pixels)
  {
    const struct {
      int x, y;
      QColor colour;
    } probes[] = {{16, 12, Qt::red}, {48, 12, Qt::green}, {16, 36, Qt::blue}, {48, 36, Qt::white}};
    for (const auto& probe : probes) {
      QColor got = PixelAt(pixels + size_t(47 - probe.y) * 64 * 4 + size_t(probe.x) * 4);
      EXPECT_NEAR(probe.colour.red(), got.red(), GetParam().tolerance) << probe.x << "," << probe.y;
      EXPECT_NEAR(probe.colour.green(), got.green(), GetParam().tolerance) << probe.x << "," << probe.y;
      EXPECT_NEAR(probe.colour.blue(), got.blue(), GetParam().tolerance) << probe.x << "," << probe.y;
    }
  }
};

TEST_P(CBitmapLoaderTest, LoadsThePictureWithItsSizeAndPixels)
{
  CBitmapLoader loader;
  ASSERT_TRUE(loader.Load(PictureFixture(GetParam().file).c_str()));
  EXPECT_NE(nullptr, loader.GetBitmap());
  EXPECT_EQ(64, loader.GetWidth());
  EXPECT_EQ(48, loader.GetHeight());
  EXPECT_EQ(colorRgb32, loader.GetColor());
  std::unique_ptr<unsigned char[]> copy(loader.GetData());
  ASSERT_NE(nullptr, copy);
  ExpectQuadrants(copy.get());
  loader.Detach();
  EXPECT_EQ(0, loader.GetWidth());
  EXPECT_EQ(nullptr, loader.GetData());
}

TEST_P(CBitmapLoaderTest, DcLoaderCopiesThePictureIntoABottomUpRgb32Frame)
{
  CDcBitmapLoader loader;
  ASSERT_TRUE(loader.Load(PictureFixture(GetParam().file).c_str()));
  EXPECT_EQ(colorRgb32, loader.GetColor());
  DIBSECTION section{};
  ASSERT_EQ(int(sizeof(section)), GetObject(loader.GetBitmap(), sizeof(section), &section));
  EXPECT_EQ(48, section.dsBmih.biHeight);
  EXPECT_EQ(32, section.dsBmih.biBitCount);
  ASSERT_NE(nullptr, loader.GetData());
  EXPECT_EQ(section.dsBm.bmBits, loader.GetData());
  ExpectQuadrants(loader.GetData());
  ASSERT_TRUE(loader.Load(PictureFixture(GetParam().file).c_str())) << "a second load replaces the first";
  ExpectQuadrants(loader.GetData());
}

INSTANTIATE_TEST_SUITE_P(Formats, CBitmapLoaderTest,
                         testing::Values(LoadCase{"quadrants.bmp", 0}, LoadCase{"quadrants.jpg", 8},
                                         LoadCase{"quadrants.gif", 0}));

TEST(CBitmapLoaderFailures, FilesThatAreNoPictureFailCleanly)
{
  const std::string files[] = {PictureFixture("empty.bmp"), PictureFixture("missing.bmp"),
                               PictureFixture("text.txt"), PictureFixture("truncated.jpg"), "/tmp"};
  for (const std::string& file : files) {
    CDcBitmapLoader loader;
    ASSERT_TRUE(loader.Load(PictureFixture("quadrants.bmp").c_str()));
    EXPECT_FALSE(loader.Load(file.c_str())) << file;
    EXPECT_EQ(0, loader.GetWidth()) << file;
    EXPECT_EQ(0, loader.GetHeight()) << file;
    EXPECT_EQ(nullptr, loader.GetData()) << file;
    EXPECT_EQ(nullptr, loader.GetBitmap()) << file;
  }
  CBitmapLoader plain;
  EXPECT_FALSE(plain.Load(nullptr));
  EXPECT_EQ(colorNone, plain.GetColor());
}

} // namespace
