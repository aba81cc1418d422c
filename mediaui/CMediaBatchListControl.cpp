/*
 * Supplies the media list with the jobs of a batch as its rows. GetList finds the jobs, GetMedia
 * copies one reader's details into a row record, and AppendItem makes a new job from the player.
 * Each checks the object's type before casting it.
 */
#include "CMediaBatchListControl.h"

#include "UDirectShowBridge.h"

// A double click only opens the job's source.
const CMediaListControl::SKind CMediaBatchListControl::kKind = {
    "The following files do not contain recognizable audio:\n", false, false, kAudioColumns, kSoundFilters};

CMediaBatchListControl::CMediaBatchListControl() : CMediaListControl(kKind) {}

CPersistList* CMediaBatchListControl::GetList(CPersistObject* object)
{
  if (!object || !object->IsInstanceOf(CMediaBatch::kType))
    return nullptr;
  return static_cast<CMediaBatch*>(object)->GetFiles();
}

bool CMediaBatchListControl::GetMedia(CPersistObject* object, SMedia& media)
{
  // For any other object the record is left untouched and false is returned.
  if (!object || !object->IsInstanceOf(CAudioReader::kType))
    return false;
  auto* reader = static_cast<CAudioReader*>(object);
  const CVideoInput& input = reader->GetVideoInput();
  media.path = reader->GetInputFile().GetFilePath();
  // The target is the bare file name, while path above takes the full path.
  media.target = reader->GetOutputFile().GetFileNameOnly();
  media.duration = input.GetDuration();
  media.sampleRate = input.GetAudioInfo().GetSampleRate();
  media.channelCount = input.GetAudioInfo().GetChannelCount();
  media.bitsPerSample = input.GetAudioInfo().GetBitsPerSample();
  media.videoType = input.GetVideoInfo().GetVideoType();
  return true;
}

bool CMediaBatchListControl::AppendItem(CFilePlaybackAdministrator& player)
{
  CPersistObject* object = GetObjectA();
  if (!object || !object->IsInstanceOf(CMediaBatch::kType))
    return false;
  auto* reader = new CAudioReader;
  // The reader is filled before it joins the batch, so whatever reacts to the addition finds a
  // complete job. The type check above precedes the allocation, so a refusal leaves nothing to
  // free.
  UDirectShowBridge::Apply(player, *reader);
  static_cast<CMediaBatch*>(object)->AddFile(reader);
  return true;
}
