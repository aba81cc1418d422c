/*
 * Fills a combo with container kinds and keeps its selection equal to the kind of a media object.
 * The row index is the link: row i stands for entry i of the table that mAudio picks, so the combo
 * must keep the table's order. A user's choice goes through EnterFileType to the object, and the
 * object's notice returns through Respond.
 */
#include "CFileTypeController.h"

#include "CMediaInfo.h"
#include "UComboUtils.h"
#include "UMonitorUtils.h"

#include <span>

namespace {

// In the order of the combo.
const SComboChoice kAudioTypes[] = {
    {kSplitterWav, "WAV - Uncompressed"},
    // The value the writers, their settings and the converters read as MP3.
    {kSplitterMp3, "MP3 - MPEG Layer3"},
    {kSplitterWindowsMedia, "WMA - Windows Media Audio"},
    {kSplitterAvi, "AVI (Audio Only)"},
};
const SComboChoice kVideoTypes[] = {
    {kSplitterAvi, "AVI"},
    {kSplitterWindowsMedia, "WMV"},
};

// The tables differ in length, four entries against two, so a span carries the length along with
// the data.
std::span<const SComboChoice> Types(bool audio)
{
  if (audio)
    return kAudioTypes;
  return kVideoTypes;
}

} // namespace

void CFileTypeController::SetMediaInfo(CMediaInfo* media)
{
  // Setting the same object again does not refill the combo; after SetControls with a new combo,
  // Refresh has to be called.
  if (media == mMediaInfo)
    return;
  UMonitorUtils::Bind(this, mMediaInfo, media);
  Refresh();
}

void CFileTypeController::PopulateFileTypeCombo()
{
  if (mAudio)
    UComboUtils::Fill(mFileTypeCombo, kAudioTypes);
  else
    UComboUtils::Fill(mFileTypeCombo, kVideoTypes);
}

void CFileTypeController::ReflectFileType()
{
  if (!mFileTypeCombo || !mMediaInfo)
    return;
  std::span<const SComboChoice> types = Types(mAudio);
  for (size_t i = 0; i < types.size(); ++i)
    if (types[i].value == mMediaInfo->GetSplitterType()) {
      // The same kind can sit on different rows: Windows Media is row 2 of the audio list and row
      // 1 of the video list.
      mFileTypeCombo->SetCurSel(int(i));
      return;
    }
}

void CFileTypeController::EnterFileType()
{
  if (!mFileTypeCombo || !mMediaInfo)
    return;
  int index = mFileTypeCombo->GetCurSel();
  std::span<const SComboChoice> types = Types(mAudio);
  // GetCurSel gives -1 when nothing is selected, so the sign is tested before the conversion to
  // size_t. An invalid row or a refused kind puts the selection back to the object's kind.
  if (index < 0 || size_t(index) >= types.size() ||
      !mMediaInfo->SetSplitterType(ESplitterType(types[size_t(index)].value)))
    ReflectFileType();
}

void CFileTypeController::Refresh()
{
  PopulateFileTypeCombo();
  ReflectFileType();
}

bool CFileTypeController::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  if (what == CMediaInfo::kSplitterTypeChanged) {
    ReflectFileType();
    return true;
  }
  return CListener::Respond(what, broadcaster, a, b);
}
