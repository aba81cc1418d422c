/*
 * Translates between colour formats and DirectShow media types through one table, kFormats, which
 * is read in both directions. To propose a type, ModifyWith asks a preference function for a
 * format, orientation and block kind; MakeVideoInfo or MakeVideoInfo2 then has ConvertFormat bring
 * the format block to the right kind and size, and FinishType writes sub type, header and sample
 * size. GetVideoSize reads the dimensions back out of such a block. GetDXVersion stands apart and
 * only probes for system libraries.
 */
#include "UDirectShowUtils.h"

#include "UColorPreference.h"
#include "UColorSpace.h"

#include "windows.h"

#include <cstdlib>
#include <cstring>

namespace {

// One pixel format with its sub type and header values. A new format needs a row here to be known
// to GetColorType, GetColorFormat and FillBitmapInfoHeader alike.
struct SFormatRow {
  EColorFormat format;
  const GUID* subtype;
  WORD bitCount; // 0: no header
  DWORD compression; // the YUV formats' compression is their four-character code
  bool rgb;
};

// In the order GetColorFormat compares the sub types.
const SFormatRow kFormats[] = {
    {colorRgb555, &MEDIASUBTYPE_RGB555, 16, BI_BITFIELDS, true},
    {colorRgb565, &MEDIASUBTYPE_RGB565, 16, BI_BITFIELDS, true},
    {colorRgb24, &MEDIASUBTYPE_RGB24, 24, BI_RGB, true},
    {colorArgb32, &MEDIASUBTYPE_ARGB32, 32, BI_RGB, true},
    {colorRgb32, &MEDIASUBTYPE_RGB32, 32, BI_RGB, true},
    {colorUyvy, &MEDIASUBTYPE_UYVY, 16, 0, false},
    {colorYuy2, &MEDIASUBTYPE_YUY2, 16, 0, false},
    {colorYvyu, &MEDIASUBTYPE_YVYU, 16, 0, false},
    {colorAyuv, &MEDIASUBTYPE_AYUV, 32, 0, false},
    {colorY411, &MEDIASUBTYPE_Y411, 0, 0, false},
    {colorY211, &MEDIASUBTYPE_Y211, 0, 0, false},
    {colorIf09, &MEDIASUBTYPE_IF09, 0, 0, false},
    {colorIyuv, &MEDIASUBTYPE_IYUV, 12, 0, false},
    {colorYv12, &MEDIASUBTYPE_YV12, 12, 0, false},
    {colorYvu9, &MEDIASUBTYPE_YVU9, 9, 0, false},
};

// NULL for a format without a row, which callers must check before using the result.
const SFormatRow* RowOf(EColorFormat format)
{
  for (const SFormatRow& row : kFormats)
    if (row.format == format)
      return &row;
  return nullptr;
}

// VIDEOINFO already has room for a palette or colour masks behind its header, so its plain size is
// enough.
const ULONG kVideoInfoSize = sizeof(VIDEOINFO);
// VIDEOINFOHEADER2 ends with its bitmap header, so the three mask words are added to the size: 112
// + 12 = 124 bytes.
const ULONG kVideoInfo2Size = SIZE_VIDEOHEADER2_MASKS;

// Brings the type's block to the wanted format type and at least the wanted size, zeroing
// what is added; false for a type of another format type, which is left alone.
template <class From, class To>
To* ConvertFormat(CMediaType* type, const GUID& toFormat, const GUID& fromFormat, ULONG size)
{
  if (IsEqualGUID(*type->FormatType(), fromFormat)) {
    // The new block is built apart because the old one, still inside the type, is the source of
    // the copy; SetFormat then makes the type's own copy, so this one is freed.
    auto* block = static_cast<BYTE*>(std::calloc(1, size));
    if (!block)
      return nullptr;
    // A block shorter than From is not read, which keeps the copy within its bounds; the rates and
    // frame time are then zero.
    if (type->Format() && type->FormatLength() >= sizeof(From))
      UDirectShowUtils::CopyVideoInfo(reinterpret_cast<From*>(type->Format()), reinterpret_cast<To*>(block));
    type->SetFormatType(&toFormat);
    type->ResetFormatBuffer();
    BOOL set = type->SetFormat(block, size);
    std::free(block);
    return set ? reinterpret_cast<To*>(type->Format()) : nullptr;
  }
  if (IsEqualGUID(*type->FormatType(), toFormat)) {
    ULONG old = type->Format() ? type->FormatLength() : 0;
    // The block only ever grows. A bare 88-byte VIDEOINFOHEADER asked to hold 1128 bytes keeps its
    // 88 and gets 1040 zero bytes after them; a larger block stays as it is.
    if (old < size) {
      if (!type->ReallocFormatBuffer(size))
        return nullptr;
      std::memset(type->Format() + old, 0, size - old);
    }
    return reinterpret_cast<To*>(type->Format());
  }
  if (IsEqualGUID(*type->FormatType(), GUID_NULL)) {
    type->SetFormatType(&toFormat);
    return reinterpret_cast<To*>(type->AllocFormatBuffer(size));
  }
  return nullptr;
}

// The sample size comes last because it is taken from biSizeImage, which FillBitmapInfoHeader has
// to compute first.
template <class Info> void FinishType(CMediaType* type, Info* info, EColorFormat format, bool topDown,
                                      unsigned short width, unsigned short height)
{
  GUID subtype = UDirectShowUtils::GetColorType(format);
  type->SetSubtype(&subtype);
  UDirectShowUtils::FillBitmapInfoHeader(format, width, height, topDown, info);
  type->SetSampleSize(info->bmiHeader.biSizeImage);
}

// The common shape of the preference functions, so that ModifyWith can serve the three Modify
// methods.
typedef bool (*PreferenceFunction)(EColorFormat wanted, EColorFormat current, int index, EColorFormat& format,
                                   bool& topDown, bool& videoInfo2);

bool ModifyWith(PreferenceFunction preference, int index, CMediaType* type, EColorFormat wanted,
                unsigned short width, unsigned short height)
{
  // Top-down and VIDEOINFOHEADER2 are the starting values, in force unless the preference function
  // changes them.
  EColorFormat chosen = colorNone;
  bool topDown = true, videoInfo2 = true;
  // The current format must be read before the type is rewritten below, since the preference
  // function takes it as input. Its false is passed on and leaves the type untouched.
  if (!preference(wanted, UDirectShowUtils::GetColorFormat(type), index, chosen, topDown, videoInfo2))
    return false;
  if (videoInfo2)
    UDirectShowUtils::MakeVideoInfo2(type, chosen, topDown, width, height);
  else
    UDirectShowUtils::MakeVideoInfo(type, chosen, topDown, width, height);
  return true;
}

// Fits the screen capture preference to PreferenceFunction; the wanted and current formats have no
// say in it.
bool ScreenCapturePreference(EColorFormat, EColorFormat, int index, EColorFormat& format, bool& topDown,
                             bool& videoInfo2)
{
  return UColorPreference::GetScreenCapturePreferedColor(index, format, topDown, videoInfo2);
}

template <class Info> void GetSize(const Info* info, unsigned short& width, unsigned short& height)
{
  // A target edge of 0 counts as unset and the header decides, for width and height separately.
  // With an empty rectangle, biWidth 320 and biHeight -240 the result is 320 by 240, as a negative
  // height only marks a top-down image.
  width = (unsigned short)(info->rcTarget.right ? info->rcTarget.right : info->bmiHeader.biWidth);
  height = (unsigned short)(info->rcTarget.bottom ? info->rcTarget.bottom : std::abs(info->bmiHeader.biHeight));
}

// The rectangles, rates, frame time and the 40-byte header, which both blocks carry.
template <class From, class To> void CopyCommonFields(const From& from, To& to)
{
  to.rcSource = from.rcSource;
  to.rcTarget = from.rcTarget;
  to.dwBitRate = from.dwBitRate;
  to.dwBitErrorRate = from.dwBitErrorRate;
  to.AvgTimePerFrame = from.AvgTimePerFrame;
  to.bmiHeader = from.bmiHeader;
}

} // namespace

