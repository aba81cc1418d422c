/*
 * Adds a WAV multiplexer and a file writer to the audio writer group and reports the multiplexer's
 * pass time as the position, or false without a multiplexer.
 */
#include "CWavAudioWriterFilters.h"

#include "CMultiplexerFilter.h"
#include "COutputFilter.h"

bool CWavAudioWriterFilters::CreateFilters()
{
  if (!CAudioWriterFilters::CreateFilters())
    return false;
  SetMultiplexer(new CWavMultiplexer(GetGraph(), "Wav Mux"));
  SetSink(new CFileWriterFilter(GetGraph(), "File Writer"));
  return true;
}

bool CWavAudioWriterFilters::GetPosition(double& seconds)
{
  return GetMultiplexer() && GetMultiplexer()->GetPassTime(seconds);
}
