/*
 * Wraps one pin of a filter: it is looked up when first needed, kept with its reference, and
 * linked to the wrapper at the other end while connected. Connect and Disconnect keep both
 * wrappers in step with the graph. VisitOfferedTypes walks the media types a pin offers, and the
 * free functions at the end use it to recognise uncompressed streams and to read picture and sound
 * formats.
 */
#include "CFilterPin.h"

#include "CDirectShowFilter.h"
#include "CDirectShowGraph.h"
#include "UDirectShowPins.h"

#include <cstddef>
#include <cstdint>

CFilterPin::CFilterPin(CDirectShowFilter* owner, const char* name, bool input) : mOwner(owner), mName(name), mInput(input)
{
}

CFilterPin::~CFilterPin()
{
  Release();
}

void CFilterPin::SetMediaType(GUID major, GUID sub)
{
  // The held pin was found by the old types, so it is dropped and the next GetPin searches anew.
  Release();
  mMajorType = major;
  mSubType = sub;
}

void CFilterPin::SearchTag(const char* text, bool byName)
{
  mName = text;
  mByName = byName;
}

CDirectShowGraph* CFilterPin::GetGraph() const
{
  return mOwner ? mOwner->GetGraph() : nullptr;
}

// The pointer returned is borrowed; the wrapper keeps the reference. A search that finds nothing
// is repeated on the next call, so a pin that appears later is still found.
IPin* CFilterPin::GetPin()
{
  // An unconnected dynamic pin is searched for again each time; a connected one is kept, as it
  // carries the link.
  if (mPin && mDynamic && !mConnected)
    Release();
  if (mPin)
    return mPin;
  IBaseFilter* filter = mOwner ? mOwner->GetFilter() : nullptr;
  mPin = mByName ? FindPinByName(filter, mInput, mName) : FindPinByType(filter, mInput, mMajorType, mSubType);
  return mPin;
}

bool CFilterPin::Connect(CFilterPin* other, const AM_MEDIA_TYPE* type)
{
  CDirectShowGraph* graph = GetGraph();
  if (!graph || !other)
    return false;
  // Both ends are freed before the attempt, so after a failure neither has its former partner.
  Disconnect();
  other->Disconnect();
  if (!graph->ConnectPins(this, other, type))
    return false;
  mConnected = other;
  other->mConnected = this;
  return true;
}

// The graph disconnects one pin per call, so each end needs its own. Without a graph the link is
// left as it is.
void CFilterPin::Disconnect()
{
  CDirectShowGraph* graph = GetGraph();
  if (!graph || !mConnected)
    return;
  CFilterPin* partner = mConnected;
  if (partner->mConnected) {
    graph->DisconnectPin(partner);
    partner->mConnected = nullptr;
  }
  if (mConnected) {
    graph->DisconnectPin(this);
    mConnected = nullptr;
  }
}

// The pin must still be held while it is disconnected, so its reference goes last.
void CFilterPin::Release()
{
  Disconnect();
  if (mPin)
    mPin->Release();
  mPin = nullptr;
}

bool CFilterPin::HasType(GUID AM_MEDIA_TYPE::*field, const GUID& wanted)
{
  IPin* pin = GetPin();
  if (!pin)
    return false;
  // A connected pin is judged by the one type agreed on, an unconnected one by any type it offers.
  if (mConnected) {
    AM_MEDIA_TYPE type = {};
    if (FAILED(pin->ConnectionMediaType(&type)))
      return false;
    bool same = IsEqualGUID(type.*field, wanted);
    // Frees just the format block, as the structure itself is on the stack; the types from the
    // enumerator are freed whole with DeleteMediaType.
    FreeMediaType(type);
    return same;
  }
  bool found = false;
  VisitOfferedTypes([&](const AM_MEDIA_TYPE& type) { return found = IsEqualGUID(type.*field, wanted); });
  return found;
}

// The visitor returns true to stop. The result tells whether there was a pin, not whether a type
// was seen, so visitors report through captured variables.
bool CFilterPin::VisitOfferedTypes(const std::function<bool(const AM_MEDIA_TYPE& type)>& visit)
{
  IPin* pin = GetPin();
  if (!pin)
    return false;
  IEnumMediaTypes* types = nullptr;
  if (FAILED(pin->EnumMediaTypes(&types)) || !types)
    return true;
  types->Reset();
  bool done = false;
  AM_MEDIA_TYPE* type = nullptr;
  ULONG fetched = 0;
  while (!done && types->Next(1, &type, &fetched) == S_OK && fetched == 1 && type) {
    // The type is deleted right after the visit, so a visitor must copy what it needs and keep no
    // pointer into it.
    done = visit(*type);
    DeleteMediaType(type);
  }
  types->Release();
  return true;
}

bool CFilterPin::HasSubType(const GUID& wanted)
{
  return HasType(&AM_MEDIA_TYPE::subtype, wanted);
}

bool CFilterPin::HasFormatType(const GUID& wanted)
{
  return HasType(&AM_MEDIA_TYPE::formattype, wanted);
}

