/*
 * Shows a video record's width, height, frame rate and aspect ratio in controls it is lent, and
 * stores the ratio the user picks or types. Values flow out through the Reflect methods, called by
 * Refresh and by Respond, and back in through the Enter methods. SetControls fills nothing, so it
 * has to come before SetVideoInfo, which binds the record and then refreshes.
 */
#include "CVideoInfoController.h"

#include "CEntryCombo.h"
#include "CEntryField.h"
#include "CVideoInfo.h"
#include "UComboUtils.h"
#include "UMediaTexts.h"
#include "UMonitorUtils.h"

bool CVideoInfoController::ListenToMessage(long message, const void* p, const void* q)
{
  // p is an untyped address, so the combo is converted to its CComboBox base before the two are
  // compared.
  if (message == CEntryField::kEntryCommitted && mAspectRatio && p == static_cast<CComboBox*>(mAspectRatio)) {
    EnterAspectRatioByEditing();
    return true;
  }
  return CListener::ListenToMessage(message, p, q);
}

bool CVideoInfoController::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  switch (what) {
  case CImageInfo::kAspectRatioChanged:
    ReflectAspectRatio();
    return true;
  case CImageInfo::kWidthChanged:
    ReflectWidth();
    return true;
  case CImageInfo::kHeightChanged:
    ReflectHeight();
    return true;
  case CVideoInfo::kFrameRateChanged:
    ReflectFrameRate();
    return true;
  }
  return CListener::Respond(what, broadcaster, a, b);
}

void CVideoInfoController::SetControls(CStatic* width, CStatic* height, CStatic* frameRate, CEntryCombo* aspectRatio)
{
  mWidth = width;
  mHeight = height;
  mFrameRate = frameRate;
  UMonitorUtils::Bind(this, mAspectRatio, aspectRatio);
}

void CVideoInfoController::SetVideoInfo(CVideoInfo* info)
{
  // The same record again is ignored without a refresh; new controls for it need a call to
  // Refresh.
  if (info == mVideoInfo)
    return;
  UMonitorUtils::Bind(this, mVideoInfo, info);
  Refresh();
}

CString CVideoInfoController::GetFrameRateText(double rate) const
{
  return UMediaTexts::GetFrameRateText(rate);
}

CString CVideoInfoController::GetAspectRatioText(double ratio) const
{
  return UMediaTexts::GetAspectRatioText(ratio);
}

void CVideoInfoController::PopulateAspectRatioCombo()
{
  UMediaTexts::FillAspectRatios(mAspectRatio);
}

void CVideoInfoController::ReflectWidth()
{
  if (mVideoInfo && mWidth)
    mWidth->SetWindowText(UMediaTexts::GetSizeText(mVideoInfo->GetWidth()));
}

void CVideoInfoController::ReflectHeight()
{
  if (mVideoInfo && mHeight)
    mHeight->SetWindowText(UMediaTexts::GetSizeText(mVideoInfo->GetHeight()));
}

void CVideoInfoController::ReflectFrameRate()
{
  if (mVideoInfo && mFrameRate)
    mFrameRate->SetWindowText(GetFrameRateText(mVideoInfo->GetFrameRate()));
}

void CVideoInfoController::ReflectAspectRatio()
{
  if (mVideoInfo && mAspectRatio)
    UComboUtils::ShowTyped(*mAspectRatio, GetAspectRatioText(mVideoInfo->GetAspectRatio()));
}

void CVideoInfoController::EnterAspectRatio()
{
  if (!mVideoInfo || !mAspectRatio)
    return;
  CString text;
  // The chosen list entry is read, not the edit text, which Windows has not updated yet when it
  // reports a selection change. If there is no entry to read, the stored ratio is shown again.
  if (!UComboUtils::GetSelectedText(*mAspectRatio, text)) {
    ReflectAspectRatio();
    return;
  }
  EnterAspectRatioText(text);
}

void CVideoInfoController::EnterAspectRatioByEditing()
{
  if (mVideoInfo && mAspectRatio)
    EnterAspectRatioText(UComboUtils::GetText(*mAspectRatio));
}

void CVideoInfoController::ResetAspectRatio()
{
  // The combo is not touched here; it follows when the record reports kAspectRatioChanged.
  if (mVideoInfo)
    mVideoInfo->SetAspectRatio(mVideoInfo->GetOriginalAspectRatio());
}

void CVideoInfoController::Refresh()
{
  PopulateAspectRatioCombo();
  ReflectWidth();
  ReflectHeight();
  ReflectFrameRate();
  ReflectAspectRatio();
}

void CVideoInfoController::EnterAspectRatioText(const char* text)
{
  // Callers have checked mVideoInfo. When the setter returns false, the stored ratio replaces the
  // entered text.
  if (!mVideoInfo->SetAspectRatio(UMediaTexts::GetAspectRatio(text)))
    ReflectAspectRatio();
}
