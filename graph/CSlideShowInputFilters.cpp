/*
 * Puts together the input side of a slide show. CreateFor hands the slides and the sound settings
 * to a new group and creates it; AddFilters builds the picture source and, if a sound file is
 * named, a separate file input group whose audio pin GetAudioPin passes on.
 */
#include "CSlideShowInputFilters.h"

#include "CFileInputFilters.h"
#include "UFiltersUtils.h"
#include "UOwnedParts.h"

CSlideShowInputFilters::CSlideShowInputFilters(CDirectShowGraph* graph)
    : CInputFilters(graph), mSlideShowFilter(graph, "Slide Shows")
{
}

CSlideShowInputFilters::~CSlideShowInputFilters()
{
  CSlideShowInputFilters::Release();
}

CSlideShowInputFilters* CSlideShowInputFilters::CreateFor(CDirectShowGraph* graph, CSlideShowHandler* slides,
                                                          const CAudioFileHandler* soundTrack)
{
  auto* group = new CSlideShowInputFilters(graph);
  // The move comes before Create because the filter reads its own list when it is created; the
  // caller's list is empty even if creation then fails.
  slides->CopySlideShowInfoTo(&group->mSlideShowFilter);
  soundTrack->CopyAudioInfoTo(group);
  if (!group->Create())
    UOwnedParts::ReleaseAndDelete(group);
  return group;
}

bool CSlideShowInputFilters::AddFilters()
{
  if (!mSlideShowFilter.Create())
    return false;
  if (GetAudioFile().IsEmpty())
    return true;
  // A sound group left from an earlier call goes first, or the assignment below would overwrite
  // the pointer that owns it.
  UOwnedParts::ReleaseAndDelete(mSoundTrack);
  // Sound only: the group is asked for no video.
  mSoundTrack = UFiltersUtils::TestFileInputFilters(GetGraph(), GetAudioFile(), GetAudioFileSplitterType(),
                                                    kVideoNone, GetAudioFileAudioType());
  return mSoundTrack != nullptr;
}

void CSlideShowInputFilters::Release()
{
  UOwnedParts::ReleaseAndDelete(mSoundTrack);
  mSlideShowFilter.Release();
}

CFilterPin* CSlideShowInputFilters::GetAudioPin()
{
  return mSoundTrack ? mSoundTrack->GetAudioPin() : nullptr;
}
