/*
 * Makes the output group for a video file and copies the settings into it. The splitter type picks
 * the group class; the virtual ConfigOutputFilters then passes the settings on, so a derived class
 * can alter them before the group is created. The setters only store values here, so a later
 * change reaches the group only when ConfigOutputFilters runs again.
 */
#include "CVideoWriterAdministrator.h"

#include "CWmvVideoWriterFilters.h"
#include "UDirectoryUtils.h"

CVideoWriterAdministrator::~CVideoWriterAdministrator()
{
  // The groups go before the settings they were given.
  CVideoWriterAdministrator::Release();
}

CVideoWriterFilters* CVideoWriterAdministrator::GetVideoWriterFilters() const
{
  // The cast is unchecked and relies on CreateOutputFilters storing a writer group or null; an
  // override that stores another kind must not use this.
  return static_cast<CVideoWriterFilters*>(GetOutputFilters());
}

bool CVideoWriterAdministrator::CreateOutputFilters()
{
  if (!UDirectoryUtils::EstablishPath(GetFilePath()))
    return false;
  CVideoWriterFilters* group = nullptr;
  if (GetSplitterType() == kSplitterAvi) {
    auto* avi = new CAviVideoWriterFilters(GetGraph());
    avi->SetVideoType(mVideoType);
    avi->SetAudioType(GetAudioType());
    group = avi;
  } else if (GetSplitterType() == kSplitterWindowsMedia) {
    group = new CWmvVideoWriterFilters(GetGraph());
  }
  // Stored before configuring, because ConfigOutputFilters reads the group back from there; with a
  // null group it does nothing and the result is false.
  SetOutputFilters(group);
  ConfigOutputFilters();
  return group && group->Create();
}

void CVideoWriterAdministrator::ConfigOutputFilters()
{
  CVideoWriterFilters* group = GetVideoWriterFilters();
  if (!group)
    return;
  group->SetFilePath(GetFilePath());
  group->SetUseOriginal(GetUseOriginal());
  group->SetSampleRate(GetSampleRate());
  group->SetBitsPerSample(GetBitsPerSample());
  group->SetChannelCount(GetChannelCount());
  group->SetBitrate(GetAudioBitrate());
  group->SetUseInputSize(mUseInputSize);
  group->SetWidth(mWidth);
  group->SetHeight(mHeight);
  group->SetUseInputFrameRate(mUseInputFrameRate);
  group->SetFrameRate(mFrameRate);
  group->SetInputAspectRatio(mInputAspectRatio);
  group->SetOutputAspectRatio(mOutputAspectRatio);
  group->SetScaling(mScaling);
  group->SetWantVideo(true);
  group->SetWantAudio(true);
  group->SetProfile(mProfile);
}
