#include "CWmvVideoWriterFilters.h"

#include "CWmvWriterFilter.h"

CWmvWriterFilter* CWmvVideoWriterFilters::GetWriter() const
{
  // The sink place holds the writer this group made.
  return static_cast<CWmvWriterFilter*>(GetSink());
}

bool CWmvVideoWriterFilters::CreateFilters()
{
  if (!CVideoWriterFilters::CreateFilters())
    return false;
  auto* writer = new CWmvWriterFilter(GetGraph(), "WMV Writer");
  writer->SetWantVideo(true);
  writer->SetWantAudio(GetWantAudio());
  writer->SetBitrate(GetBitrate());
  writer->SetProfileName(GetProfile());
  SetSink(writer);
  return true;
}

void CWmvVideoWriterFilters::Disconnect()
{
  CVideoWriterFilters::Disconnect();
  if (CWmvWriterFilter* writer = GetWriter()) {
    writer->GetVideoPin()->Disconnect();
    writer->GetAudioPin()->Disconnect();
  }
}

bool CWmvVideoWriterFilters::Connect(CFilterPin* video, CFilterPin* audio)
{
  CWmvWriterFilter* writer = GetWriter();
  CFilterPin* pin = PassScaler(video);
  if (!writer || !pin)
    return false;
  bool videoConnected = pin->Connect(writer->GetVideoPin(), nullptr);
  // A sound track that was given and is left out would make a silent video look written.
  bool audioConnected = !audio || audio->Connect(writer->GetAudioPin(), nullptr);
  return videoConnected && audioConnected;
}

bool CWmvVideoWriterFilters::GetPosition(double& seconds)
{
  CWmvWriterFilter* writer = GetWriter();
  return writer && writer->GetPosition(seconds);
}
