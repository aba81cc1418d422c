/*
 * Builds the front of a playback graph for one media file, from the source up to decoded video and
 * sound. Each container group's CreateFilters hands SetFilters a source and, where the container
 * needs one, a splitter; AddFilters creates them, and ConnectPins joins them and puts a decoder
 * behind each wanted stream that is not already uncompressed. Create reads the formats last, when
 * the pins that offer them exist. Groups without a splitter override the two stream pin methods,
 * so the connecting and reading code is the same for them.
 */
#include "CFileInputFilters.h"

#include "CAudioDecoderFilter.h"
#include "CFileSourceFilter.h"
#include "CSplitterFilter.h"
#include "CVideoDecoderFilter.h"
#include "UFilterUtils.h"
#include "UOwnedParts.h"

using UOwnedParts::ReleaseAndDelete;

namespace {

// The decoder of the type created in the graph and fed by the pin; NULL, with nothing left
// behind, when it cannot be made, created or connected.
template <class TDecoder, class TType>
TDecoder* MakeDecoder(TDecoder* (*make)(CDirectShowGraph*, TType, unsigned short), CDirectShowGraph* graph,
                      TType type, CFilterPin* pin)
{
  // A missing pin ends here, before a decoder is made that nothing could feed.
  TDecoder* decoder = pin ? make(graph, type, 0) : nullptr;
  if (!decoder)
    return nullptr;
  // Connect first drops any link either pin still has, so the stream pin can be offered to one
  // candidate after another.
  if (decoder->Create() && pin->Connect(decoder->GetInputPin(), nullptr))
    return decoder;
  ReleaseAndDelete(decoder);
  return nullptr;
}

// The rules of the video and audio types: 1 none, 2 no decoder, above 2 that decoder, 0 the
// first candidate that works, which becomes the type.
template <class TDecoder, class TType>
bool PlaceDecoder(TDecoder* (*make)(CDirectShowGraph*, TType, unsigned short), CDirectShowGraph* graph,
                  CFilterPin* pin, TType& type, const std::vector<TType>& candidates, TDecoder*& placed)
{
  if (type == 1)
    return false;
  // Success without a decoder: placed is not touched, and with none placed GetVideoPin and
  // GetAudioPin fall back to the stream's own pin.
  if (type == 2)
    return true;
  // A type that was asked for is tried alone; its failure does not start a search.
  if (type > 2) {
    placed = MakeDecoder(make, graph, type, pin);
    return placed != nullptr;
  }
  // For AVI video the list starts 3, 5, 6: if 3 and 5 fail and 6 connects, type becomes 6 and the
  // rest are not tried. If none connects, type stays 0 and the next attempt searches again.
  for (TType candidate : candidates)
    if ((placed = MakeDecoder(make, graph, candidate, pin))) {
      type = candidate;
      return true;
    }
  return false;
}

// Replaces the list with the given numbers as decoder types; their order is the order of trial.
template <class TType>
void SetTypes(std::vector<TType>& types, std::initializer_list<int> values)
{
  types.clear();
  for (int value : values)
    types.push_back(TType(value));
}

} // namespace

CFileInputFilters::~CFileInputFilters()
{
  // Has to come before the deletes, because it still calls into the splitter and the source.
  CFileInputFilters::Release();
  delete mSplitter;
  delete mSource;
}

// The filters held so far are deleted first, so neither argument may be one of them.
void CFileInputFilters::SetFilters(CFileSourceFilter* source, CSplitterFilter* splitter)
{
  delete mSource;
  delete mSplitter;
  mSource = source;
  mSplitter = splitter;
}

// The read results are ignored, so a group whose formats cannot be read still counts as created;
// the fields then keep what they had, at first a width of 0 and an aspect ratio of 4/3.
bool CFileInputFilters::Create()
{
  if (!CInputFilters::Create())
    return false;
  ReadVideoFormat();
  ReadAudioFormat();
  return true;
}

// A missing source is a failure, a missing splitter is not.
bool CFileInputFilters::AddFilters()
{
  if (mSource && mSource->Create() && (!mSplitter || mSplitter->Create()))
    return true;
  Release();
  return false;
}

// Works from the decoders back to the source. The decoders are deleted because ConnectPins makes
// new ones; source and splitter stay as objects, so AddFilters can create them again.
void CFileInputFilters::Release()
{
  ReleaseAndDelete(mVideoDecoder);
  ReleaseAndDelete(mAudioDecoder);
  if (mSplitter)
    mSplitter->Release();
  if (mSource)
    mSource->Release();
}

CFilterPin* CFileInputFilters::GetStreamVideoPin()
{
  return mSplitter ? mSplitter->GetVideoOutPin() : nullptr;
}