GUID UDirectShowUtils::GetColorType(EColorFormat format)
{
  const SFormatRow* row = RowOf(format);
  return row ? *row->subtype : GUID_NULL;
}

EColorFormat UDirectShowUtils::GetColorFormat(const AM_MEDIA_TYPE* type)
{
  if (!type || !IsEqualGUID(type->majortype, MEDIATYPE_Video))
    return colorNone;
  for (const SFormatRow& row : kFormats)
    if (IsEqualGUID(type->subtype, *row.subtype))
      return row.format;
  return colorNone;
}

bool UDirectShowUtils::FillBitmapInfoHeader(EColorFormat format, unsigned short width, unsigned short height,
                                            bool topDown, BITMAPINFOHEADER* header)
{
  if (!header)
    return false;
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = width;
  header->biHeight = height;
  header->biPlanes = 1;
  header->biXPelsPerMeter = header->biYPelsPerMeter = 0;
  header->biClrUsed = header->biClrImportant = 0;
  const SFormatRow* row = RowOf(format);
  // From here a false result leaves the bit count, compression and image size as they were, though
  // the size and planes are already written.
  if (!row || row->bitCount == 0)
    return false;
  header->biBitCount = row->bitCount;
  // RGB formats take their compression from the table; for the YUV formats it is the first field
  // of the sub type GUID.
  header->biCompression = row->rgb ? row->compression : row->subtype->Data1;
  if (IsRgb16Color(format)) {
    // The caller must provide 12 writable bytes behind the header for a 16-bit format. RGB565 gets
    // masks of 5, 6 and 5 bits, RGB555 three of 5 bits.
    auto* masks = reinterpret_cast<DWORD*>(header + 1);
    bool rgb565 = format == colorRgb565;
    masks[0] = rgb565 ? 0xF800 : 0x7C00;
    masks[1] = rgb565 ? 0x07E0 : 0x03E0;
    masks[2] = 0x001F;
  }
  // Only RGB uses the sign of the height for orientation. A top-down 640 by 480 RGB image gets
  // biHeight -480, while a YUV one keeps 480; the image size below uses the unsigned height either
  // way.
  if (row->rgb && topDown)
    header->biHeight = -header->biHeight;
  header->biSizeImage = DWORD(UColorSpace::GetImageSize(row->bitCount, width, height));
  return true;
}

