/*
 * Keeps the list of slides and the duration they share. A setter passes its value through the
 * matching Validate method, then gives URecordUtils::Change the field, the result, the change code
 * and the side effect. For the slide duration, that side effect carries the new value on to the
 * slides. SaveSelf and LoadSelf handle the base part, the duration and the list in that same
 * order.
 */
#include "CSlideShow.h"

#include "URecordUtils.h"

#include <cmath>

CSlideShow::CSlideShow() : mSlides(true) {}

// mAutoDuration is missing from the initializer list, so its default of false applies.
CSlideShow::CSlideShow(const CSlideShow& other)
    : CConvertVideo(other), mSlideDuration(other.mSlideDuration), mSlides(other.mSlides)
{
}

CSlideShow& CSlideShow::operator=(const CSlideShow& other)
{
  if (&other == this)
    return *this;
  CConvertVideo::operator=(other);
  mSlideDuration = other.mSlideDuration;
  mSlides = other.mSlides;
  return *this;
}

void CSlideShow::Clean()
{
  CConvertVideo::Clean();
  mSlides.Clean();
}

bool CSlideShow::ValidateAutoDuration(bool on)
{
  // Asking for true with an empty sound track path gives false, so setting the flag to its present
  // value serves as a re-check.
  return on && !GetInputFile().GetFilePath().IsEmpty();
}

double CSlideShow::ValidateSlideDuration(double seconds)
{
  // Not-a-number fails the comparison and infinity fails isfinite. The limit is about 0.033 s, so
  // 0.04 is taken, while 0.02 gives back the current duration.
  return seconds > kShortestSlideDuration && std::isfinite(seconds) ? seconds : mSlideDuration;
}

void CSlideShow::SideEffectSlideDurationChanged()
{
  for (int i = 0; i < GetSlideCount(); ++i) {
    // This also overwrites a duration that a slide had kept when it came in through AddSlide.
    if (CSlideInfo* slide = GetSlide(i))
      slide->SetDuration(mSlideDuration);
  }
}

bool CSlideShow::SetAutoDuration(bool on)
{
  return URecordUtils::Change(this, mAutoDuration, ValidateAutoDuration(on), kAutoDurationChanged,
                              &CSlideShow::SideEffectAutoDurationChanged);
}

bool CSlideShow::SetSlideDuration(double seconds)
{
  return URecordUtils::Change(this, mSlideDuration, ValidateSlideDuration(seconds), kSlideDurationChanged,
                              &CSlideShow::SideEffectSlideDurationChanged);
}

void CSlideShow::AddSlideAt(CSlideInfo* slide, int index)
{
  if (!slide)
    return;
  // Set before the slide joins the list, so that listeners of the addition already see the show's
  // duration.
  slide->SetDuration(mSlideDuration);
  mSlides.AddAt(slide, index);
}

void CSlideShow::AddSlide(CSlideInfo* slide)
{
  if (slide)
    mSlides.Add(slide);
}

void CSlideShow::RemoveSlide(CSlideInfo* slide)
{
  mSlides.Remove(slide);
}

CSlideInfo* CSlideShow::GetSlide(int index) const
{
  return URecordUtils::GetItem<CSlideInfo>(mSlides, index);
}

void CSlideShow::SaveSelf(CPersistStorage& storage)
{
  CConvertVideo::SaveSelf(storage);
  storage.Save(mSlideDuration);
  mSlides.Save(storage);
}

void CSlideShow::LoadSelf(CPersistStorage& storage)
{
  CConvertVideo::LoadSelf(storage);
  storage.Load(mSlideDuration);
  mSlides.Load(storage);
  // The items can be checked by type only once the list has been read.
  URecordUtils::DropForeignItems(mSlides, CSlideInfo::kType, storage);
}
