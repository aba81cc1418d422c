/*
 * Negotiates the picture format with downstream and hands the agreed colour and row layout to the
 * video track. GetMediaType offers types, CheckMediaType accepts those of the movie's size in a
 * colour that can be drawn, and SetMediaType passes the result to the track through ApplyToTrack.
 * A type attached to a sample during streaming takes a similar path through ApplySampleType. A
 * colour set by SetColor narrows the choice to that one.
 */
#include "CQuickTimeVideoPin.h"

#include "UDirectShowUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The bitmap header of a video type with a complete format block; NULL otherwise.
const BITMAPINFOHEADER* HeaderOf(const CMediaType* type)
{
  if (!type || !type->Format())
    return nullptr;
  // The length is checked before the cast, so the header is not read past a short format block.
  if (IsEqualGUID(*type->FormatType(), FORMAT_VideoInfo2) && type->FormatLength() >= sizeof(VIDEOINFOHEADER2))
    return &reinterpret_cast<const VIDEOINFOHEADER2*>(type->Format())->bmiHeader;
  if (IsEqualGUID(*type->FormatType(), FORMAT_VideoInfo) && type->FormatLength() >= sizeof(VIDEOINFOHEADER))
    return &reinterpret_cast<const VIDEOINFOHEADER*>(type->Format())->bmiHeader;
  return nullptr;
}

// The colours the offscreen picture can be made in.
bool CanDraw(EColorFormat colour)
{
  switch (colour) {
  case colorRgb555:
  case colorRgb565:
  case colorRgb24:
  case colorRgba32:
  case colorAbgr32:
  case colorArgb32:
  case colorRgb32:
  case colorUyvy:
  case colorYuy2:
  case colorYvyu:
    return true;
  default:
    return false;
  }
}

// Size times rate times 8 in 64 bits, held to what the field can carry.
DWORD BitRate(DWORD imageSize, double frameRate)
{
  // 1228800 bytes at 30 frames a second give 294912000; a result too large for 32 bits becomes
  // UINT32_MAX.
  double rate = double(imageSize) * frameRate * 8;
  return rate >= double(UINT32_MAX) ? UINT32_MAX : DWORD(uint64_t(rate));
}

// The two info structures share field names but no base, so a template serves both.
template <class Info> void SetRates(Info* info, double frameRate)
{
  info->dwBitRate = BitRate(info->bmiHeader.biSizeImage, frameRate);
  // The time is in 100-nanosecond units: 25 frames a second give 400000, and an unknown rate gives
  // 0.
  info->AvgTimePerFrame = frameRate > 0 ? REFERENCE_TIME(1e7 / frameRate) : 0;
}

} // namespace

CQuickTimeVideoPin::CQuickTimeVideoPin(HRESULT* result, CSeekableSource* filter, CQuickTimeMovie* movie,
                                       CQuickTimeVideoTrack* track)
    : CQuickTimePin(NAME("QuickTime video pin"), result, filter, u"Video Pin", movie, track), mVideo(track)
{
}

STDMETHODIMP CQuickTimeVideoPin::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (!object)
    return E_POINTER;
  if (iid == IID_IQuickTimeColor)
    return GetInterface(static_cast<IQuickTimeColor*>(this), object);
  return CQuickTimePin::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CQuickTimeVideoPin::SetColor(EColorFormat colour)
{
  // Only stored here: it counts from the next type that is offered or checked.
  mPreferred = colour;
  return S_OK;
}

STDMETHODIMP CQuickTimeVideoPin::GetColor(EColorFormat* colour)
{
  if (!colour)
    return E_POINTER;
  *colour = mPreferred;
  return S_OK;
}

HRESULT CQuickTimeVideoPin::GetMediaType(int position, CMediaType* type)
{
  if (position < 0)
    return E_INVALIDARG;
  if (!type)
    return E_POINTER;
  type->SetType(&MEDIATYPE_Video);
  if (!UDirectShowUtils::ModifyQuickTimeColorType(position, type, mPreferred, mVideo->GetWidth(), mVideo->GetHeight()))
    return VFW_S_NO_MORE_ITEMS;
  double frameRate = mVideo->GetFrameRate();
  if (IsEqualGUID(*type->FormatType(), FORMAT_VideoInfo2) && type->FormatLength() >= sizeof(VIDEOINFOHEADER2)) {
    auto* info = reinterpret_cast<VIDEOINFOHEADER2*>(type->Format());
    info->dwPictAspectRatioX = DWORD(info->bmiHeader.biWidth);
    // The height may be negative for rows that run downwards, while an aspect ratio has no sign.
    info->dwPictAspectRatioY = DWORD(std::abs(info->bmiHeader.biHeight));
    SetRates(info, frameRate);
  } else if (IsEqualGUID(*type->FormatType(), FORMAT_VideoInfo) && type->FormatLength() >= sizeof(VIDEOINFOHEADER)) {
    SetRates(reinterpret_cast<VIDEOINFOHEADER*>(type->Format()), frameRate);
  }
  return S_OK;
}

HRESULT CQuickTimeVideoPin::CheckMediaType(const CMediaType* type)
{
  const BITMAPINFOHEADER* header = HeaderOf(type);
  if (!header)
    return E_FAIL;
  EColorFormat colour = UDirectShowUtils::GetColorFormat(type);
  bool wanted = mPreferred != colorNone ? colour == mPreferred : CanDraw(colour);
  // Frames come in the movie's own size only.
  bool sized = header->biWidth == mVideo->GetWidth() && std::abs(header->biHeight) == mVideo->GetHeight();
  // A preferred colour that cannot be drawn therefore refuses every type.
  return wanted && CanDraw(colour) && sized ? S_OK : E_FAIL;
}

HRESULT CQuickTimeVideoPin::SetMediaType(const CMediaType* type)
{
  HRESULT result = CQuickTimePin::SetMediaType(type);
  if (SUCCEEDED(result)) {
    // The streaming thread uses the track's layout under the same lock.
    CAutoLock lock(&mLock);
    ApplyToTrack(type);
  }
  return result;
}

// FillBuffer calls this with mLock held. A type that fails the check is ignored, and the former
// layout stays.
void CQuickTimeVideoPin::ApplySampleType(IMediaSample* sample)
{
  AM_MEDIA_TYPE* changed = nullptr;
  if (sample->GetMediaType(&changed) != S_OK || !changed)
    return;
  // The type is copied first, because the one the sample handed out must be freed here.
  CMediaType type(*changed);
  DeleteMediaType(changed);
  if (CheckMediaType(&type) == S_OK)
    ApplyToTrack(&type);
}

void CQuickTimeVideoPin::ApplyToTrack(const CMediaType* type)
{
  const BITMAPINFOHEADER* header = HeaderOf(type);
  if (!header)
    return;
  EColorFormat colour = UDirectShowUtils::GetColorFormat(type);
  // Rows are padded to 4 bytes: 5 pixels of 24 bits take 15 bytes and get 16.
  long rowBytes = (long(header->biWidth) * header->biBitCount + 31) / 32 * 4;
  // Only RGB rows may run upwards, which a positive height says.
  mVideo->SetPixelFormat(colour, rowBytes, IsRgbColor(colour) && header->biHeight > 0);
}
