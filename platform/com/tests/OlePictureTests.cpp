/*
 * Feeds encoded images to OleLoadPicture through a memory stream and inspects the bitmap behind
 * the resulting picture. Load carries the bytes from a string into a global block, a stream and
 * then the picture; the tests read the pixels back with GetObject on the picture's handle. Success
 * is judged against known colours or Qt's own decoding, and failure by both the code and a nulled
 * result. No test here calls CoInitialize, so loading has to work on uninitialised threads too.
 */
#include "olectl.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Fixture(const char* name)
{
  return std::string(QZ_TEST_DATA_DIR) + "/" + name;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, not
// an error.
std::string Contents(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes in a movable block and a stream on it, freed with the stream.
HRESULT Load(const std::string& bytes, IPicture** picture)
{
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!memory)
    return E_OUTOFMEMORY;
  // A movable block's handle is not an address; the bytes can be reached only between the lock and
  // the unlock.
  std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
  GlobalUnlock(memory);
  IStream* stream = nullptr;
  // From here on the stream owns the block, so no path after this frees it directly.
  HRESULT result = CreateStreamOnHGlobal(memory, TRUE, &stream);
  if (FAILED(result))
    return result;
  result = OleLoadPicture(stream, LONG(bytes.size()), FALSE, IID_IPicture, reinterpret_cast<void**>(picture));
  // This frees the encoded bytes as well, so a picture that callers go on using must hold its own
  // pixels.
  stream->Release();
  return result;
}

struct Rgb {
  int red, green, blue;
};

// The fixtures are 64 x 48 in four quadrants: red, green on top; blue, white below.
struct PictureCase {
  const char* file;
  int tolerance;
};

// The test framework finds this by argument type and prints the file name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const PictureCase& test, std::ostream* out)
{
  *out << test.file;
}

class OlePictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(OlePictureTest, DecodesToA32BitBitmapOfItsOwnSize)
{
  IPicture* picture = nullptr;
  ASSERT_EQ(S_OK, Load(Contents(Fixture(GetParam().file)), &picture));
  SHORT type = 0;
  OLE_HANDLE handle = 0;
  ASSERT_EQ(S_OK, picture->get_Type(&type));
  EXPECT_EQ(PICTYPE_BITMAP, type);
  ASSERT_EQ(S_OK, picture->get_Handle(&handle));
  OLE_XSIZE_HIMETRIC width = 0;
  ASSERT_EQ(S_OK, picture->get_Width(&width));
  // An inch is 2540 units of 0.01 mm, so 64 * 2540 / 96 = 1693.3, cut to 1693.
  EXPECT_EQ(1693, width); // 64 pixels at 96 per inch

  DIBSECTION section{};
  // The full DIBSECTION size comes back only for a bitmap whose bits can be reached directly,
  // which the pixel checks below rely on.
  ASSERT_EQ(int(sizeof(section)), GetObject(reinterpret_cast<HGDIOBJ>(handle), sizeof(section), &section));
  EXPECT_EQ(64, section.dsBm.bmWidth);
  EXPECT_EQ(48, section.dsBm.bmHeight);
  EXPECT_EQ(32, section.dsBm.bmBitsPixel);
  // The sign of biHeight tells the row order and not the size; either order is accepted here.
  ASSERT_EQ(48, std::abs(section.dsBmih.biHeight));
  const bool bottomUp = section.dsBmih.biHeight > 0;
  const auto* bits = static_cast<const uint8_t*>(section.dsBm.bmBits);
  ASSERT_NE(nullptr, bits);
  auto at = [&](int x, int yFromTop) {
    // A row takes 64 * 4 = 256 bytes, with blue first in each pixel. For (16, 12) in a bottom-up
    // bitmap the row is 47 - 12 = 35, so the offset is 35 * 256 + 16 * 4 = 9024.
    const uint8_t* pixel = bits + size_t(bottomUp ? 47 - yFromTop : yFromTop) * 256 + size_t(x) * 4;
    return Rgb{pixel[2], pixel[1], pixel[0]};
  };
  const struct {
    int x, y;
    Rgb colour;
  } probes[] = {{16, 12, {255, 0, 0}}, {48, 12, {0, 255, 0}}, {16, 36, {0, 0, 255}}, {48, 36, {255, 255, 255}}};
  for (const auto& probe : probes) {
    Rgb got = at(probe.x, probe.y);
    EXPECT_NEAR(probe.colour.red, got.red, GetParam().tolerance) << probe.x << "," << probe.y;
    EXPECT_NEAR(probe.colour.green, got.green, GetParam().tolerance) << probe.x << "," << probe.y;
    EXPECT_NEAR(probe.colour.blue, got.blue, GetParam().tolerance) << probe.x << "," << probe.y;
  }
  // Zero shows that the loader handed over exactly one reference and kept none.
  EXPECT_EQ(0u, picture->Release());
}

// JPEG is lossy and may stray by 8 per channel; the other two formats must match exactly.
INSTANTIATE_TEST_SUITE_P(Formats, OlePictureTest,
                         testing::Values(PictureCase{"quadrants.bmp", 0}, PictureCase{"quadrants.jpg", 8},
                                         PictureCase{"quadrants.gif", 0}));

// A picture with detail in every channel, written as a JPEG of the given kind.
std::string Jpeg(bool grey, bool progressive)
{
  QImage picture(96, 72, QImage::Format_RGB32);
  // Red rises from left to right, green from top to bottom, and blue alternates in 8-pixel
  // squares: at (0, 0) it is 40, at (8, 0) it is 200. A swapped channel or a flipped image
  // therefore changes the pixels.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      picture.setPixel(x, y, qRgb(x * 255 / 96, y * 255 / 72, (x / 8 + y / 8) % 2 ? 200 : 40));
  // Converting the image first makes the writer store a single grey channel, not three equal ones.
  if (grey)
    picture = picture.convertToFormat(QImage::Format_Grayscale8);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(90);
  writer.setProgressiveScanWrite(progressive);
  EXPECT_TRUE(writer.write(picture));
  return buffer.data().toStdString();
}

// JPEGs are decoded by their own path: it must give the general reader's pixels, the
// unused byte of each set as the reader sets it.
TEST(OlePictureJpeg, DecodesEveryKindAsTheGeneralReaderDoes)
{
  const struct {
    const char* what;
    bool grey, progressive;
  } kinds[] = {{"colour", false, false}, {"grey", true, false}, {"progressive", false, true}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.what);
    std::string bytes = Jpeg(kind.grey, kind.progressive);
    // This pixel format fills the fourth byte with 0xFF, and the comparison below covers whole
    // rows, so that byte must match too.
    QImage expected = QImage::fromData(QByteArray::fromStdString(bytes), "jpeg").convertToFormat(QImage::Format_RGB32);
    IPicture* picture = nullptr;
    ASSERT_EQ(S_OK, Load(bytes, &picture));
    OLE_HANDLE handle = 0;
    ASSERT_EQ(S_OK, picture->get_Handle(&handle));
    DIBSECTION section{};
    ASSERT_EQ(int(sizeof(section)), GetObject(reinterpret_cast<HGDIOBJ>(handle), sizeof(section), &section));
    ASSERT_EQ(expected.width(), section.dsBm.bmWidth);
    // Here the height must be positive, because the row arithmetic below assumes bottom-up
    // storage.
    ASSERT_EQ(expected.height(), section.dsBmih.biHeight) << "bottom-up";
    const size_t row = size_t(expected.width()) * 4;
    int differing = 0;
    // Image row 0 is the last row of the bitmap: with 72 rows of 384 bytes it starts at 71 * 384 =
    // 27264. Counting the differing rows gives one failure per image instead of one per row.
    for (int y = 0; y < expected.height(); ++y)
      differing += std::memcmp(expected.constScanLine(y),
                               static_cast<const uint8_t*>(section.dsBm.bmBits) + (expected.height() - 1 - y) * row,
                               row) != 0;
    EXPECT_EQ(0, differing) << "rows that differ";
    picture->Release();
  }
}