namespace {

// Gives the format block as TBlock only if its format type matches and it is long enough to be
// read as one.
template <class TBlock>
const TBlock* FormatBlock(const AM_MEDIA_TYPE& type, const GUID& formatType, size_t size = sizeof(TBlock))
{
  if (!IsEqualGUID(type.formattype, formatType) || !type.pbFormat || type.cbFormat < size)
    return nullptr;
  return reinterpret_cast<const TBlock*>(type.pbFormat);
}

const BITMAPINFOHEADER* VideoHeader(const AM_MEDIA_TYPE& type)
{
  if (const auto* info = FormatBlock<VIDEOINFOHEADER>(type, FORMAT_VideoInfo))
    return &info->bmiHeader;
  if (const auto* info = FormatBlock<VIDEOINFOHEADER2>(type, FORMAT_VideoInfo2))
    return &info->bmiHeader;
  return nullptr;
}

// A wave block may stop before cbSize (a plain PCM format).
const WAVEFORMATEX* WaveFormat(const AM_MEDIA_TYPE& type)
{
  // cbSize starts at byte 16, so a 16-byte PCM block passes though the full structure has 18;
  // cbSize must not be read through this pointer.
  return FormatBlock<WAVEFORMATEX>(type, FORMAT_WaveFormatEx, offsetof(WAVEFORMATEX, cbSize));
}

unsigned short AbsoluteHeight(LONG height)
{
  // A negative height marks a top-down picture: -480 gives 480. The negation is done in 64 bits
  // because the lowest LONG has no positive counterpart.
  return static_cast<unsigned short>(height < 0 ? -int64_t(height) : height);
}

// Raises bitsPerSample to each wave type that has more, giving that type to the taker; true
// when the pin offers a wave type at all.
bool RaiseBitsPerSample(CFilterPin* pin, unsigned short& bitsPerSample,
                        const std::function<void(const WAVEFORMATEX&)>& take)
{
  if (!pin)
    return false;
  bool seen = false;
  pin->VisitOfferedTypes([&](const AM_MEDIA_TYPE& type) {
    const WAVEFORMATEX* wave = WaveFormat(type);
    if (wave) {
      seen = true;
      // Strictly greater, so the first of equal types wins: from 0, types of 8, 16 and 16 bits
      // take the first two and leave the third.
      if (wave->wBitsPerSample > bitsPerSample) {
        bitsPerSample = wave->wBitsPerSample;
        take(*wave);
      }
    }
    // Goes on to the end, since a later type may have more bits.
    return false;
  });
  return seen;
}

} // namespace

bool OffersUncompressedVideo(CFilterPin* pin)
{
  bool offers = false;
  // The visit stops at the first match, so offers ends up true exactly when one was found.
  if (pin)
    pin->VisitOfferedTypes([&](const AM_MEDIA_TYPE& type) { return offers = IsUncompressedVideo(VideoHeader(type)); });
  return offers;
}

bool OffersPcmAudio(CFilterPin* pin)
{
  bool offers = false;
  if (pin)
    pin->VisitOfferedTypes([&](const AM_MEDIA_TYPE& type) {
      return offers = WaveFormat(type) && IsEqualGUID(type.subtype, MEDIASUBTYPE_PCM);
    });
  return offers;
}

// The first type with a video format block decides; without one the outputs are not written.
bool GetPinVideoFormat(CFilterPin* pin, unsigned short& width, unsigned short& height, double& frameRate,
                       double& aspectRatio)
{
  bool found = false;
  if (!pin)
    return false;
  pin->VisitOfferedTypes([&](const AM_MEDIA_TYPE& type) {
    const auto* info = FormatBlock<VIDEOINFOHEADER>(type, FORMAT_VideoInfo);
    const auto* info2 = FormatBlock<VIDEOINFOHEADER2>(type, FORMAT_VideoInfo2);
    if (!info && !info2)
      return false;
    const BITMAPINFOHEADER& header = info ? info->bmiHeader : info2->bmiHeader;
    width = static_cast<unsigned short>(header.biWidth);
    height = AbsoluteHeight(header.biHeight);
    REFERENCE_TIME frameTime = info ? info->AvgTimePerFrame : info2->AvgTimePerFrame;
    // 333667 gives exactly 29.97 instead of a quotient slightly off it; 400000 gives 25, and an
    // unknown frame time 0.
    frameRate = frameTime == 333667 ? 29.97 : frameTime > 0 ? 1e7 / double(frameTime) : 0;
    // The older block has no picture ratio, so square pixels are assumed: 720 by 576 gives 1.25.
    // The newer one states it, and 4 to 3 gives 1.33 at the same size.
    if (info)
      aspectRatio = height ? double(width) / height : 0;
    else
      aspectRatio = info2->dwPictAspectRatioY ? double(info2->dwPictAspectRatioX) / info2->dwPictAspectRatioY : 0;
    return found = true;
  });
  return found;
}

// Rate and channels are written only along with a higher bit depth, so the value passed in is the
// floor; start from 0 to accept any depth above that.
bool GetPinBestAudioFormat(CFilterPin* pin, unsigned long& sampleRate, unsigned short& channels,
                           unsigned short& bitsPerSample)
{
  return RaiseBitsPerSample(pin, bitsPerSample, [&](const WAVEFORMATEX& wave) {
    sampleRate = wave.nSamplesPerSec;
    channels = wave.nChannels;
  });
}

bool GetPinFirstAudioFormat(CFilterPin* pin, unsigned long& sampleRate, unsigned short& channels)
{
  bool found = false;
  if (pin)
    pin->VisitOfferedTypes([&](const AM_MEDIA_TYPE& type) {
      if (const WAVEFORMATEX* wave = WaveFormat(type)) {
        sampleRate = wave->nSamplesPerSec;
        channels = wave->nChannels;
        found = true;
      }
      // Stops after the first type even if it is not a wave format; later ones are not looked at.
      return true;
    });
  return found;
}

bool GetPinHighestBitsPerSample(CFilterPin* pin, unsigned short& bitsPerSample)
{
  return RaiseBitsPerSample(pin, bitsPerSample, [](const WAVEFORMATEX&) {});
}
