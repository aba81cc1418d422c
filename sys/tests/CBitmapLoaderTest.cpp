/*
 * Runs both bitmap loaders over real picture files and checks the size, the colour depth, the
 * pixels and the state left by a failed load. The parameterised tests take a fixture name with a
 * colour tolerance and share one pixel check, which expects bottom-up 32-bit rows. The last test
 * writes generated pictures to temporary files, loads each at full size and again with a room size
 * set, and compares the reduced decode with a smooth scaling of the full one.
 */
#include "CBitmapLoader.h"
#include "CDcBitmapLoader.h"
#include "PictureFixtures.h"

#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <string>

namespace {

struct LoadCase {
  const char* file;
  // Largest difference allowed in each colour channel; 0 asks for an exact match.
  int tolerance;
};

// The test framework finds this by argument-dependent lookup and prints the file name instead of
// the raw bytes of the struct.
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
      // The bottom row comes first in memory, so y counts back from 47: the probe (16, 12) is in
      // row 35, at byte 35 * 256 + 64 = 9024.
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
  // This loader hands out a new array that the caller must delete, so the smart pointer takes it
  // over.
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
  // GetObject fills a whole DIBSECTION only for a DIB section, so the returned size proves the
  // kind of bitmap as well as success.
  ASSERT_EQ(int(sizeof(section)), GetObject(loader.GetBitmap(), sizeof(section), &section));
  // A positive height means bottom-up rows, the order that ExpectQuadrants reads.
  EXPECT_EQ(48, section.dsBmih.biHeight);
  EXPECT_EQ(32, section.dsBmih.biBitCount);
  ASSERT_NE(nullptr, loader.GetData());
  // Here the data is the section's own memory, not a copy, so the caller must not free it.
  EXPECT_EQ(section.dsBm.bmBits, loader.GetData());
  ExpectQuadrants(loader.GetData());
  ASSERT_TRUE(loader.Load(PictureFixture(GetParam().file).c_str())) << "a second load replaces the first";
  ExpectQuadrants(loader.GetData());
}

// BMP and GIF keep these four colours exactly; JPEG is lossy, so each channel may be off by up to
// 8.
INSTANTIATE_TEST_SUITE_P(Formats, CBitmapLoaderTest,
                         testing::Values(LoadCase{"quadrants.bmp", 0}, LoadCase{"quadrants.jpg", 8},
                                         LoadCase{"quadrants.gif", 0}));

TEST(CBitmapLoaderFailures, FilesThatAreNoPictureFailCleanly)
{
  const std::string files[] = {PictureFixture("empty.bmp"), PictureFixture("missing.bmp"),
                               PictureFixture("text.txt"), PictureFixture("truncated.jpg"), "/tmp"};
  for (const std::string& file : files) {
    CDcBitmapLoader loader;
    // A good picture goes in first, so the zeros and nulls below prove that the failed load
    // dropped it.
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

namespace {

// A detailed picture: smooth gradients with a checker of fine lines, so that a wrong or
// blurred reduction shows in the comparison.
QImage DetailedPicture(int width, int height)
{
  QImage picture(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Squares of 16 pixels alternate in blue: 128 at (0, 0), 188 at (16, 0) and 128 again at
      // (16, 16). Blue stays within a byte.
      int line = ((x / 16) + (y / 16)) % 2 ? 60 : 0;
      picture.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128 + line));
    }
  return picture;
}

// Peak signal-to-noise ratio, in dB, of two pictures of the same size.
double Psnr(const QImage& a, const QImage& b)
{
  double squares = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
        squares += double(d) * d;
    }
  double mean = squares / (3.0 * a.width() * a.height());
  // Equal pictures have a mean of 0, which cannot be divided by, so they get a fixed high score. A
  // mean squared error of 65 gives about 30 dB.
  return mean == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mean);
}

QImage LoadedPicture(CBitmapLoader& loader)
{
  std::unique_ptr<unsigned char[]> bits(loader.GetData());
  // The image only wraps the loader's array, which is freed on return, so the result must hold
  // pixels of its own. Mirroring puts the top row first, as QImage expects.
  QImage rows(bits.get(), loader.GetWidth(), loader.GetHeight(), QImage::Format_RGB32);
  return rows.mirrored().copy();
}

} // namespace

TEST(CBitmapLoaderCover, AJpegDecodesAtTheSmallestScaleThatCoversTheSizeItIsShownAt)
{
  CTemporaryPictures pictures;
  std::string jpeg = pictures.Write("detail.jpg", DetailedPicture(1600, 1200));
  std::string portrait = pictures.Write("portrait.jpg", DetailedPicture(1200, 1600));
  std::string bmp = pictures.Write("detail.bmp", DetailedPicture(1600, 1200));
  // A fitted room need only cover the picture fitted into it: a portrait in a landscape box
  // is far narrower than the box.
  const struct {
    const std::string& path;
    // The expected sizes are eighths of the full picture. Covering 320 x 240 takes 2/8, 400 x 300,
    // as 1/8 is only 200 x 150; one more pixel of width, 401, needs 3/8, 600 x 450. The portrait
    // fitted into 640 x 480 is shown at 360 x 480, so 3/8, 450 x 600, is enough, while covering
    // that box takes 5/8. No room size or one too large gives the full size, and a BMP is not
    // reduced.
    bool fit;
    int roomWidth, roomHeight;
    int width, height;
  } cases[] = {
    {jpeg, false, 0, 0, 1600, 1200},     {jpeg, false, 320, 240, 400, 300},   {jpeg, false, 200, 150, 200, 150},
    {jpeg, false, 401, 240, 600, 450},   {jpeg, false, 320, 1000, 1400, 1050}, {jpeg, false, 2000, 2000, 1600, 1200},
    {bmp, false, 320, 240, 1600, 1200},  {portrait, false, 640, 480, 750, 1000}, {portrait, true, 640, 480, 450, 600},
    {jpeg, true, 640, 480, 800, 600},    {jpeg, true, 401, 1000, 600, 450},   {jpeg, true, 2000, 2000, 1600, 1200},
    {jpeg, false, 1599, 1, 1600, 1200},  {bmp, true, 320, 240, 1600, 1200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + (c.fit ? " fitted into " : " covering ") + std::to_string(c.roomWidth) + " x " +
                 std::to_string(c.roomHeight));
    CBitmapLoader full;
    ASSERT_TRUE(full.Load(c.path.c_str()));
    CBitmapLoader loader;
    // The room is set before Load, because the scale is chosen while decoding.
    if (c.fit)
      loader.SetFitSize(c.roomWidth, c.roomHeight);
    else
      loader.SetCoverSize(c.roomWidth, c.roomHeight);
    ASSERT_TRUE(loader.Load(c.path.c_str()));
    EXPECT_EQ(c.width, loader.GetWidth());
    EXPECT_EQ(c.height, loader.GetHeight());
    // The reduced decode is the whole picture, as a smooth reduction of the full decode.
    QImage reduced = LoadedPicture(full).scaled(loader.GetWidth(), loader.GetHeight(), Qt::IgnoreAspectRatio,
                                                Qt::SmoothTransformation);
    // A cropped, shifted or flipped decode would differ far more than the rounding between two
    // ways of scaling.
    EXPECT_GT(Psnr(reduced, LoadedPicture(loader)), 30.0);
  }
}
