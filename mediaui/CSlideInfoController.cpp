/*
 * Fits a slide's picture into a fixed frame and edits its aspect ratio through a combo.
 * SetControls must run first, as it measures the frame that later placements start from. Binding a
 * slide also binds its image file, then refreshes everything. After that, notices from the slide
 * or the file update the display, while choices and typed text go to the slide and are undone in
 * the combo if refused.
 */
#include "CSlideInfoController.h"

#include "CBitmapWindow.h"
#include "CEntryCombo.h"
#include "CEntryField.h"
#include "CSlideInfo.h"
#include "UComboUtils.h"
#include "UMediaTexts.h"
#include "UMonitorUtils.h"
#include "UWindowsUtils.h"

#include <cmath>

void CSlideInfoController::SetControls(CBitmapWindow* picture, CEntryCombo* aspectRatio)
{
  mPictureWindow = picture;
  // Measured once, before ReflectImage moves the window. Measured later, it would give the last
  // picture's rectangle, and the frame would shrink from slide to slide.
  if (picture)
    UWindowsUtils::GetInParentRect(picture, &mFrameRect);
  UMonitorUtils::Bind(this, mAspectRatioCombo, aspectRatio);
  if (aspectRatio)
    aspectRatio->EnableWindow(FALSE);
}

void CSlideInfoController::SetSlideInfo(CSlideInfo* slide)
{
  // Binding the same slide again does nothing, not even a refresh.
  if (slide == mSlideInfo)
    return;
  UMonitorUtils::Bind(this, mSlideInfo, slide);
  SetImageFile(slide ? &slide->GetImageFile() : nullptr);
  Refresh();
}

// Bound just to hear of path changes; ReflectImage reads the path through the slide.
void CSlideInfoController::SetImageFile(CPersistFile* file)
{
  UMonitorUtils::Bind(this, mImageFile, file);
}

void CSlideInfoController::CalculateImageRect(CRect& rect)
{
  rect = mFrameRect;
  if (!mSlideInfo)
    return;
  int width = mFrameRect.right - mFrameRect.left;
  int height = mFrameRect.bottom - mFrameRect.top;
  double frame = double(width) / height;
  double picture = mSlideInfo->GetAspectRatio();
  // A document may carry any ratio; one that places nothing sensible is shown as 4:3.
  if (!std::isfinite(picture) || picture <= 0.0)
    picture = 4.0 / 3.0;
  // In a 400 by 300 frame, ratio 1.0 is below 1.33: the width becomes 300 and left moves in by 50.
  // Ratio 2.0 takes the other branch: the height becomes 200 and top moves down by 50. Adding 0.5
  // rounds to the nearest pixel.
  if (picture < frame) {
    int fitted = int(picture * height + 0.5);
    rect.left = mFrameRect.left + ((width - fitted) >> 1);
    rect.right = rect.left + fitted;
  } else {
    int fitted = int(width / picture + 0.5);
    rect.top = mFrameRect.top + ((height - fitted) >> 1);
    rect.bottom = rect.top + fitted;
  }
}

CString CSlideInfoController::GetAspectRatioText(double ratio)
{
  return UMediaTexts::GetAspectRatioText(ratio);
}

void CSlideInfoController::PopulateAspectRatioCombo()
{
  if (!mAspectRatioCombo)
    return;
  mAspectRatioCombo->ResetContent();
  mAspectRatioCombo->EnableWindow(mSlideInfo != nullptr);
  if (mSlideInfo)
    UMediaTexts::FillAspectRatios(mAspectRatioCombo);
}

void CSlideInfoController::ReflectAspectRatio()
{
  if (mSlideInfo && mAspectRatioCombo)
    UComboUtils::ShowTyped(*mAspectRatioCombo, GetAspectRatioText(mSlideInfo->GetAspectRatio()));
}

void CSlideInfoController::ReflectImage()
{
  if (!mPictureWindow)
    return;
  if (mSlideInfo) {
    CRect rect;
    CalculateImageRect(rect);
    mPictureWindow->MoveWindow(&rect, TRUE);
  }
  // An unbound controller shows no picture rather than the last slide's.
  mPictureWindow->Load(mSlideInfo ? mSlideInfo->GetImageFile().GetFilePath() : "");
  mPictureWindow->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CSlideInfoController::EnterAspectRatio()
{
  if (!mAspectRatioCombo || !mSlideInfo)
    return;
  CString text;
  // The list's selection is read, not the edit text, which Windows has not yet updated when the
  // selection-change notice arrives.
  if (UComboUtils::GetSelectedText(*mAspectRatioCombo, text))
    EnterAspectRatioText(text);
  else
    ReflectAspectRatio();
}

void CSlideInfoController::EnterAspectRatioByEditing()
{
  if (mAspectRatioCombo && mSlideInfo)
    EnterAspectRatioText(UComboUtils::GetText(*mAspectRatioCombo));
}

// Needs a bound slide: it does not test for one, so both callers do so first.
void CSlideInfoController::EnterAspectRatioText(const CString& text)
{
  if (!mSlideInfo->SetAspectRatio(UMediaTexts::GetAspectRatio(text)))
    ReflectAspectRatio();
}

void CSlideInfoController::Refresh()
{
  // Filling comes first because ResetContent also clears the combo's text, which the next call
  // writes back.
  PopulateAspectRatioCombo();
  ReflectAspectRatio();
  ReflectImage();
}

bool CSlideInfoController::ListenToMessage(long message, const void* p, const void* q)
{
  if (message == CEntryField::kEntryCommitted && mAspectRatioCombo && p == mAspectRatioCombo) {
    EnterAspectRatioByEditing();
    return true;
  }
  return CListener::ListenToMessage(message, p, q);
}

bool CSlideInfoController::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  switch (what) {
  // The ratio sets the picture's rectangle as well as the combo's text, so both are redone.
  case CImageInfo::kAspectRatioChanged:
    ReflectAspectRatio();
    ReflectImage();
    return true;
  case CPersistFile::kFilePathChanged:
    ReflectImage();
    return true;
  default:
    return CListener::Respond(what, broadcaster, a, b);
  }
}