TEST(OlePictureFailures, RefusesDataThatIsNoWholePicture)
{
  std::string jpeg = Contents(Fixture("quadrants.jpg"));
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"text", Contents(Fixture("text.txt"))},
      {"truncated JPEG", Contents(Fixture("truncated.jpg"))},
      {"JPEG without its end marker", jpeg.substr(0, jpeg.size() - 2)},
      {"bitmap header only", Contents(Fixture("quadrants.bmp")).substr(0, 54)},
      {"bare signature", "GIF89a"},
  };
  for (const auto& c : cases) {
    // An invalid non-null start value, never dereferenced, which proves that the loader clears the
    // result when it fails.
    IPicture* picture = reinterpret_cast<IPicture*>(1);
    EXPECT_EQ(CTL_E_INVALIDPICTURE, Load(c.bytes, &picture)) << c.what;
    EXPECT_EQ(nullptr, picture) << c.what;
  }
}

TEST(OlePictureFailures, RefusesAnEmptyStreamAndNullPointers)
{
  IStream* stream = nullptr;
  ASSERT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, &stream));
  void* picture = nullptr;
  // An empty stream is bad picture data, while a missing stream or result pointer is a caller's
  // error with a code of its own.
  EXPECT_EQ(CTL_E_INVALIDPICTURE, OleLoadPicture(stream, 0, FALSE, IID_IPicture, &picture));
  EXPECT_EQ(E_POINTER, OleLoadPicture(stream, 0, FALSE, IID_IPicture, nullptr));
  EXPECT_EQ(E_POINTER, OleLoadPicture(nullptr, 0, FALSE, IID_IPicture, &picture));
  stream->Release();
}

