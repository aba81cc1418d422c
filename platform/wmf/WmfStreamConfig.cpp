/*
 * Holds one stream's settings as a COM object and converts them to and from media type blocks.
 * Getters and setters work on a single SWmfStreamInfo, with ranges checked on the way in.
 * GetMediaType lays a header and a format block into one caller buffer, and SetMediaType and
 * ReadInfo parse such blocks with the same helpers. ReadInfo does the reverse of the getters for
 * any implementation of the interfaces, and gives out a record only once it is complete and valid.
 * The stream's kind is fixed at construction, since it decides which fields and interfaces apply.
 */
#include "WmfStreamConfig.h"

#include "WmfText.h"
#include "com_answer.h"

#include <cstring>

namespace {

// The sum of the fields WriteAudioFormat puts out: 2 + 2 + 4 + 4 + 2 + 2 + 2 bytes.
constexpr DWORD kWaveFormatSize = 18;
// Reference times count units of 100 nanoseconds.
constexpr REFERENCE_TIME kUnitsPerSecond = 10000000;

bool IsVideoCodec(REFGUID subtype)
{
  return subtype == WMMEDIASUBTYPE_MP43 || subtype == WMMEDIASUBTYPE_WMV1 || subtype == WMMEDIASUBTYPE_WMV2;
}

bool IsAudioCodec(REFGUID subtype)
{
  return subtype == WMMEDIASUBTYPE_MSAUDIO1 || subtype == WMMEDIASUBTYPE_WMAudioV2;
}

// The wave format block is written byte by byte in its stored little-endian layout.
void PutLittleEndian(BYTE*& out, DWORD value, int bytes)
{
  // Moves the caller's pointer along, so successive calls write adjacent fields. A value of 8000
  // (0x1F40) in 4 bytes gives 40 1F 00 00.
  for (int i = 0; i < bytes; ++i)
    *out++ = BYTE(value >> (8 * i));
}

// Advances the caller's pointer as well, so fields must be read in their stored order, including
// those that are not needed.
DWORD GetLittleEndian(const BYTE*& in, int bytes)
{
  DWORD value = 0;
  for (int i = 0; i < bytes; ++i)
    value |= DWORD(*in++) << (8 * i);
  return value;
}

DWORD FormatSize(const SWmfStreamInfo& info)
{
  return info.IsVideo() ? DWORD(sizeof(WMVIDEOINFOHEADER)) : kWaveFormatSize;
}

// Quality and key frame spacing have no place in this header; they travel through
// IWMVideoMediaProps instead.
void WriteVideoFormat(const SWmfStreamInfo& info, BYTE* block)
{
  WMVIDEOINFOHEADER header = {};
  header.rcSource = {0, 0, info.width, info.height};
  header.rcTarget = header.rcSource;
  header.dwBitRate = info.bitrate;
  header.AvgTimePerFrame = info.frameTime;
  header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header.bmiHeader.biWidth = info.width;
  header.bmiHeader.biHeight = info.height;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 24;
  // The first field of the sub type's GUID is the four-character code.
  header.bmiHeader.biCompression = info.subtype.Data1;
  // Copied as bytes, so the block after the media type needs no particular alignment.
  memcpy(block, &header, sizeof header);
}

void WriteAudioFormat(const SWmfStreamInfo& info, BYTE* block)
{
  PutLittleEndian(block, info.subtype.Data1, 2);
  PutLittleEndian(block, info.channels, 2);
  PutLittleEndian(block, info.sampleRate, 4);
  // Average bytes per second: a bit rate of 64000 gives 8000.
  PutLittleEndian(block, info.bitrate / 8, 4);
  PutLittleEndian(block, info.blockAlign, 2);
  PutLittleEndian(block, info.bitsPerSample, 2);
  // The size of extra format data; none follows.
  PutLittleEndian(block, 0, 2);
}

bool ReadVideoFormat(const WM_MEDIA_TYPE& type, SWmfStreamInfo* info)
{
  // The size is tested before the copy, so a short block is never read past its end. A larger
  // block is accepted and its tail ignored.
  if (type.formattype != WMFORMAT_VideoInfo || type.cbFormat < sizeof(WMVIDEOINFOHEADER) || !type.pbFormat)
    return false;
  WMVIDEOINFOHEADER header;
  memcpy(&header, type.pbFormat, sizeof header);
  info->width = header.bmiHeader.biWidth;
  info->height = header.bmiHeader.biHeight;
  info->frameTime = header.AvgTimePerFrame;
  return true;
}

bool ReadAudioFormat(const WM_MEDIA_TYPE& type, SWmfStreamInfo* info)
{
  if (type.formattype != WMFORMAT_WaveFormatEx || type.cbFormat < kWaveFormatSize || !type.pbFormat)
    return false;
  const BYTE* in = type.pbFormat;
  // The format tag is stored twice, in the block and in the sub type, and the two must agree.
  if (GetLittleEndian(in, 2) != type.subtype.Data1)
    return false;
  info->channels = WORD(GetLittleEndian(in, 2));
  info->sampleRate = GetLittleEndian(in, 4);
  // Skips the average byte rate; the stream's own bit rate is kept.
  GetLittleEndian(in, 4);
  info->blockAlign = WORD(GetLittleEndian(in, 2));
  info->bitsPerSample = WORD(GetLittleEndian(in, 2));
  return true;
}

} // namespace