CFilterPin* CFileInputFilters::GetStreamAudioPin()
{
  return mSplitter ? mSplitter->GetAudioOutPin() : nullptr;
}

// One finished stream is enough: a file whose video finds no decoder still connects when its sound
// does. With neither stream wanted the answer is false.
bool CFileInputFilters::ConnectPins()
{
  if (!mSource || (mSplitter && !mSource->GetOutput()->Connect(mSplitter->GetInputPin(), nullptr)))
    return false;
  bool videoDone = false;
  if (CFilterPin* video = mWantVideo ? Usable(GetStreamVideoPin()) : nullptr)
    videoDone = OffersUncompressedVideo(video) || ConnectVideoDecoder(video);
  bool audioDone = false;
  if (CFilterPin* audio = mWantAudio ? Usable(GetStreamAudioPin()) : nullptr)
    audioDone = OffersPcmAudio(audio) || ConnectAudioDecoder(audio);
  return videoDone || audioDone;
}

// The candidates are fetched just for a search; with any other type PlaceDecoder does not look at
// the list.
bool CFileInputFilters::ConnectVideoDecoder(CFilterPin* pin)
{
  std::vector<EVideoType> candidates;
  if (mVideoType == kVideoNotSet)
    GetVideoDecoderTypes(candidates);
  return PlaceDecoder(&UFilterUtils::CreateVideoDecoder, GetGraph(), pin, mVideoType, candidates, mVideoDecoder);
}

bool CFileInputFilters::ConnectAudioDecoder(CFilterPin* pin)
{
  std::vector<EAudioType> candidates;
  // Remembered before PlaceDecoder runs, since a successful search overwrites mAudioType and it
  // would no longer show that one took place.
  bool search = mAudioType == kAudioNotSet;
  if (search)
    GetAudioDecoderTypes(candidates);
  bool placed = PlaceDecoder(&UFilterUtils::CreateAudioDecoder, GetGraph(), pin, mAudioType, candidates, mAudioDecoder);
  if (!search)
    return placed;
  // A decoder found by searching must also give PCM; it stays in place when it does not.
  return mAudioDecoder && OffersPcmAudio(mAudioDecoder->GetOutputPin());
}

// Prefers the decoder's output; without a usable one the stream's own pin serves, as for video
// that is uncompressed already.
CFilterPin* CFileInputFilters::GetVideoPin()
{
  if (CFilterPin* decoded = mVideoDecoder ? Usable(mVideoDecoder->GetOutputPin()) : nullptr)
    return decoded;
  return Usable(GetStreamVideoPin());
}

CFilterPin* CFileInputFilters::GetAudioPin()
{
  if (CFilterPin* decoded = mAudioDecoder ? Usable(mAudioDecoder->GetOutputPin()) : nullptr)
    return decoded;
  return Usable(GetStreamAudioPin());
}

// Disconnecting an input also clears the output joined to it, so the stream pins need no call of
// their own. The decoders are kept.
void CFileInputFilters::DisconnectPins()
{
  if (mVideoDecoder)
    mVideoDecoder->GetInputPin()->Disconnect();
  if (mAudioDecoder)
    mAudioDecoder->GetInputPin()->Disconnect();
  if (mSplitter)
    mSplitter->GetInputPin()->Disconnect();
}

bool CFileInputFilters::ReadVideoFormat()
{
  CFilterPin* pin = mVideoDecoder ? mVideoDecoder->GetOutputPin() : GetStreamVideoPin();
  return pin && GetPinVideoFormat(pin, mWidth, mHeight, mFrameRate, mAspectRatio);
}

// With a decoder the format comes from two places: rate and channels from the stream's first type,
// bits from the decoder's output, as compressed formats such as MP3 carry no useful bit depth.
// Both calls are made before the results are combined, so one failing does not skip the other.
bool CFileInputFilters::ReadAudioFormat()
{
  if (mAudioDecoder) {
    bool rate = GetPinFirstAudioFormat(GetStreamAudioPin(), mSampleRate, mChannelCount);
    bool bits = GetPinHighestBitsPerSample(mAudioDecoder->GetOutputPin(), mBitsPerSample);
    return rate || bits;
  }
  CFilterPin* pin = GetStreamAudioPin();
  return pin && GetPinBestAudioFormat(pin, mSampleRate, mChannelCount, mBitsPerSample);
}

bool CFileSourceInputFilters::GetPosition(double& seconds)
{
  // The array order is the order of asking; parts the group lacks are null and skipped.
  CDirectShowFilter* candidates[] = {GetSplitter(), GetAudioDecoder(), GetVideoDecoder(), GetSource()};
  for (CDirectShowFilter* filter : candidates)
    if (filter && filter->GetPosition(seconds))
      return true;
  return false;
}

