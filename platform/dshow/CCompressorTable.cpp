#include "CCompressorTable.h"

#include "CFfmpegVideoEncoder.h"
#include "CVideoCompressorFilter.h"

#include <cstring>

namespace {

constexpr DWORD FourCC(const char code[5])
{
  return DWORD(BYTE(code[0])) | DWORD(BYTE(code[1])) << 8 | DWORD(BYTE(code[2])) << 16 | DWORD(BYTE(code[3])) << 24;
}

// The inputs are those the codecs take on the platform, so that other formats go through the
// colour space converter.
const SVideoCompressorEntry kVideo[] = {
  {"msvideo1", FourCC("MSVC"), "msvc", "Microsoft Video 1", {&MEDIASUBTYPE_RGB555, nullptr}, 0, {0, 0}, false},
  {"cinepak", FourCC("cvid"), "cvid", "Cinepak Codec by Radius", {&MEDIASUBTYPE_RGB24, nullptr}, 0, {0, 0}, false},
  {"mjpeg", FourCC("MJPG"), "MJPEG Compressor", "MJPEG Compressor", {&MEDIASUBTYPE_RGB24, &MEDIASUBTYPE_YUY2, nullptr},
   0, {0, 0}, true},
  {"dvvideo", FourCC("dvsd"), "DV Video Encoder", "DV Video Encoder", {&MEDIASUBTYPE_RGB24, &MEDIASUBTYPE_YUY2, nullptr},
   720, {480, 576}, false},
  {"mpeg4", FourCC("DIVX"), "divx", "MPEG-4 Part 2 Video",
   {&MEDIASUBTYPE_RGB24, &MEDIASUBTYPE_YUY2, &MEDIASUBTYPE_IYUV, &MEDIASUBTYPE_YV12, nullptr}, 0, {0, 0}, true},
  {"msmpeg4", FourCC("MP43"), "mp43", "MPEG-4 Video Version 3",
   {&MEDIASUBTYPE_RGB24, &MEDIASUBTYPE_YUY2, &MEDIASUBTYPE_IYUV, &MEDIASUBTYPE_YV12, nullptr}, 0, {0, 0}, true},
};

template <typename TEntry, size_t N, typename TPresent>
const TEntry* NthPresent(const TEntry (&table)[N], int index, TPresent present)
{
  for (const TEntry& entry : table)
    if (present(entry) && index-- == 0)
      return &entry;
  return nullptr;
}

bool VideoPresent(const SVideoCompressorEntry& entry)
{
  return CFfmpegVideoEncoder::IsPresent(entry.encoder);
}

template <typename TFilter>
HRESULT Hand(TFilter* made, IBaseFilter** filter)
{
  if (!made)
    return E_OUTOFMEMORY;
  made->NonDelegatingAddRef();
  HRESULT result = made->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(filter));
  made->NonDelegatingRelease();
  return result;
}

} // namespace

int CCompressorTable::VideoCount()
{
  int count = 0;
  while (Video(count))
    ++count;
  return count;
}

const SVideoCompressorEntry* CCompressorTable::Video(int index)
{
  return index < 0 ? nullptr : NthPresent(kVideo, index, VideoPresent);
}

const SVideoCompressorEntry* CCompressorTable::FindVideo(const char* displayName)
{
  for (const SVideoCompressorEntry& entry : kVideo)
    if (VideoPresent(entry) && displayName && strcmp(entry.displayName, displayName) == 0)
      return &entry;
  return nullptr;
}

HRESULT CCompressorTable::CreateVideoCompressor(const SVideoCompressorEntry& entry, IBaseFilter** filter)
{
  if (!filter)
    return E_POINTER;
  *filter = nullptr;
  return Hand(new (std::nothrow) CVideoCompressorFilter(nullptr, entry), filter);
}
