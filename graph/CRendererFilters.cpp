/*
 * Builds and wires the output end of a graph: CreateFilters makes the renderer objects, AddFilters
 * creates their filters, and Connect joins the source pins to them, with a scaler made on demand.
 * Video and sound are handled apart, so either can fail without stopping the other. Release keeps
 * the renderer objects for another AddFilters but drops the scaler; the destructor then deletes
 * the renderers.
 */
#include "CRendererFilters.h"

#include "UOwnedParts.h"

using UOwnedParts::ReleaseAndDelete;

CRendererFilters::~CRendererFilters()
{
  CRendererFilters::Release();
  delete mVideoRenderer;
  delete mAudioRenderer;
}

bool CRendererFilters::CreateFilters()
{
  if (!mVideoRenderer)
    mVideoRenderer = new CVideoRendererFilter(GetGraph(), "Video");
  if (!mAudioRenderer)
    mAudioRenderer = new CAudioRendererFilter(GetGraph(), "Audio");
  return true;
}

bool CRendererFilters::AddFilters()
{
  // Both Create calls run before the results are combined, so a failed video renderer does not
  // keep the audio renderer out.
  bool video = mVideoRenderer && mVideoRenderer->Create();
  bool audio = mAudioRenderer && mAudioRenderer->Create();
  return video || audio;
}

void CRendererFilters::Release()
{
  if (mVideoRenderer)
    mVideoRenderer->Release();
  if (mAudioRenderer)
    mAudioRenderer->Release();
  ReleaseAndDelete(mScaler);
}

CVideoScalerFilter* CRendererFilters::EstablishScaler(bool configured)
{
  if (mScaler)
    return mScaler;
  mScaler = new CVideoScalerFilter(GetGraph(), "Video Scaler");
  // Settings go in only when the scaler is new: one kept from an earlier call has already been
  // returned above, with the settings it had.
  if (configured)
    ConfigureScaler(*mScaler);
  if (!mScaler->Create())
    ReleaseAndDelete(mScaler);
  return mScaler;
}

bool CRendererFilters::ConnectThroughScaler(CFilterPin* pin, bool configured)
{
  CVideoScalerFilter* scaler = EstablishScaler(configured);
  if (!scaler || !pin->Connect(scaler->GetInputPin(), nullptr))
    return false;
  if (configured)
    scaler->ApplySettings();
  if (scaler->GetOutputPin()->Connect(mVideoRenderer->GetInputPin(), nullptr))
    return true;
  // A scaler fed but not shown would hold the stream up.
  scaler->GetInputPin()->Disconnect();
  return false;
}

bool CRendererFilters::ConnectAudio(CFilterPin* pin)
{
  return pin && mAudioRenderer && pin->Connect(mAudioRenderer->GetInputPin(), nullptr);
}

bool CRendererFilters::Connect(CFilterPin* video, CFilterPin* audio)
{
  bool videoConnected = false;
  if (video && mVideoRenderer)
    videoConnected = video->Connect(mVideoRenderer->GetInputPin(), nullptr) || ConnectThroughScaler(video, false);
  bool audioConnected = ConnectAudio(audio);
  return videoConnected || audioConnected;
}

void CRendererFilters::Disconnect()
{
  if (mVideoRenderer)
    mVideoRenderer->GetInputPin()->Disconnect();
  if (mScaler)
    mScaler->GetInputPin()->Disconnect();
  if (mAudioRenderer)
    mAudioRenderer->GetInputPin()->Disconnect();
}

bool CAdjustedRendererFilters::Connect(CFilterPin* video, CFilterPin* audio)
{
  // One zero side is enough for the plain path: 640 by 0 tries the renderer directly, 640 by 480
  // goes through the scaler.
  if (mFit.width == 0 || mFit.height == 0)
    return CRendererFilters::Connect(video, audio);
  // There is no direct attempt here, because it could succeed and bypass the requested fit.
  bool videoConnected = video && GetVideoRenderer() && ConnectThroughScaler(video, true);
  bool audioConnected = ConnectAudio(audio);
  return videoConnected || audioConnected;
}

void CAdjustedRendererFilters::ConfigureScaler(CVideoScalerFilter& scaler)
{
  scaler.SetWidth(mFit.width);
  scaler.SetHeight(mFit.height);
  scaler.SetInputAspectRatio(mFit.inputAspectRatio);
  scaler.SetOutputAspectRatio(mFit.outputAspectRatio);
  scaler.SetScaling(mFit.scaling);
}
