/*
 * Answers questions about a pin by walking the media types it enumerates. VisitTypes owns the
 * enumeration and frees each type, and the public functions pass it a lambda that stores results
 * in captured variables and decides whether to go on. VideoHeader and WaveFormat check the kind
 * and size of a format block before it is read as a structure. Outputs are written only when a
 * fitting type turns up, so after a false result the caller's values are unchanged.
 */
#include "UPinFormats.h"

#include "CFilterPin.h"
#include "UDirectShowPins.h"

#include <cstddef>
#include <cstdlib>
#include <functional>

namespace {

// Calls the visitor with each type the pin enumerates until it answers false; false
// without a pin or without types.
bool VisitTypes(CFilterPin* pin, const std::function<bool(const AM_MEDIA_TYPE&)>& visit)
{
  IPin* found = pin ? pin->GetPin() : nullptr;
  IEnumMediaTypes* types = nullptr;
  if (!found || FAILED(found->EnumMediaTypes(&types)) || !types)
    return false;
  types->Reset();
  AM_MEDIA_TYPE* type = nullptr;
  ULONG fetched = 0;
  bool more = true;
  while (more && types->Next(1, &type, &fetched) == S_OK && fetched == 1) {
    // The type and its format block are freed right after this call, so a visitor must copy what
    // it needs and keep no pointer into them.
    more = visit(*type);
    DeleteMediaType(type);
  }
  types->Release();
  return true;
}

// The bitmap header of a video-info type whose block holds it, else NULL.
const BITMAPINFOHEADER* VideoHeader(const AM_MEDIA_TYPE& type)
{
  if (!type.pbFormat)
    return nullptr;
  // The size check comes before the cast because a short block would be read past its end.
  if (IsEqualGUID(type.formattype, FORMAT_VideoInfo) && type.cbFormat >= sizeof(VIDEOINFOHEADER))
    return &reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader;
  if (IsEqualGUID(type.formattype, FORMAT_VideoInfo2) && type.cbFormat >= sizeof(VIDEOINFOHEADER2))
    return &reinterpret_cast<const VIDEOINFOHEADER2*>(type.pbFormat)->bmiHeader;
  return nullptr;
}

// The sound format of a type whose block holds the fields read (all but the extra size).
const WAVEFORMATEX* WaveFormat(const AM_MEDIA_TYPE& type)
{
  // Measuring up to cbSize accepts the 16-byte PCMWAVEFORMAT block as well as the 18-byte
  // WAVEFORMATEX, so cbSize must not be read through the result.
  if (!type.pbFormat || !IsEqualGUID(type.formattype, FORMAT_WaveFormatEx) || type.cbFormat < offsetof(WAVEFORMATEX, cbSize))
    return nullptr;
  return reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
}

const REFERENCE_TIME kNtscFrameTime = 333667;

} // namespace

bool OffersUncompressedVideo(CFilterPin* pin)
{
  bool offers = false;
  VisitTypes(pin, [&](const AM_MEDIA_TYPE& type) {
    const BITMAPINFOHEADER* header = VideoHeader(type);
    offers = header && IsUncompressedVideo(header);
    // Stops at the first uncompressed type; otherwise the next type would overwrite the answer.
    return !offers;
  });
  return offers;
}

bool OffersPcmAudio(CFilterPin* pin)
{
  bool offers = false;
  VisitTypes(pin, [&](const AM_MEDIA_TYPE& type) {
    offers = IsEqualGUID(type.formattype, FORMAT_WaveFormatEx) && IsEqualGUID(type.subtype, MEDIASUBTYPE_PCM);
    return !offers;
  });
  return offers;
}

bool GetPinVideoFormat(CFilterPin* pin, unsigned short& width, unsigned short& height, double& frameRate,
                       double& aspectRatio)
{
  bool found = false;
  VisitTypes(pin, [&](const AM_MEDIA_TYPE& type) {
    const BITMAPINFOHEADER* header = VideoHeader(type);
    if (!header)
      return true;
    found = true;
    width = (unsigned short)header->biWidth;
    // A negative height marks a top-down bitmap, so -480 counts as 480.
    height = (unsigned short)std::abs(header->biHeight);
    REFERENCE_TIME frameTime = 0;
    if (IsEqualGUID(type.formattype, FORMAT_VideoInfo)) {
      frameTime = reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->AvgTimePerFrame;
      // This header has no picture aspect, so square pixels are assumed: 640 by 480 gives 1.333.
      aspectRatio = height ? double(width) / height : 0.0;
    } else {
      auto info = reinterpret_cast<const VIDEOINFOHEADER2*>(type.pbFormat);
      frameTime = info->AvgTimePerFrame;
      aspectRatio = info->dwPictAspectRatioY ? double(info->dwPictAspectRatioX) / info->dwPictAspectRatioY : 0.0;
    }
    // Offered types often leave the frame time 0: the rate is then unknown, not infinite.
    frameRate = frameTime == kNtscFrameTime ? 29.97 : frameTime > 0 ? 1e7 / double(frameTime) : 0.0;
    return false;
  });
  return found;
}

bool GetPinBestAudioFormat(CFilterPin* pin, unsigned long& sampleRate, unsigned short& channels,
                           unsigned short& bitsPerSample)
{
  bool found = false;
  VisitTypes(pin, [&](const AM_MEDIA_TYPE& type) {
    const WAVEFORMATEX* format = WaveFormat(type);
    if (!format)
      return true;
    found = true;
    // With 0 passed in and types of 16, 24 and 24 bits, the first 24-bit type stays. With 16
    // passed in and only 16-bit types, the result is true but all three values stay as they were.
    if (format->wBitsPerSample > bitsPerSample) {
      sampleRate = format->nSamplesPerSec;
      channels = format->nChannels;
      bitsPerSample = format->wBitsPerSample;
    }
    return true;
  });
  return found;
}

bool GetPinFirstAudioFormat(CFilterPin* pin, unsigned long& sampleRate, unsigned short& channels)
{
  bool found = false;
  VisitTypes(pin, [&](const AM_MEDIA_TYPE& type) {
    if (const WAVEFORMATEX* format = WaveFormat(type)) {
      found = true;
      sampleRate = format->nSamplesPerSec;
      channels = format->nChannels;
    }
    // Ends the walk even when the first type is not a wave format; the result is then false.
    return false;
  });
  return found;
}

bool GetPinHighestBitsPerSample(CFilterPin* pin, unsigned short& bitsPerSample)
{
  bool found = false;
  VisitTypes(pin, [&](const AM_MEDIA_TYPE& type) {
    if (const WAVEFORMATEX* format = WaveFormat(type)) {
      found = true;
      if (format->wBitsPerSample > bitsPerSample)
        bitsPerSample = format->wBitsPerSample;
    }
    return true;
  });
  return found;
}
