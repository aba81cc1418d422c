/*
 * Builds the video side of a file output group and connects it. CreateFilters makes the filter
 * objects, AddFilters creates them, and Connect then leads the video pin through scaler and
 * regulator into the encoder, or straight into the multiplexer when there is no encoder, and tries
 * the sound before the writer. The scaler and the colour converter are made on demand, even in the
 * middle of connecting, so their pointers may be null; Pass and DisconnectInput skip a null
 * filter. The AVI group at the end fills the places that this path connects.
 */
#include "CVideoWriterFilters.h"

#include "CMultiplexerFilter.h"
#include "COutputFilter.h"
#include "CVideoEncoderFilter.h"
#include "UFilterUtils.h"
#include "UOwnedParts.h"

using UOwnedParts::ReleaseAndDelete;

namespace {

void DisconnectInput(CInOutFilter* filter)
{
  if (filter)
    filter->GetInputPin()->Disconnect();
}

// The output of the filter when the pin connects to its input, else the pin.
CFilterPin* Pass(CInOutFilter* filter, CFilterPin* pin)
{
  // A refused connection gives back the incoming pin, so the video goes on without this filter
  // instead of failing. A null pin stays null.
  if (filter && pin && pin->Connect(filter->GetInputPin(), nullptr))
    return filter->GetOutputPin();
  return pin;
}

} // namespace

CVideoWriterFilters::~CVideoWriterFilters()
{
  CVideoWriterFilters::Release();
}

void CVideoWriterFilters::SetFrameRate(double framesPerSecond)
{
  mFrameRate = framesPerSecond;
  if (mRegulator)
    mRegulator->SetFrameRate(framesPerSecond);
}

bool CVideoWriterFilters::NeedsScaler() const
{
  // A zero width or height counts as no size. With 4:3 in and 16:9 out the ratios differ (1.33
  // against 1.78), so letterboxing needs the scaler; under kScaleToFit the ratios do not matter.
  return (!mUseInputSize && mWidth != 0 && mHeight != 0) ||
         (mScaling != kScaleToFit && mInputAspectRatio != mOutputAspectRatio);
}

CVideoScalerFilter* CVideoWriterFilters::MakeScaler()
{
  if (!mScaler) {
    mScaler = new CVideoScalerFilter(GetGraph(), "Video Scaler");
    ConfigureScaler();
  }
  return mScaler;
}

CRgbConverterFilter* CVideoWriterFilters::MakeColorConverter()
{
  if (!mColorConverter)
    mColorConverter = new CRgbConverterFilter(GetGraph(), "RGB Converter");
  return mColorConverter;
}

void CVideoWriterFilters::ConfigureScaler()
{
  if (!mScaler)
    return;
  mScaler->SetUseInputSize(mUseInputSize);
  mScaler->SetWidth(mWidth);
  mScaler->SetHeight(mHeight);
  mScaler->SetInputAspectRatio(mInputAspectRatio);
  mScaler->SetOutputAspectRatio(mOutputAspectRatio);
  mScaler->SetScaling((unsigned long)mScaling);
}

bool CVideoWriterFilters::CreateFilters()
{
  // Size, ratios and scaling must be set by now: MakeScaler configures the scaler only when it
  // makes it, and later changes reach it only through ConfigureScaler.
  if (NeedsScaler())
    MakeScaler();
  if (!mRegulator)
    mRegulator = new CPulseRegulatorFilter(GetGraph(), "Pulse Regulator");
  // The regulator writes frames at the group's rate; 0 leaves it its own default.
  mRegulator->SetFrameRate(mFrameRate);
  return true;
}

bool CVideoWriterFilters::AddFilters()
{
  if (CVideoEncoderFilter* encoder = GetVideoEncoder())
    encoder->SetQuality(mQuality);
  // The chain stops at the first failure; a scaler that was not made does not count as one.
  return CAudioWriterFilters::AddFilters() && (!mScaler || mScaler->Create()) &&
         (!mRegulator || mRegulator->Create());
}

void CVideoWriterFilters::Release()
{
  CAudioWriterFilters::Release();
  ReleaseAndDelete(mScaler);
  ReleaseAndDelete(mRegulator);
  ReleaseAndDelete(mColorConverter);
}

void CVideoWriterFilters::Disconnect()
{
  CAudioWriterFilters::Disconnect();
  DisconnectInput(mRegulator);
  DisconnectInput(mScaler);
  DisconnectInput(mColorConverter);
}

CFilterPin* CVideoWriterFilters::PassScaler(CFilterPin* pin)
{
  return Pass(mScaler, pin);
}