// Adds the stream's number, names and bit rate to the media checks. SetMediaType uses the media
// part alone, as those other values are guarded by their own setters.
bool SWmfStreamInfo::IsValid() const
{
  return number >= 1 && number <= kMaxStreamNumber && name.size() <= kMaxNameLength &&
         connection.size() <= kMaxNameLength && bitrate > 0 && bitrate <= kMaxBitrate && IsValidMedia();
}

bool SWmfStreamInfo::IsValidMedia() const
{
  if (IsVideo())
    return IsVideoCodec(subtype) && width > 0 && width <= kMaxFrameSide && height > 0 && height <= kMaxFrameSide &&
           frameTime > 0 && frameTime <= kUnitsPerSecond && quality <= 100 && keyFrameSpacing >= 0;
  if (IsAudio())
    return IsAudioCodec(subtype) && channels >= 1 && channels <= kMaxChannels && sampleRate >= 8000 &&
           sampleRate <= kMaxSampleRate && (bitsPerSample == 8 || bitsPerSample == 16);
  return false;
}

CWmfStreamConfig::CWmfStreamConfig(const SWmfStreamInfo& info) : mInfo(info) {}

HRESULT CWmfStreamConfig::ReadInfo(IWMStreamConfig* config, SWmfStreamInfo* info)
{
  if (!config || !info)
    return E_POINTER;
  // Filled in place of the caller's record, which is written only after the last check.
  SWmfStreamInfo read;
  WCHAR text[SWmfStreamInfo::kMaxNameLength + 1];
  WORD length = WORD(std::size(text));
  HRESULT result = config->GetStreamType(&read.type);
  if (SUCCEEDED(result))
    result = config->GetStreamNumber(&read.number);
  if (SUCCEEDED(result) && SUCCEEDED(result = config->GetStreamName(text, &length)))
    read.name.assign(text, length - 1);
  // Set again because the call for the name replaced the capacity with the length used.
  length = WORD(std::size(text));
  if (SUCCEEDED(result) && SUCCEEDED(result = config->GetConnectionName(text, &length)))
    read.connection.assign(text, length - 1);
  if (SUCCEEDED(result))
    result = config->GetBitrate(&read.bitrate);
  if (SUCCEEDED(result))
    result = config->GetBufferWindow(&read.bufferWindow);
  if (FAILED(result))
    return result;

  IWMMediaProps* props = nullptr;
  if (FAILED(result = config->QueryInterface(IID_IWMMediaProps, reinterpret_cast<void**>(&props))))
    return result;
  DWORD size = 0;
  // The first call asks only for the size, which varies with the format block; the second fills a
  // buffer of that size.
  if (SUCCEEDED(result = props->GetMediaType(nullptr, &size))) {
    std::string buffer(size, '\0');
    auto* type = reinterpret_cast<WM_MEDIA_TYPE*>(buffer.data());
    // A reported size below the fixed header would make the header fields lie outside the buffer.
    if (size < sizeof(WM_MEDIA_TYPE))
      result = E_UNEXPECTED;
    else if (SUCCEEDED(result = props->GetMediaType(type, &size))) {
      read.subtype = type->subtype;
      // Parsed while the buffer is alive, because the format pointer can point into it.
      bool known = read.IsVideo() ? ReadVideoFormat(*type, &read) : ReadAudioFormat(*type, &read);
      if (!known || type->majortype != read.type)
        result = E_INVALIDARG;
    }
  }
  // Reached on success and failure alike once the interface has been obtained.
  props->Release();
  if (FAILED(result))
    return result;

  IWMVideoMediaProps* video = nullptr;
  // This interface is optional: without it quality and key frame spacing keep their default of 0,
  // which is valid.
  if (read.IsVideo() && SUCCEEDED(config->QueryInterface(IID_IWMVideoMediaProps, reinterpret_cast<void**>(&video)))) {
    video->GetQuality(&read.quality);
    video->GetMaxKeyFrameSpacing(&read.keyFrameSpacing);
    video->Release();
  }
  if (!read.IsValid())
    return E_INVALIDARG;
  *info = read;
  return S_OK;
}

