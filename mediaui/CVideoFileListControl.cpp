/*
 * Adapts the media file list to the files of a batch video converter setting. It adds the picture
 * size and sample rate columns, finds the list inside the setting and turns an opened player into
 * a new entry; the rest stays with CMediaFileListControl.
 */
#include "CVideoFileListControl.h"

#include "CVideoFileListDisplay.h"

// GetObjectText picks columns by position, 3 for "Size" and 4 for "Audio", so a change of order
// has to be made there too.
const CMediaListControl::SColumn CVideoFileListControl::kColumns[5] = {
    {"Convert from", 160}, {"Convert to", 160}, {"Duration", 70}, {"Size", 60}, {"Audio", 80},
};

const CMediaListControl::SKind CVideoFileListControl::kKind = {
    "The following files do not contain recognizable video:\n", true, true, kColumns, kMovieFilters};

CVideoFileListControl::CVideoFileListControl() : CMediaFileListControl(kKind) {}

CString CVideoFileListControl::GetObjectText(CPersistObject* object, int column, bool toolTip)
{
  SMedia media;
  // Other columns, and objects without media data, get the base class's text.
  if ((column != 3 && column != 4) || !GetMedia(object, media))
    return CMediaFileListControl::GetObjectText(object, column, toolTip);
  CString text;
  // 720 by 576 shows as "720x576"; a sample rate of 44100 shows as "44.10khz".
  if (column == 3)
    text.Format("%dx%d", int(media.width), int(media.height));
  else
    text.Format("%.2fkhz", double(media.sampleRate) * 0.001);
  return text;
}

CPersistList* CVideoFileListControl::GetList(CPersistObject* object)
{
  // The type is checked before the cast, so an object of another kind yields no list.
  if (!object || !object->IsInstanceOf(CBatchVideoConverterSetting::kType))
    return nullptr;
  return static_cast<CBatchVideoConverterSetting*>(object)->GetFiles();
}

CObjectDisplay* CVideoFileListControl::CreateChildDisplay(CPersistObject* object)
{
  return object ? new CVideoFileListDisplay(this) : nullptr;
}

bool CVideoFileListControl::AppendItem(CFilePlaybackAdministrator& player)
{
  CPersistObject* object = GetObjectA();
  if (!object || !object->IsInstanceOf(CBatchVideoConverterSetting::kType))
    return false;
  auto* file = new CConversionVideoFile;
  // The record is completed from the player before AddFile, so the setting receives it with its
  // picture size and ratio in place. It is not deleted here; from then on it is the setting's.
  Fill(*file, player);
  file->SetWidth(player.GetWidth());
  file->SetHeight(player.GetHeight());
  file->SetOriginalAspectRatio(player.GetAspectRatio());
  static_cast<CBatchVideoConverterSetting*>(object)->AddFile(file);
  return true;
}
