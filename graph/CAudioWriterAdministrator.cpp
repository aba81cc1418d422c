#include "CAudioWriterAdministrator.h"

#include "CAviAudioWriterFilters.h"
#include "CMp3AudioWriterFilters.h"
#include "CWavAudioWriterFilters.h"
#include "CWmaAudioWriterFilters.h"
#include "UDirectoryUtils.h"

CAudioWriterAdministrator::~CAudioWriterAdministrator()
{
  // The groups go before the settings they were given.
  CAudioWriterAdministrator::Release();
}

bool CAudioWriterAdministrator::CreateOutputFilters()
{
  if (!UDirectoryUtils::EstablishPath(GetFilePath()))
    return false;
  CAudioWriterFilters* group = nullptr;
  switch (GetSplitterType()) {
  case kSplitterAvi: {
    auto* avi = new CAviAudioWriterFilters(GetGraph());
    avi->SetAudioType(GetAudioType());
    group = avi;
    break;
  }
  case kSplitterMp3:
    group = new CMp3AudioWriterFilters(GetGraph());
    break;
  case kSplitterWindowsMedia:
    group = new CWmaAudioWriterFilters(GetGraph());
    break;
  case kSplitterWav:
    group = new CWavAudioWriterFilters(GetGraph());
    break;
  default:
    return false;
  }
  SetOutputFilters(group);
  ConfigAudioWriterFilters(*group);
  return group->Create();
}

void CAudioWriterAdministrator::ConfigAudioWriterFilters(CAudioWriterFilters& group) const
{
  group.SetFilePath(GetFilePath());
  group.SetSampleRate(GetSampleRate());
  group.SetBitsPerSample(GetBitsPerSample());
  group.SetChannelCount(GetChannelCount());
  group.SetBitrate(GetAudioBitrate());
}
