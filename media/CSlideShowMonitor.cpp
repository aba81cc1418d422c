/*
 * Listens to a slide show, its slide list, its sound track file and its video input, and corrects
 * the show when one of them changes. A new file path leads to UpdateAutoDuration, which re-checks
 * the flag. A new track length, an added or removed slide, or a changed flag leads to
 * UpdateSlideDuration. The two steps are linked through the show's own message: a flag switched by
 * the first comes back to Respond and starts the second.
 */
#include "CSlideShowMonitor.h"

#include "CSlideShow.h"
#include "UMonitorUtils.h"

namespace {
const double kDefaultSlideDuration = 3.0;
}

bool CSlideShowMonitor::ListenToMessage(long message, const void* p, const void* q)
{
  // Forget is given all four bound pointers; a further bound record would have to be added to this
  // call.
  if (message == 0)
    UMonitorUtils::Forget(p, mSlideShow, mSlides, mAudioFile, mVideoInput);
  return CListener::ListenToMessage(message, p, q);
}

bool CSlideShowMonitor::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  if (broadcaster == mAudioFile && what == CPersistFile::kFilePathChanged) {
    UpdateAutoDuration();
    return true;
  }
  // A sound track's length set either way re-spreads it: the preview panel records it
  // through the video input's own setter.
  bool durationChanged = broadcaster == mVideoInput &&
                         (what == CAudioInput::kDurationChanged || what == CVideoInput::kDurationChanged);
  bool slidesChanged =
    broadcaster == mSlides && (what == CPersistList::kItemAdded || what == CPersistList::kItemRemoved);
  bool flagChanged = broadcaster == mSlideShow && what == CSlideShow::kAutoDurationChanged;
  if (durationChanged || slidesChanged || flagChanged)
    UpdateSlideDuration();
  return CListener::Respond(what, broadcaster, a, b);
}

void CSlideShowMonitor::SetSlideShow(CSlideShow* show)
{
  if (show == mSlideShow)
    return;
  // The slide list is a member of the show, so it has to be bound and released together with it.
  // Passing null on to the three setters keeps the monitor from listening to parts of a show it
  // has left. Update comes last, when everything is bound.
  UMonitorUtils::Bind(this, mSlideShow, show);
  SetSlides(show ? &show->GetSlides() : nullptr);
  SetAudioFile(show ? &show->GetInputFile() : nullptr);
  SetVideoInput(show ? &show->GetVideoInput() : nullptr);
  Update();
}

void CSlideShowMonitor::SetSlides(CPersistList* slides)
{
  UMonitorUtils::Bind(this, mSlides, slides);
}

void CSlideShowMonitor::SetAudioFile(CPersistFile* file)
{
  UMonitorUtils::Bind(this, mAudioFile, file);
}

void CSlideShowMonitor::SetVideoInput(CVideoInput* input)
{
  UMonitorUtils::Bind(this, mVideoInput, input);
}

void CSlideShowMonitor::Update()
{
  UpdateAutoDuration();
}

void CSlideShowMonitor::UpdateAutoDuration()
{
  // Setting the flag to its own value is not idle: the setter validates it again, and true becomes
  // false if the path is empty.
  if (mSlideShow)
    mSlideShow->SetAutoDuration(mSlideShow->GetAutoDuration());
}

void CSlideShowMonitor::UpdateSlideDuration()
{
  if (!mSlideShow)
    return;
  if (mSlideShow->GetAutoDuration()) {
    // The count is tested before the division. A 60 s track over 12 slides gives 5 s each; over
    // 3000 slides it gives 0.02 s, which the show refuses, keeping its current duration.
    int count = mSlideShow->GetSlideCount();
    // A track of unknown length gives a duration that the show refuses.
    mSlideShow->SetSlideDuration(count > 0 ? mSlideShow->GetVideoInput().GetDuration() / count
                                           : kDefaultSlideDuration);
  } else if (mSlideShow->GetSlideDuration() == 0.0) {
    // A 0 can arrive through LoadSelf, which stores what it reads, whereas ValidateSlideDuration
    // turns it down.
    mSlideShow->SetSlideDuration(kDefaultSlideDuration);
  }
}
