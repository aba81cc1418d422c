/*
 * Puts a Windows Media writer set to sound only into the sink place and connects the audio pin
 * directly to it, ignoring the video pin.
 */
#include "CWmaAudioWriterFilters.h"

#include "CWmvWriterFilter.h"

bool CWmaAudioWriterFilters::CreateFilters()
{
  if (!CAudioWriterFilters::CreateFilters())
    return false;
  auto* writer = new CWmvWriterFilter(GetGraph(), "WMV Writer");
  writer->SetWantVideo(false);
  writer->SetWantAudio(true);
  writer->SetBitrate(GetBitrate());
  SetSink(writer);
  return true;
}

CWmvWriterFilter* CWmaAudioWriterFilters::GetWriter() const
{
  // The cast holds because CreateFilters puts a CWmvWriterFilter there; an empty place gives null.
  return static_cast<CWmvWriterFilter*>(GetSink());
}

bool CWmaAudioWriterFilters::Connect(CFilterPin*, CFilterPin* audio)
{
  CWmvWriterFilter* writer = GetWriter();
  return audio && writer && audio->Connect(writer->GetAudioPin(), nullptr);
}

bool CWmaAudioWriterFilters::GetPosition(double& seconds)
{
  return GetWriter() && GetWriter()->GetPosition(seconds);
}
