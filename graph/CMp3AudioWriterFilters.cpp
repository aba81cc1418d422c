/*
 * Fills an audio writer group with an MP3 encoder and a file sink.
 */
#include "CMp3AudioWriterFilters.h"

#include "CAudioEncoderFilter.h"
#include "COutputFilter.h"

CMp3AudioWriterFilters::CMp3AudioWriterFilters(CDirectShowGraph* graph) : CAudioWriterFilters(graph)
{
  SetMatchBitrate(true);
}

bool CMp3AudioWriterFilters::CreateFilters()
{
  if (!CAudioWriterFilters::CreateFilters())
    return false;
  SetAudioEncoder(new CMp3AudioEncoder(GetGraph(), "MP3 Encoder"));
  SetSink(new CFileSinkFilter(GetGraph(), "File Writer"));
  return true;
}

bool CMp3AudioWriterFilters::GetPosition(double& seconds)
{
  // Without a sink the answer is false and seconds stays as it was.
  return GetSink() && GetSink()->GetPassTime(seconds);
}
