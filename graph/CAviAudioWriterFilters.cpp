/*
 * Supplies the filters for sound in an AVI file and leaves their connection to the base class.
 * CreateFilters sets the chain up, and AddFilters may still shorten it for PCM before anything is
 * added.
 */
#include "CAviAudioWriterFilters.h"

#include "CAudioEncoderFilter.h"
#include "CMultiplexerFilter.h"
#include "COutputFilter.h"
#include "UFilterUtils.h"

namespace {

bool CanBeMade(CDirectShowFilter* filter)
{
  // Only a trial: the filter is released again, so the regular adding step can create it itself.
  bool made = filter->Create();
  filter->Release();
  return made;
}

} // namespace

bool CAviAudioWriterFilters::CreateFilters()
{
  if (!CAudioWriterFilters::CreateFilters())
    return false;
  SetAudioEncoder(UFilterUtils::CreateAudioEncoder(GetGraph(), mAudioType, 0));
  SetMultiplexer(new CAviMultiplexer(GetGraph(), "Avi Mux"));
  SetSink(new CFileWriterFilter(GetGraph(), "File Writer"));
  return true;
}

bool CAviAudioWriterFilters::AddFilters()
{
  // Without an encoder, ConnectAudio links the pin straight to the multiplexer. Other audio types
  // keep their encoder, as raw sound would not be what was asked for.
  if (mAudioType == kAudioPcm && GetAudioEncoder() && !CanBeMade(GetAudioEncoder()))
    SetAudioEncoder(nullptr);
  return CAudioWriterFilters::AddFilters();
}

bool CAviAudioWriterFilters::GetPosition(double& seconds)
{
  return GetMultiplexer() && GetMultiplexer()->GetPosition(seconds);
}