STDMETHODIMP CWmfStreamConfig::QueryInterface(REFIID iid, void** object)
{
  if (!object)
    return E_POINTER;
  // IUnknown is reached through both base interfaces, so one of them is chosen and used every
  // time; COM compares these pointers to tell whether two objects are the same.
  if (iid == IID_IUnknown || iid == IID_IWMStreamConfig)
    *object = static_cast<IWMStreamConfig*>(this);
  else if (iid == IID_IWMMediaProps)
    *object = static_cast<IWMMediaProps*>(this);
  else if (iid == IID_IWMVideoMediaProps && mInfo.IsVideo())
    *object = static_cast<IWMVideoMediaProps*>(this);
  else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) CWmfStreamConfig::AddRef()
{
  return ++mReferences;
}

STDMETHODIMP_(ULONG) CWmfStreamConfig::Release()
{
  // Kept in a local because the member is gone after the delete.
  ULONG left = --mReferences;
  if (left == 0)
    delete this;
  return left;
}

STDMETHODIMP CWmfStreamConfig::GetStreamType(GUID* type)
{
  return QzAnswer(type, mInfo.type);
}

STDMETHODIMP CWmfStreamConfig::GetStreamNumber(WORD* number)
{
  return QzAnswer(number, mInfo.number);
}

STDMETHODIMP CWmfStreamConfig::SetStreamNumber(WORD number)
{
  if (number < 1 || number > SWmfStreamInfo::kMaxStreamNumber)
    return NS_E_INVALID_STREAM;
  mInfo.number = number;
  return S_OK;
}

STDMETHODIMP CWmfStreamConfig::GetStreamName(WCHAR* name, WORD* length)
{
  return WmfAnswerText(mInfo.name, name, length);
}

STDMETHODIMP CWmfStreamConfig::SetStreamName(const WCHAR* name)
{
  return WmfCopyText(name, SWmfStreamInfo::kMaxNameLength, &mInfo.name) ? S_OK : E_INVALIDARG;
}

STDMETHODIMP CWmfStreamConfig::GetConnectionName(WCHAR* name, WORD* length)
{
  return WmfAnswerText(mInfo.connection, name, length);
}

STDMETHODIMP CWmfStreamConfig::SetConnectionName(const WCHAR* name)
{
  return WmfCopyText(name, SWmfStreamInfo::kMaxNameLength, &mInfo.connection) ? S_OK : E_INVALIDARG;
}

STDMETHODIMP CWmfStreamConfig::GetBitrate(DWORD* bitrate)
{
  return QzAnswer(bitrate, mInfo.bitrate);
}

