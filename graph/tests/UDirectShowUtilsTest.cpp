/*
 * Checks the helpers that translate between colour formats and DirectShow media types, and those
 * that search a filter for pins. The header tests compare a table of formats with the bitmap
 * header written for each. The media type tests then build format blocks on top of one another to
 * see what a conversion keeps, replaces or clears. The pin tests use the test source filter, and
 * follow the COM rule that a returned pin or media type belongs to the caller.
 */
#include "TestFilters.h"
#include "UDirectShowPins.h"
#include "UDirectShowUtils.h"
#include "UColorSpace.h"

#include <gtest/gtest.h>

namespace {

struct HeaderCase {
  EColorFormat format;
  // The expected return value. Where it is false, the fields after it are not compared.
  bool filled;
  WORD bitCount;
  DWORD compression;
  LONG height; // for a 320 x 240 top-down request
  DWORD redMask;
};

void PrintTo(const HeaderCase& test, std::ostream* out)
{
  *out << "Format" << static_cast<int>(test.format);
}

class FillBitmapInfoHeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(FillBitmapInfoHeaderTest, FollowsTheFormatTable)
{
  const HeaderCase& c = GetParam();
  // The colour masks of a BI_BITFIELDS header follow it directly in memory, so the block reserves
  // room for three. It starts zeroed, so a format without masks must leave a red mask of 0.
  struct {
    BITMAPINFOHEADER header;
    DWORD masks[3];
  } block{};
  EXPECT_EQ(c.filled, UDirectShowUtils::FillBitmapInfoHeader(c.format, 320, 240, true, &block.header));
  EXPECT_EQ(40u, block.header.biSize);
  EXPECT_EQ(320, block.header.biWidth);
  EXPECT_EQ(1, block.header.biPlanes);
  if (!c.filled) {
    // The request was top-down, yet the height stays positive, because the sign is set only for
    // formats that are filled in.
    EXPECT_EQ(240, block.header.biHeight) << "only the common fields are written";
    return;
  }
  EXPECT_EQ(c.bitCount, block.header.biBitCount);
  EXPECT_EQ(c.compression, block.header.biCompression);
  // A negative height marks a top-down picture. The RGB rows expect -240, while the YUV rows keep
  // 240 for the same request.
  EXPECT_EQ(c.height, block.header.biHeight);
  EXPECT_EQ(DWORD(UColorSpace::GetImageSize(c.bitCount, 320, 240)), block.header.biSizeImage);
  EXPECT_EQ(c.redMask, block.masks[0]);
  EXPECT_NE(GUID_NULL, UDirectShowUtils::GetColorType(c.format));
}

// Red takes five bits in both 16-bit layouts: bits 10 to 14 give 0x7C00 and bits 11 to 15 give
// 0xF800. For the YUV rows the compression is the FOURCC, which is the first field of the sub
// type's GUID.
INSTANTIATE_TEST_SUITE_P(
    Formats, FillBitmapInfoHeaderTest,
    testing::Values(HeaderCase{colorRgb555, true, 16, BI_BITFIELDS, -240, 0x7C00},
                    HeaderCase{colorRgb565, true, 16, BI_BITFIELDS, -240, 0xF800},
                    HeaderCase{colorRgb24, true, 24, BI_RGB, -240, 0}, HeaderCase{colorRgb32, true, 32, BI_RGB, -240, 0},
                    HeaderCase{colorArgb32, true, 32, BI_RGB, -240, 0},
                    HeaderCase{colorYuy2, true, 16, MEDIASUBTYPE_YUY2.Data1, 240, 0},
                    HeaderCase{colorYv12, true, 12, MEDIASUBTYPE_YV12.Data1, 240, 0},
                    HeaderCase{colorYvu9, true, 9, MEDIASUBTYPE_YVU9.Data1, 240, 0},
                    HeaderCase{colorY411, false, 0, 0, 0, 0}, HeaderCase{colorAbgr32, false, 0, 0, 0, 0},
                    HeaderCase{color8Bit, false, 0, 0, 0, 0}));

TEST(UDirectShowUtils, ColorFormatOfATypeNeedsVideoOfAKnownSubType)
{
  CMediaType type(&MEDIATYPE_Video);
  type.SetSubtype(&MEDIASUBTYPE_RGB565);
  EXPECT_EQ(colorRgb565, UDirectShowUtils::GetColorFormat(&type));
  // An 8-bit sub type has no colour format here even though the major type is video. Below, a
  // known sub type is refused because the major type is audio.
  type.SetSubtype(&MEDIASUBTYPE_RGB8);
  EXPECT_EQ(colorNone, UDirectShowUtils::GetColorFormat(&type));
  type.SetType(&MEDIATYPE_Audio);
  type.SetSubtype(&MEDIASUBTYPE_RGB565);
  EXPECT_EQ(colorNone, UDirectShowUtils::GetColorFormat(&type));
  EXPECT_EQ(GUID_NULL, UDirectShowUtils::GetColorType(colorRgba32));
}

TEST(UDirectShowUtils, MakeVideoInfoGrowsAShortBlockWithItsTailZeroed)
{
  CMediaType type(&MEDIATYPE_Video);
  type.SetFormatType(&FORMAT_VideoInfo);
  // VIDEOINFOHEADER ends at the bitmap header and lacks the room for masks and palette that
  // VIDEOINFO has. The block must therefore grow, which can move it, so the test fetches Format()
  // again afterwards instead of using this pointer.
  auto* header = reinterpret_cast<VIDEOINFOHEADER*>(type.AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
  header->AvgTimePerFrame = 400000;
  UDirectShowUtils::MakeVideoInfo(&type, colorRgb565, false, 64, 48);
  ASSERT_EQ(sizeof(VIDEOINFO), type.FormatLength());
  auto* info = reinterpret_cast<VIDEOINFO*>(type.Format());
  EXPECT_EQ(400000, info->AvgTimePerFrame);
  EXPECT_EQ(MEDIASUBTYPE_RGB565, *type.Subtype());
  EXPECT_EQ(0xF800u, info->dwBitMasks[0]);
  // Masks and palette share one union, and the three masks cover only its first entries. Entry 255
  // lies in the added tail and shows that it was cleared.
  EXPECT_EQ(0, info->bmiColors[255].rgbRed);
  // Two bytes a pixel make 6144 bytes.
  EXPECT_EQ(64u * 48 * 2, type.GetSampleSize());
  EXPECT_EQ(48, info->rcTarget.bottom);
}

TEST(UDirectShowUtils, MakeVideoInfo2ConvertsAVideoInfoKeepingRatesAndRectangles)
{
  CMediaType type(&MEDIATYPE_Video);
  // The type has no format block yet, so this call has to create one.
  UDirectShowUtils::MakeVideoInfo(&type, colorRgb32, false, 64, 48);
  auto* info = reinterpret_cast<VIDEOINFO*>(type.Format());
  info->dwBitRate = 1234;
  info->AvgTimePerFrame = 333667;
  UDirectShowUtils::MakeVideoInfo2(&type, colorRgb24, true, 64, 48);
  ASSERT_EQ(FORMAT_VideoInfo2, *type.FormatType());
  // The new block is sized for the header and its masks, not for a palette.
  ASSERT_EQ(ULONG(SIZE_VIDEOHEADER2_MASKS), type.FormatLength());
  auto* info2 = reinterpret_cast<VIDEOINFOHEADER2*>(type.Format());
  EXPECT_EQ(1234u, info2->dwBitRate);
  EXPECT_EQ(333667, info2->AvgTimePerFrame);
  // A VIDEOINFO carries no aspect ratio, so there is none to take over.
  EXPECT_EQ(0u, info2->dwPictAspectRatioX);
  EXPECT_EQ(-48, info2->bmiHeader.biHeight);
  unsigned short width = 0, height = 0;
  // The size is reported without the sign, 48 for a stored height of -48.
  UDirectShowUtils::GetVideoSize(&type, width, height);
  EXPECT_EQ(64, width);
  EXPECT_EQ(48, height);

  CMediaType audio(&MEDIATYPE_Audio);
  audio.SetFormatType(&FORMAT_WaveFormatEx);
  UDirectShowUtils::MakeVideoInfo(&audio, colorRgb32, false, 64, 48);
  EXPECT_EQ(FORMAT_WaveFormatEx, *audio.FormatType()) << "other format types are left alone";
}

TEST(UDirectShowUtils, ThisLayerAnswersAsDirectX81)
{
  EXPECT_EQ(0x801ul, UDirectShowUtils::GetDXVersion());
}

TEST(UDirectShowPins, PinsAreFoundByDirectionTypeAndName)
{
  HRESULT result = S_OK;
  CUnknown* source = CTestSource::CreateInstance(nullptr, &result);
  // A new CUnknown starts with a count of zero, so it needs a reference before an interface is
  // queried and released.
  source->NonDelegatingAddRef();
  IBaseFilter* filter = nullptr;
  ASSERT_EQ(S_OK, source->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&filter)));
  // GUID_NULL leaves that part of the type open. The last row fails although both parts are open,
  // because the source has no input pin.
  const struct {
    bool input;
    GUID major, sub;
    bool found;
  } byType[] = {{false, GUID_NULL, GUID_NULL, true},
                {false, MEDIATYPE_Video, GUID_NULL, true},
                {false, MEDIATYPE_Video, MEDIASUBTYPE_RGB24, true},
                {false, GUID_NULL, MEDIASUBTYPE_RGB32, true},
                {false, MEDIATYPE_Video, MEDIASUBTYPE_YUY2, false},
                {false, MEDIATYPE_Audio, GUID_NULL, false},
                {true, GUID_NULL, GUID_NULL, false}};
  for (const auto& c : byType) {
    IPin* pin = FindPinByType(filter, c.input, c.major, c.sub);
    EXPECT_EQ(c.found, pin != nullptr) << c.input << " " << c.major.Data1 << " " << c.sub.Data1;
    // A pin that was found comes with a reference, which the caller gives back.
    if (pin)
      pin->Release();
  }
  AM_MEDIA_TYPE* found = nullptr;
  // A part of the name is enough: "utp" occurs in "Output". Case counts, so "output" finds nothing
  // further down, and neither does the right name with the wrong direction.
  IPin* output = FindPinByName(filter, false, "utp");
  ASSERT_NE(nullptr, output);
  EXPECT_TRUE(PinOffersType(output, MEDIATYPE_Video, MEDIASUBTYPE_RGB24, &found));
  ASSERT_NE(nullptr, found);
  EXPECT_EQ(MEDIASUBTYPE_RGB24, found->subtype);
  // The matching type is a copy handed to the caller, who frees it with its format block.
  DeleteMediaType(found);
  EXPECT_EQ(nullptr, FindPinByName(filter, false, "output"));
  EXPECT_EQ(nullptr, FindPinByName(filter, true, "Output"));
  EXPECT_EQ(nullptr, FindPinByType(nullptr, false, GUID_NULL, GUID_NULL));
  output->Release();
  filter->Release();
  source->NonDelegatingRelease();
}

TEST(UDirectShowPins, UncompressedVideoIsRgbOrOneOfFourYuvLayouts)
{
  // The YUV layouts are accepted by a fixed list. IYUV and AYUV are refused although they hold
  // plain samples too, so a caller cannot take false to mean that a codec is involved.
  const struct {
    DWORD compression;
    bool uncompressed;
  } cases[] = {{BI_RGB, true},
               {BI_BITFIELDS, true},
               {MEDIASUBTYPE_YUY2.Data1, true},
               {MEDIASUBTYPE_YVYU.Data1, true},
               {MEDIASUBTYPE_UYVY.Data1, true},
               {MEDIASUBTYPE_YV12.Data1, true},
               {MEDIASUBTYPE_IYUV.Data1, false},
               {MEDIASUBTYPE_AYUV.Data1, false},
               {BI_RLE8, false}};
  for (const auto& c : cases) {
    BITMAPINFOHEADER header{};
    header.biCompression = c.compression;
    EXPECT_EQ(c.uncompressed, IsUncompressedVideo(&header)) << c.compression;
  }
  EXPECT_FALSE(IsUncompressedVideo(nullptr));
}

} // namespace
