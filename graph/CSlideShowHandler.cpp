/*
 * Owns a list of heap-allocated slide entries: AddSlide allocates them and ResetSlides frees them.
 * Copying, assigning and moving all go through AppendSlidesTo, which makes new entries, so two
 * handlers never share one and each can delete its own.
 */
#include "CSlideShowHandler.h"

CSlideShowHandler::CSlideShowHandler(const CSlideShowHandler& other)
    : mSlideWidth(other.mSlideWidth), mSlideHeight(other.mSlideHeight)
{
  other.AppendSlidesTo(this);
}

CSlideShowHandler& CSlideShowHandler::operator=(const CSlideShowHandler& other)
{
  // Without this check ResetSlides would empty the source before it is copied.
  if (this == &other)
    return *this;
  ResetSlides();
  other.AppendSlidesTo(this);
  mSlideWidth = other.mSlideWidth;
  mSlideHeight = other.mSlideHeight;
  return *this;
}

CSlideShowHandler::~CSlideShowHandler()
{
  ResetSlides();
}

void CSlideShowHandler::AddSlide(const char* path, double aspectRatio, double duration)
{
  mSlides.Add(new SSlideEntry{CString(path), aspectRatio, duration});
}

void CSlideShowHandler::ResetSlides()
{
  // The cast gives delete the real type, so the CString in the entry is destroyed too.
  for (int i = 0; i < mSlides.GetItemCount(); ++i)
    delete static_cast<SSlideEntry*>(mSlides.GetAt(i));
  mSlides.RemoveAll();
}

const CSlideShowHandler::SSlideEntry* CSlideShowHandler::GetSlide(int index) const
{
  return static_cast<const SSlideEntry*>(mSlides.GetAt(index));
}

void CSlideShowHandler::AppendSlidesTo(CSlideShowHandler* target) const
{
  for (int i = 0; i < mSlides.GetItemCount(); ++i) {
    const SSlideEntry* slide = GetSlide(i);
    if (slide)
      target->AddSlide(slide->path, slide->aspectRatio, slide->seconds);
  }
}

void CSlideShowHandler::CopySlideShowInfoTo(CSlideShowHandler* target)
{
  // Appending its own slides to itself and then emptying the list would lose them all.
  if (target == this)
    return;
  if (target) {
    target->mSlideWidth = mSlideWidth;
    target->mSlideHeight = mSlideHeight;
    AppendSlidesTo(target);
  }
  // The target has its own copies by now, so deleting these entries leaves it untouched.
  ResetSlides();
}