STDMETHODIMP CWmfStreamConfig::SetBitrate(DWORD bitrate)
{
  if (bitrate == 0 || bitrate > SWmfStreamInfo::kMaxBitrate)
    return E_INVALIDARG;
  mInfo.bitrate = bitrate;
  return S_OK;
}

STDMETHODIMP CWmfStreamConfig::GetBufferWindow(DWORD* milliseconds)
{
  return QzAnswer(milliseconds, mInfo.bufferWindow);
}

STDMETHODIMP CWmfStreamConfig::SetBufferWindow(DWORD milliseconds)
{
  // Any value is accepted, zero included.
  mInfo.bufferWindow = milliseconds;
  return S_OK;
}

STDMETHODIMP CWmfStreamConfig::GetType(GUID* type)
{
  return QzAnswer(type, mInfo.type);
}

STDMETHODIMP CWmfStreamConfig::GetMediaType(WM_MEDIA_TYPE* type, DWORD* size)
{
  if (!size)
    return E_POINTER;
  // Header and format block share one buffer; for audio this is the header size plus 18.
  DWORD needed = DWORD(sizeof(WM_MEDIA_TYPE)) + FormatSize(mInfo);
  if (!type) {
    *size = needed;
    return S_OK;
  }
  // The needed size is stored before failing, so the caller can allocate and try again.
  if (*size < needed) {
    *size = needed;
    return ASF_E_BUFFERTOOSMALL;
  }
  *type = {};
  type->majortype = mInfo.type;
  type->subtype = mInfo.subtype;
  type->bTemporalCompression = mInfo.IsVideo();
  type->bFixedSizeSamples = mInfo.IsAudio();
  type->lSampleSize = mInfo.IsAudio() ? mInfo.blockAlign : 0;
  type->formattype = mInfo.IsVideo() ? WMFORMAT_VideoInfo : WMFORMAT_WaveFormatEx;
  type->cbFormat = FormatSize(mInfo);
  // Points just behind the header in the caller's own buffer. A byte copy of the buffer would
  // still point into the first one.
  type->pbFormat = reinterpret_cast<BYTE*>(type) + sizeof(WM_MEDIA_TYPE);
  if (mInfo.IsVideo())
    WriteVideoFormat(mInfo, type->pbFormat);
  else
    WriteAudioFormat(mInfo, type->pbFormat);
  *size = needed;
  return S_OK;
}

STDMETHODIMP CWmfStreamConfig::SetMediaType(WM_MEDIA_TYPE* type)
{
  if (!type)
    return E_POINTER;
  // The kind cannot change: it decides which fields are in use and whether the video interface is
  // offered.
  if (type->majortype != mInfo.type)
    return E_INVALIDARG;
  // Works on a copy, so a refused type leaves the stream as it was. Number, names and bit rate
  // carry over unchanged.
  SWmfStreamInfo changed = mInfo;
  changed.subtype = type->subtype;
  bool read = mInfo.IsVideo() ? ReadVideoFormat(*type, &changed) : ReadAudioFormat(*type, &changed);
  if (!read || !changed.IsValidMedia())
    return E_INVALIDARG;
  mInfo = changed;
  return S_OK;
}

STDMETHODIMP CWmfStreamConfig::GetMaxKeyFrameSpacing(LONGLONG* time)
{
  return QzAnswer(time, mInfo.keyFrameSpacing);
}

STDMETHODIMP CWmfStreamConfig::SetMaxKeyFrameSpacing(LONGLONG time)
{
  if (time < 0)
    return E_INVALIDARG;
  mInfo.keyFrameSpacing = time;
  return S_OK;
}

STDMETHODIMP CWmfStreamConfig::GetQuality(DWORD* quality)
{
  return QzAnswer(quality, mInfo.quality);
}

STDMETHODIMP CWmfStreamConfig::SetQuality(DWORD quality)
{
  if (quality > 100)
    return E_INVALIDARG;
  mInfo.quality = quality;
  return S_OK;
}