CFilterPin* CVideoWriterFilters::PassRegulator(CFilterPin* pin)
{
  return Pass(mRegulator, pin);
}

CFilterPin* CVideoWriterFilters::PrepareVideo(CFilterPin* pin)
{
  CFilterPin* scaled = PassScaler(pin);
  return scaled ? PassRegulator(scaled) : nullptr;
}

bool CVideoWriterFilters::Connect(CFilterPin* video, CFilterPin* audio)
{
  // The sound is tried even when the video failed, but the writer is connected only after both
  // succeeded.
  bool videoConnected = ConnectVideo(PrepareVideo(video));
  // A sound track that was given and is left out would make a silent video look written.
  bool audioConnected = !audio || ConnectAudio(PrepareAudio(audio));
  return videoConnected && audioConnected && ConnectWriter();
}

bool CVideoWriterFilters::ConnectVideo(CFilterPin* pin)
{
  unsigned short width = 0, height = 0;
  double frameRate = 0, aspectRatio = 0;
  if ((mUseInputSize || mUseInputFrameRate) && GetPinVideoFormat(pin, width, height, frameRate, aspectRatio)) {
    if (mUseInputSize) {
      mWidth = width;
      mHeight = height;
    }
    if (mUseInputFrameRate)
      mFrameRate = frameRate;
  }
  if (!pin)
    return false;
  CMultiplexerFilter* multiplexer = GetMultiplexer();
  if (CVideoEncoderFilter* encoder = GetVideoEncoder()) {
    if (!ConnectVideoEncoder(pin))
      return false;
    // Without a multiplexer a connected encoder is enough.
    return !multiplexer || encoder->GetOutputPin()->Connect(multiplexer->GetVideoInPin(), nullptr);
  }
  // Without an encoder the video enters the multiplexer as it is; with neither there is nothing to
  // connect to.
  return multiplexer && pin->Connect(multiplexer->GetVideoInPin(), nullptr);
}

bool CVideoWriterFilters::ConnectThrough(CFilterPin* pin, std::initializer_list<CInOutFilter*> chain)
{
  // An earlier attempt may have used the same filter objects, so each is released before it is
  // created again.
  for (CInOutFilter* filter : chain)
    filter->Release();
  bool connected = true;
  for (CInOutFilter* filter : chain)
    connected = connected && filter->Create();
  CFilterPin* from = pin;
  for (CInOutFilter* filter : chain) {
    // After a failure no further pins are connected; the loop merely runs out.
    connected = connected && from->Connect(filter->GetInputPin(), nullptr);
    from = filter->GetOutputPin();
  }
  if (connected && from->Connect(GetVideoEncoder()->GetInputPin(), nullptr))
    return true;
  // The whole chain is taken down, including filters the attempt did not reach, before the next
  // order is tried.
  for (CInOutFilter* filter : chain) {
    filter->GetInputPin()->Disconnect();
    filter->Release();
  }
  return false;
}

bool CVideoWriterFilters::ConnectVideoEncoder(CFilterPin* pin)
{
  CVideoEncoderFilter* encoder = GetVideoEncoder();
  if (!encoder || !pin)
    return false;
  // Noted before the attempts, because MakeScaler sets mScaler and would hide whether a scaler
  // existed beforehand.
  bool hadScaler = mScaler != nullptr;
  if (pin->Connect(encoder->GetInputPin(), nullptr) || ConnectThrough(pin, {MakeColorConverter()}))
    return true;
  // A scaler the group made for the size is in the chain already.
  if (hadScaler)
    return false;
  // Each chain is built only when the one before it has failed, and the first success ends the
  // search.
  return ConnectThrough(pin, {MakeScaler()}) || ConnectThrough(pin, {MakeScaler(), MakeColorConverter()}) ||
         ConnectThrough(pin, {MakeColorConverter(), MakeScaler()});
}

bool CAviVideoWriterFilters::CreateFilters()
{
  if (!CVideoWriterFilters::CreateFilters())
    return false;
  // If no encoder comes back, ConnectVideo later takes the pin straight to the multiplexer.
  SetVideoEncoder(UFilterUtils::CreateVideoEncoder(GetGraph(), mVideoType, 0));
  SetAudioEncoder(UFilterUtils::CreateAudioEncoder(GetGraph(), mAudioType, 0));
  SetMultiplexer(new CAviMultiplexer(GetGraph(), "Avi Mux"));
  SetSink(new CFileWriterFilter(GetGraph(), "File Writer"));
  return true;
}

bool CAviVideoWriterFilters::GetPosition(double& seconds)
{
  return GetMultiplexer() && GetMultiplexer()->GetPosition(seconds);
}