// A bitmap header that announces a picture past the cap is refused before decoding.
TEST(OlePictureFailures, RefusesPicturesPastTheSizeCap)
{
  std::string bmp = Contents(Fixture("quadrants.bmp"));
  const struct {
    // The first two sizes exceed the side limit by one, in width and then in height. The third has
    // its width exactly at the limit, so it cannot be refused for the width alone.
    LONG width, height;
  } sizes[] = {{QZ_PICTURE_MAX_SIDE + 1, 16}, {16, QZ_PICTURE_MAX_SIDE + 1}, {QZ_PICTURE_MAX_SIDE, 16000}};
  for (const auto& size : sizes) {
    std::string big = bmp;
    // The width follows the 14-byte file header and the 4-byte size field, at offset 18, and the
    // height comes next at 22. The rest of the file stays valid.
    std::memcpy(&big[18], &size.width, 4);
    std::memcpy(&big[22], &size.height, 4);
    IPicture* picture = nullptr;
    EXPECT_EQ(CTL_E_INVALIDPICTURE, Load(big, &picture)) << size.width << " x " << size.height;
  }
  // A JPEG's frame header: its height and width follow the marker, length and precision.
  std::string jpeg = Contents(Fixture("quadrants.jpg"));
  size_t frame = jpeg.find("\xFF\xC0");
  ASSERT_NE(std::string::npos, frame);
  // The marker, length, precision and height take 2 + 2 + 1 + 2 bytes, so the width starts at 7.
  // JPEG stores it high byte first, unlike the bitmap fields above.
  jpeg[frame + 7] = char(uint8_t((QZ_PICTURE_MAX_SIDE + 1) >> 8));
  jpeg[frame + 8] = char(uint8_t(QZ_PICTURE_MAX_SIDE + 1));
  IPicture* picture = nullptr;
  EXPECT_EQ(CTL_E_INVALIDPICTURE, Load(jpeg, &picture)) << "a JPEG past the cap";
}

TEST(OlePictureThreads, DecodesOnSeveralThreadsAtOnce)
{
  std::string jpeg = Contents(Fixture("quadrants.jpg"));
  std::vector<std::thread> threads;
  // Starting from E_FAIL means that a result never written counts as a failure. Each thread writes
  // only its own element, so no lock is needed.
  std::vector<HRESULT> results(4, E_FAIL);
  for (size_t i = 0; i < results.size(); ++i)
    threads.emplace_back([&, i] {
      IPicture* picture = nullptr;
      results[i] = Load(jpeg, &picture);
      if (picture)
        picture->Release();
    });
  // All threads must have finished before the results are read, and before the shared JPEG bytes
  // go out of scope.
  for (auto& thread : threads)
    thread.join();
  for (HRESULT result : results)
    EXPECT_EQ(S_OK, result);
}

} // namespace