bool UDirectShowUtils::FillBitmapInfoHeader(EColorFormat format, unsigned short width, unsigned short height,
                                            bool topDown, VIDEOINFO* info)
{
  if (!info)
    return false;
  info->rcSource = info->rcTarget = RECT{0, 0, width, height};
  return FillBitmapInfoHeader(format, width, height, topDown, &info->bmiHeader);
}

// Nothing follows the header inside VIDEOINFOHEADER2, so for the 16-bit formats info must point
// into a block of at least kVideoInfo2Size bytes.
bool UDirectShowUtils::FillBitmapInfoHeader(EColorFormat format, unsigned short width, unsigned short height,
                                            bool topDown, VIDEOINFOHEADER2* info)
{
  if (!info)
    return false;
  info->rcSource = info->rcTarget = RECT{0, 0, width, height};
  return FillBitmapInfoHeader(format, width, height, topDown, &info->bmiHeader);
}

void UDirectShowUtils::CopyVideoInfo(VIDEOINFO* from, VIDEOINFOHEADER2* to)
{
  if (!from || !to)
    return;
  // Colour masks and palette are not carried over; FinishType has the masks written anew for the
  // chosen format.
  CopyCommonFields(*from, *to);
  // VIDEOINFO has no counterpart for these fields, so they are cleared rather than left with what
  // the target held.
  to->dwInterlaceFlags = to->dwCopyProtectFlags = 0;
  to->dwPictAspectRatioX = to->dwPictAspectRatioY = 0;
  to->dwControlFlags = to->dwReserved2 = 0;
}