namespace {

// The path is set here because the source reads it in its Create. The caller owns the result until
// SetFilters takes it.
template <class TSource>
TSource* MakeSource(CDirectShowGraph* graph, const char* path)
{
  auto* source = new TSource(graph, "File");
  source->SetFilePath(path);
  return source;
}

// The groups without a splitter made a source that offers the streams itself.
CFilterPin* SourceVideoPin(CFileSourceFilter* source)
{
  // The cast holds only for groups whose CreateFilters made a CMediaFileSource; a group with a
  // plain CFileSourceFilter must not come here.
  return source ? static_cast<CMediaFileSource*>(source)->GetVideoOutPin() : nullptr;
}

CFilterPin* SourceAudioPin(CFileSourceFilter* source)
{
  return source ? static_cast<CMediaFileSource*>(source)->GetAudioOutPin() : nullptr;
}

} // namespace

// The path is copied into the source now, so SetFilePath has to be called before the filters are
// created.
bool CAviFileInputFilters::CreateFilters()
{
  SetFilters(MakeSource<CFileSourceFilter>(GetGraph(), GetFilePath()), new CAviSplitter(GetGraph(), "Splitter"));
  return true;
}

void CAviFileInputFilters::GetVideoDecoderTypes(std::vector<EVideoType>& types)
{
  // 4 is tried last, after the ten others have failed.
  SetTypes(types, {3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 4});
}

void CAviFileInputFilters::GetAudioDecoderTypes(std::vector<EAudioType>& types)
{
  SetTypes(types, {4, 5, 6, 7, 8});
}

bool CMpeg1FileInputFilters::CreateFilters()
{
  SetFilters(MakeSource<CFileSourceFilter>(GetGraph(), GetFilePath()), new CMpeg1Splitter(GetGraph(), "Splitter"));
  return true;
}

void CMpeg1FileInputFilters::GetVideoDecoderTypes(std::vector<EVideoType>& types)
{
  SetTypes(types, {10});
}

void CMpeg1FileInputFilters::GetAudioDecoderTypes(std::vector<EAudioType>& types)
{
  // 5 goes before 4, the reverse of the AVI group.
  SetTypes(types, {5, 4});
}

bool CMpeg2FileInputFilters::CreateFilters()
{
  SetFilters(MakeSource<CFileSourceFilter>(GetGraph(), GetFilePath()), new CMpeg2Splitter(GetGraph(), "Splitter"));
  return true;
}

void CMpeg2FileInputFilters::GetVideoDecoderTypes(std::vector<EVideoType>& types)
{
  SetTypes(types, {11, 10});
}

void CMpeg2FileInputFilters::GetAudioDecoderTypes(std::vector<EAudioType>& types)
{
  SetTypes(types, {5, 4});
}

bool CWavFileInputFilters::CreateFilters()
{
  SetFilters(MakeSource<CFileSourceFilter>(GetGraph(), GetFilePath()), new CWavParser(GetGraph(), "Splitter"));
  return true;
}

void CWavFileInputFilters::GetAudioDecoderTypes(std::vector<EAudioType>& types)
{
  // There is no video list beside this one, so a search for a video decoder finds no candidate.
  SetTypes(types, {8});
}

bool CWmvFileInputFilters::CreateFilters()
{
  // The null splitter makes AddFilters and ConnectPins skip their splitter steps.
  SetFilters(MakeSource<CAsfReader>(GetGraph(), GetFilePath()), nullptr);
  return true;
}

void CWmvFileInputFilters::GetVideoDecoderTypes(std::vector<EVideoType>& types)
{
  SetTypes(types, {13, 12, 17, 18, 19, 4});
}

void CWmvFileInputFilters::GetAudioDecoderTypes(std::vector<EAudioType>& types)
{
  SetTypes(types, {6, 7, 4, 16});
}

CFilterPin* CWmvFileInputFilters::GetStreamVideoPin()
{
  return SourceVideoPin(GetSource());
}

CFilterPin* CWmvFileInputFilters::GetStreamAudioPin()
{
  return SourceAudioPin(GetSource());
}

// This group names no decoder candidates, so with the types left at 0 a stream counts as done only
// if the source offers it uncompressed.
bool CQuickTimeFileInputFilters::CreateFilters()
{
  SetFilters(MakeSource<CQuickTimeDecoder>(GetGraph(), GetFilePath()), nullptr);
  return true;
}

CFilterPin* CQuickTimeFileInputFilters::GetStreamVideoPin()
{
  return SourceVideoPin(GetSource());
}

CFilterPin* CQuickTimeFileInputFilters::GetStreamAudioPin()
{
  return SourceAudioPin(GetSource());
}
