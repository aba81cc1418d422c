/*
 * Provides the source side of a recording: sound alone, the screen with optional sound, or a video
 * device with sound. CreateFilters makes or configures the wrappers from the stored settings, and
 * AddFilters then creates the real filters in the graph, so the two have to run in that order. If
 * any part fails, AddFilters releases what was already added.
 */
#include "CCaptureInputFilters.h"

#include "CCaptureFilter.h"

CAudioCaptureInputFilters::~CAudioCaptureInputFilters()
{
  // Named with its class because a destructor does not reach overrides in derived classes. The
  // filter leaves the graph before its wrapper is deleted.
  CAudioCaptureInputFilters::Release();
  delete mAudioCapture;
}

bool CAudioCaptureInputFilters::CreateFilters()
{
  // A repeated call replaces the old wrapper, so pins taken from it earlier are no longer valid.
  delete mAudioCapture;
  mAudioCapture = new CAudioCapture(GetGraph(), "Audio Capture");
  mAudioCapture->SetDeviceName(mDeviceName);
  mAudioCapture->SetAudioConnector(mConnectorName);
  return true;
}

bool CAudioCaptureInputFilters::AddFilters()
{
  if (mAudioCapture && mAudioCapture->Create())
    return true;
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
  return mAudioCapture ? Usable(mAudioCapture->GetOutput()) : nullptr;
}

CScreenCaptureInputFilters::CScreenCaptureInputFilters(CDirectShowGraph* graph)
    : CAudioCaptureInputFilters(graph), mScreenCapture(graph, "Screen Capture")
{
}

bool CScreenCaptureInputFilters::CreateFilters()
{
  mScreenCapture.SetCapture(mCapture);
  mScreenCapture.SetX(mX);
  mScreenCapture.SetY(mY);
  mScreenCapture.SetWidth(mWidth);
  mScreenCapture.SetHeight(mHeight);
  mScreenCapture.SetWindow(mWindow);
  mScreenCapture.SetCaptureCursor(mCaptureCursor);
  // With sound off no audio wrapper is made, and a missing audio device cannot make the screen
  // capture fail.
  return !mCaptureAudio || CAudioCaptureInputFilters::CreateFilters();
}

bool CScreenCaptureInputFilters::AddFilters()
{
  // The screen comes first; if the sound then fails, Release takes the screen filter out again.
  if (mScreenCapture.Create() && (!mCaptureAudio || CAudioCaptureInputFilters::AddFilters()))
    return true;
  Release();
  return false;
}

void CScreenCaptureInputFilters::Release()
{
  mScreenCapture.Release();
  CAudioCaptureInputFilters::Release();
}

CFilterPin* CScreenCaptureInputFilters::GetAudioPin()
{
  // Checked here too, because a wrapper from an earlier run with sound may still exist.
  return mCaptureAudio ? CAudioCaptureInputFilters::GetAudioPin() : nullptr;
}

CLiveFeedInputFilters::~CLiveFeedInputFilters()
{
  CLiveFeedInputFilters::Release();
  // Only the video wrapper is deleted here; the base destructor deletes the audio one.
  delete mVideoCapture;
}

bool CLiveFeedInputFilters::CreateFilters()
{
  if (!CAudioCaptureInputFilters::CreateFilters())
    return false;
  delete mVideoCapture;
  mVideoCapture = new CVideoCapture(GetGraph(), "Video Capture");
  mVideoCapture->SetDeviceName(mVideoDeviceName);
  return true;
}

bool CLiveFeedInputFilters::AddFilters()
{
  // Both devices are required: a live feed without working sound fails as a whole.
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
  return mVideoCapture ? Usable(mVideoCapture->GetOutput()) : nullptr;
}