void UDirectShowUtils::CopyVideoInfo(VIDEOINFOHEADER2* from, VIDEOINFO* to)
{
  if (!from || !to)
    return;
  CopyCommonFields(*from, *to);
}

void UDirectShowUtils::MakeVideoInfo(CMediaType* type, EColorFormat format, bool topDown, unsigned short width,
                                     unsigned short height)
{
  if (!type)
    return;
  // The template arguments name the source block first, then the result. NULL means a foreign
  // format type or a failed allocation, and the sub type and header are then not touched.
  if (auto* info = ConvertFormat<VIDEOINFOHEADER2, VIDEOINFO>(type, FORMAT_VideoInfo, FORMAT_VideoInfo2,
                                                               kVideoInfoSize))
    FinishType(type, info, format, topDown, width, height);
}

void UDirectShowUtils::MakeVideoInfo2(CMediaType* type, EColorFormat format, bool topDown, unsigned short width,
                                      unsigned short height)
{
  if (!type)
    return;
  if (auto* info = ConvertFormat<VIDEOINFO, VIDEOINFOHEADER2>(type, FORMAT_VideoInfo2, FORMAT_VideoInfo,
                                                               kVideoInfo2Size))
    FinishType(type, info, format, topDown, width, height);
}

bool UDirectShowUtils::ModifyColorType(int index, CMediaType* type, EColorFormat wanted, unsigned short width,
                                       unsigned short height)
{
  // A null type is refused before the preference function is asked, here and in the two methods
  // below.
  return type && ModifyWith(UColorPreference::GetPreferedColor, index, type, wanted, width, height);
}

bool UDirectShowUtils::ModifyQuickTimeColorType(int index, CMediaType* type, EColorFormat wanted,
                                                unsigned short width, unsigned short height)
{
  return type && ModifyWith(UColorPreference::GetQuickTimePreferedColor, index, type, wanted, width, height);
}

bool UDirectShowUtils::ModifyScreenCaptureColorType(int index, CMediaType* type, EColorFormat format,
                                                    unsigned short width, unsigned short height)
{
  return type && ModifyWith(ScreenCapturePreference, index, type, format, width, height);
}

void UDirectShowUtils::GetVideoSize(const CMediaType* type, unsigned short& width, unsigned short& height)
{
  if (!type || !type->Format())
    return;
  // The length is checked against the bare headers, not the larger sizes used for writing, so a
  // type with an 88-byte VIDEOINFOHEADER and no palette can still be read.
  if (IsEqualGUID(*type->FormatType(), FORMAT_VideoInfo2) && type->FormatLength() >= sizeof(VIDEOINFOHEADER2))
    GetSize(reinterpret_cast<const VIDEOINFOHEADER2*>(type->Format()), width, height);
  else if (IsEqualGUID(*type->FormatType(), FORMAT_VideoInfo) && type->FormatLength() >= sizeof(VIDEOINFOHEADER))
    GetSize(reinterpret_cast<const VIDEOINFOHEADER*>(type->Format()), width, height);
}

// Judges the version by which libraries can be loaded, without calling into them. The answer never
// exceeds 0x801, so a newer DirectX with the same libraries gives the same number. Each library
// that was loaded is freed again on every path.
unsigned long UDirectShowUtils::GetDXVersion()
{
  HMODULE ddraw = LoadLibraryA("DDRAW.DLL");
  if (!ddraw) {
    OutputDebugStringA("Couldn't LoadLibrary DDraw\r\n");
    return 0;
  }
  HMODULE d3d8 = LoadLibraryA("D3D8.DLL");
  if (!d3d8) {
    FreeLibrary(ddraw);
    OutputDebugStringA("Couldn't LoadLibrary D3D8.DLL\r\n");
    return 0;
  }
  unsigned long version = 0x800;
  if (HMODULE dpnhpast = LoadLibraryA("dpnhpast.dll")) {
    version = 0x801;
    FreeLibrary(dpnhpast);
  } else {
    OutputDebugStringA("Couldn't LoadLibrary dpnhpast.dll\r\n");
  }
  FreeLibrary(d3d8);
  FreeLibrary(ddraw);
  return version;
}
