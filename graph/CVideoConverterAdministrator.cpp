/*
 * Adapts the video writer for file conversion: the run goes without a clock, and the output
 * streams follow the types of the input.
 */
#include "CVideoConverterAdministrator.h"

#include "CVideoWriterFilters.h"

CVideoConverterAdministrator::~CVideoConverterAdministrator()
{
  CVideoConverterAdministrator::Release();
}

bool CVideoConverterAdministrator::Play()
{
  TurnOffClock();
  StartProgress();
  return CVideoWriterAdministrator::Play();
}

void CVideoConverterAdministrator::ConfigOutputFilters()
{
  // Sets both stream flags to true, so it must precede the narrowing below.
  CVideoWriterAdministrator::ConfigOutputFilters();
  if (CVideoWriterFilters* group = GetVideoWriterFilters()) {
    group->SetWantVideo(GetInputVideoType() != kVideoNone);
    group->SetWantAudio(GetInputAudioType() != kAudioNone);
  }
}
