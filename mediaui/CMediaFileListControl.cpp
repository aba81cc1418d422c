/*
 * Supplies the media list with the files of an audio conversion setting as its rows. GetList finds
 * the files, GetMedia copies one file's details into a row record, and AppendItem creates a file
 * object, has Fill copy the player's findings into it and adds it to the setting. Each type is
 * checked before the cast.
 */
#include "CMediaFileListControl.h"

#include "CConversionVideoFile.h"

// A tool tip may ask for its text in the ANSI or the wide form, so both notices lead to one
// handler, for the whole range of control ids.
BEGIN_MESSAGE_MAP(CMediaFileListControl, CMediaListControl)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipNotify)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipNotify)
END_MESSAGE_MAP()

const CMediaListControl::SKind CMediaFileListControl::kKind = {
    "The following files do not contain recognizable audio:\n", false, true, kAudioColumns, kSoundFilters};

CMediaFileListControl::CMediaFileListControl() : CMediaListControl(kKind) {}

// Lets a derived list bring its own kind while keeping the rows and tool tips of this one.
CMediaFileListControl::CMediaFileListControl(const SKind& kind) : CMediaListControl(kind) {}

CPersistList* CMediaFileListControl::GetList(CPersistObject* object)
{
  if (!object || !object->IsInstanceOf(CAudioConverterSetting::kType))
    return nullptr;
  return static_cast<CAudioConverterSetting*>(object)->GetFiles();
}

bool CMediaFileListControl::GetMedia(CPersistObject* object, SMedia& media)
{
  if (!object || !object->IsInstanceOf(CConversionMediaFile::kType))
    return false;
  auto* file = static_cast<CConversionMediaFile*>(object);
  media.path = file->GetFilePath();
  media.target = file->GetTargetFile();
  media.duration = file->GetDuration();
  media.sampleRate = file->GetSampleRate();
  media.channelCount = file->GetChannelCount();
  media.bitsPerSample = file->GetBitsPerSample();
  media.videoType = file->GetVideoType();
  // The picture size is set only for video files; for others, width and height keep what the
  // record already held.
  if (file->IsInstanceOf(CConversionVideoFile::kType)) {
    media.width = static_cast<CConversionVideoFile*>(file)->GetWidth();
    media.height = static_cast<CConversionVideoFile*>(file)->GetHeight();
  }
  return true;
}

bool CMediaFileListControl::AppendItem(CFilePlaybackAdministrator& player)
{
  CPersistObject* object = GetObjectA();
  if (!object || !object->IsInstanceOf(CAudioConverterSetting::kType))
    return false;
  auto* file = new CConversionMediaFile;
  // The file is complete before it is added, so whatever reacts to the addition sees its path and
  // format.
  Fill(*file, player);
  static_cast<CAudioConverterSetting*>(object)->AddFile(file);
  return true;
}

// Working on the base type, this can fill any kind of media file a derived list creates. Picture
// size is not copied here.
void CMediaFileListControl::Fill(CMediaFile& file, CFilePlaybackAdministrator& player)
{
  file.SetFilePath(player.GetFilePath());
  file.SetSplitterType(player.GetSplitterType());
  file.SetVideoType(player.GetVideoType());
  file.SetAudioType(player.GetAudioType());
  file.SetDuration(player.GetDuration());
  file.SetSampleRate(player.GetSampleRate());
  file.SetChannelCount(player.GetChannelCount());
  file.SetBitsPerSample(player.GetBitsPerSample());
}
