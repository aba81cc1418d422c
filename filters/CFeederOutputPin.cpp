/*
 * Carries the agreed video type to the frame feeder and the feeder's frame to the samples.
 * GetFeederMediaType offers types, CheckMediaType filters them, and SetMediaType passes the
 * accepted one to the feeder; a type attached to a sample takes the same path through
 * ApplySampleType. That must happen before CopyFrame, which takes whatever frame the feeder then
 * has. All of them work on the one feeder that the derived class returns from GetFeeder.
 */
#include "CFeederOutputPin.h"

#include "UDirectShowUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

CFeederOutputPin::CFeederOutputPin(const TCHAR* objectName, HRESULT* result, CSource* filter, LPCWSTR name)
    : CSingleBufferStream(objectName, result, filter, name)
{
}

HRESULT CFeederOutputPin::CheckMediaType(const CMediaType* type)
{
  // The format block's kind, presence and length are tested together, because later code casts it
  // to VIDEOINFOHEADER.
  if (!type || !IsEqualGUID(*type->FormatType(), FORMAT_VideoInfo) || !type->Format() ||
      type->FormatLength() < sizeof(VIDEOINFOHEADER))
    return E_FAIL;
  switch (UDirectShowUtils::GetColorFormat(type)) {
  case colorRgb555:
  case colorRgb565:
  case colorRgb24:
  case colorArgb32:
  case colorRgb32:
    return S_OK;
  default:
    return E_FAIL;
  }
}

HRESULT CFeederOutputPin::SetMediaType(const CMediaType* type)
{
  // The base class goes first, so a type it refuses leaves the feeder unchanged.
  HRESULT result = CSingleBufferStream::SetMediaType(type);
  if (SUCCEEDED(result))
    ApplyToFeeder(type);
  return result;
}

void CFeederOutputPin::ApplyToFeeder(const CMediaType* type)
{
  // Tested again because a type taken from a sample reaches this point without passing
  // CheckMediaType here.
  if (!IsEqualGUID(*type->FormatType(), FORMAT_VideoInfo) || !type->Format() ||
      type->FormatLength() < sizeof(VIDEOINFOHEADER))
    return;
  const BITMAPINFOHEADER& header = reinterpret_cast<const VIDEOINFOHEADER*>(type->Format())->bmiHeader;
  CBitmapFeeder* feeder = GetFeeder();
  // A frame of another size or format is made anew at the next render.
  feeder->ResetBuffer();
  feeder->SetColor(UDirectShowUtils::GetColorFormat(type));
  feeder->SetBitmapWidth((unsigned short)header.biWidth);
  // The sign of biHeight holds the row order, negative meaning top-down. The feeder takes them
  // apart: -480 becomes height 480 and a true flag.
  feeder->SetBitmapHeight((unsigned short)std::abs(header.biHeight));
  feeder->SetNegativeHeight(header.biHeight < 0);
}

void CFeederOutputPin::ApplySampleType(IMediaSample* sample)
{
  AM_MEDIA_TYPE* changed = nullptr;
  // S_FALSE means the type has not changed, so only S_OK with a type goes on.
  if (sample->GetMediaType(&changed) != S_OK || !changed)
    return;
  // CMediaType makes its own copy, format block included, so the original still has to be freed
  // below.
  CMediaType type(*changed);
  ApplyToFeeder(&type);
  DeleteMediaType(changed);
}

HRESULT CFeederOutputPin::GetFeederMediaType(int position, CMediaType* type, double frameRate)
{
  if (position < 0)
    return E_INVALIDARG;
  if (!type)
    return E_POINTER;
  CBitmapFeeder* feeder = GetFeeder();
  type->SetType(&MEDIATYPE_Video);
  // The end of the list is reported with a success code, so callers must compare with S_OK instead
  // of using SUCCEEDED.
  if (!UDirectShowUtils::ModifyScreenCaptureColorType(position, type, feeder->GetColor(), feeder->GetBitmapWidth(),
                                                      feeder->GetBitmapHeight()))
    return VFW_S_NO_MORE_ITEMS;
  if (IsEqualGUID(*type->FormatType(), FORMAT_VideoInfo) && type->Format()) {
    auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type->Format());
    // A large frame passes 2^32 bits a second: the field then holds the most it can.
    double bitRate = double(info->bmiHeader.biSizeImage) * frameRate * 8;
    // The product is kept in double so that it cannot wrap: 33177600 bytes at 30 frames a second
    // is 7962624000 bits, above the 4294967295 the field can hold.
    info->dwBitRate = bitRate < double(UINT32_MAX) ? DWORD(bitRate) : UINT32_MAX;
    // The unit is 100 nanoseconds, so 25 frames a second gives 400000. The frame rate must not be
    // zero.
    info->AvgTimePerFrame = REFERENCE_TIME(1e7 / frameRate);
  }
  return S_OK;
}

HRESULT CFeederOutputPin::CopyFrame(IMediaSample* sample)
{
  BYTE* target = nullptr;
  if (FAILED(sample->GetPointer(&target)) || !target)
    return E_POINTER;
  CBitmapFeeder* feeder = GetFeeder();
  unsigned char* frame = feeder->GetBuffer();
  if (!frame)
    return E_OUTOFMEMORY;
  // The smaller of the two sizes is copied. A negative sample size is raised to 0 first, since as
  // size_t it would become huge and lift the limit.
  size_t size = std::min<size_t>(feeder->GetBufferSize(), size_t(std::max<LONG>(sample->GetSize(), 0)));
  std::memcpy(target, frame, size);
  // Downstream reads this length, which can be less than the sample's capacity.
  sample->SetActualDataLength(LONG(size));
  return S_OK;
}
