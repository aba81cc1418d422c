/*
 * Turns the settings of the recording administrators into filter groups. Each group is made new,
 * filled with the settings, handed to the administrator and only then created, and the outcome of
 * that creation is returned. Screen capture builds its AVI writer group in the same order, after
 * making sure of the target's folder.
 */
#include "CAudioRecordingAdministrator.h"

#include "CCaptureInputFilters.h"
#include "CVideoWriterFilters.h"
#include "UDirectoryUtils.h"

CAudioRecordingAdministrator::~CAudioRecordingAdministrator()
{
  CAudioRecordingAdministrator::Release();
}

bool CAudioRecordingAdministrator::CreateInputFilters()
{
  auto* group = new CAudioCaptureInputFilters(GetGraph());
  group->SetDeviceName(mAudioSource);
  group->SetConnectorName(mAudioConnector);
  // Handed over before Create, so the administrator already holds the group if creation fails, and
  // nothing is deleted here.
  SetInputFilters(group);
  return group->Create();
}

CScreenCaptureAdministrator::~CScreenCaptureAdministrator()
{
  CScreenCaptureAdministrator::Release();
}

bool CScreenCaptureAdministrator::CreateInputFilters()
{
  auto* group = new CScreenCaptureInputFilters(GetGraph());
  group->SetDeviceName(GetAudioSource());
  group->SetConnectorName(GetAudioConnector());
  group->SetCapture(mCapture);
  group->SetX(mX);
  group->SetY(mY);
  group->SetWidth(mWidth);
  group->SetHeight(mHeight);
  group->SetWindow(mWindow);
  group->SetCaptureCursor(mCaptureCursor);
  group->SetCaptureAudio(mCaptureAudio);
  SetInputFilters(group);
  return group->Create();
}

bool CScreenCaptureAdministrator::CreateOutputFilters()
{
  // Checked first, so that a folder that cannot be established ends the call before a group is
  // made.
  if (!UDirectoryUtils::EstablishPath(GetFilePath()))
    return false;
  auto* group = new CAviVideoWriterFilters(GetGraph());
  group->SetVideoType(mVideoType);
  group->SetAudioType(GetAudioType());
  group->SetQuality(mQuality);
  SetOutputFilters(group);
  // Reads the group back through GetOutputFilters, so it has to follow SetOutputFilters; it comes
  // before Create so that the audio settings are in place by then.
  ConfigOutputFilters();
  return group->Create();
}

void CScreenCaptureAdministrator::ConfigOutputFilters()
{
  // The cast relies on CreateOutputFilters having installed an AVI writer group; with no group
  // set, nothing is configured.
  if (auto* group = static_cast<CAviVideoWriterFilters*>(GetOutputFilters()))
    ConfigAudioWriterFilters(*group);
}
