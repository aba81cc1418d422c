/*
 * Prepares capture filters in two stages: CreateFilters makes the capture objects where needed and
 * passes them the stored settings, then AddFilters creates the filters behind them. When
 * AddFilters fails, Release undoes whatever had already been created. The screen and live feed
 * groups add their video part and reach the sound part through qualified calls to the audio group.
 * Release keeps the audio and video capture objects for another round; only the destructors delete
 * them.
 */
#include "CAudioCaptureInputFilters.h"

namespace {

// A capture object can exist while its pin does not, for example before AddFilters, so callers get
// null instead of an empty wrapper.
CFilterPin* IfPresent(CFilterPin* pin)
{
  return pin->GetPin() ? pin : nullptr;
}

} // namespace

CAudioCaptureInputFilters::~CAudioCaptureInputFilters()
{
  CAudioCaptureInputFilters::Release();
  delete mAudioCapture;
}

bool CAudioCaptureInputFilters::CreateFilters()
{
  // An object left from an earlier round is reused, and only its names are refreshed.
  if (!mAudioCapture)
    mAudioCapture = new CAudioCapture(GetGraph(), "Audio Capture");
  mAudioCapture->SetDeviceName(mDeviceName);
  mAudioCapture->SetAudioConnector(mConnectorName);
  return true;
}

bool CAudioCaptureInputFilters::AddFilters()
{
  if (mAudioCapture && mAudioCapture->Create())
    return true;
  // This call is virtual. When a derived AddFilters gets here, the derived Release runs, and then
  // runs again in the derived failure path, so every Release has to tolerate being repeated.
  Release();
  return false;
}

void CAudioCaptureInputFilters::Release()
{
  if (mAudioCapture)
    mAudioCapture->Release();
}

CFilterPin* CAudioCaptureInputFilters::GetAudioPin()
{
  return mAudioCapture ? IfPresent(mAudioCapture->GetOutput()) : nullptr;
}

CScreenCaptureInputFilters::CScreenCaptureInputFilters(CDirectShowGraph* graph)
    : CAudioCaptureInputFilters(graph), mScreen(graph, "Screen Capture")
{
}

bool CScreenCaptureInputFilters::CreateFilters()
{
  mScreen.SetCapture(mCapture);
  mScreen.SetX(mX);
  mScreen.SetY(mY);
  mScreen.SetWidth(mWidth);
  mScreen.SetHeight(mHeight);
  mScreen.SetWindow(mWindow);
  mScreen.SetCaptureCursor(mCaptureCursor);
  // Without sound the audio part is skipped and the group still succeeds. An audio object from an
  // earlier round may remain, which is why GetAudioPin tests the flag as well.
  return !mCaptureAudio || CAudioCaptureInputFilters::CreateFilters();
}

bool CScreenCaptureInputFilters::AddFilters()
{
  if (mScreen.Create() && (!mCaptureAudio || CAudioCaptureInputFilters::AddFilters()))
    return true;
  Release();
  return false;
}

void CScreenCaptureInputFilters::Release()
{
  mScreen.Release();
  CAudioCaptureInputFilters::Release();
}

CFilterPin* CScreenCaptureInputFilters::GetAudioPin()
{
  return mCaptureAudio ? CAudioCaptureInputFilters::GetAudioPin() : nullptr;
}

CLiveFeedInputFilters::~CLiveFeedInputFilters()
{
  CLiveFeedInputFilters::Release();
  delete mVideoCapture;
}

bool CLiveFeedInputFilters::CreateFilters()
{
  if (!CAudioCaptureInputFilters::CreateFilters())
    return false;
  if (!mVideoCapture)
    mVideoCapture = new CVideoCapture(GetGraph(), "Video Capture");
  mVideoCapture->SetDeviceName(mVideoDeviceName);
  return true;
}

bool CLiveFeedInputFilters::AddFilters()
{
  if (CAudioCaptureInputFilters::AddFilters() && mVideoCapture && mVideoCapture->Create())
    return true;
  Release();
  return false;
}

void CLiveFeedInputFilters::Release()
{
  if (mVideoCapture)
    mVideoCapture->Release();
  CAudioCaptureInputFilters::Release();
}

CFilterPin* CLiveFeedInputFilters::GetVideoPin()
{
  return mVideoCapture ? IfPresent(mVideoCapture->GetOutput()) : nullptr;
}
