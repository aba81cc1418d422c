/*
 * Keeps a set of output controls and one video output record in step, in both directions. An Enter
 * method reads its control and calls the record's setter; when the setter returns false, the
 * matching Reflect method writes the record's value back over the user's. Respond runs the same
 * Reflect methods when the record reports a change, and ListenToMessage turns a commit in a field
 * or combo into an Enter call. SetControls and SetStatics come before SetVideoOutput, which binds
 * the record and fills the controls. mTyping links the typing path to the reflections of frame
 * rate and aspect ratio.
 */
#include "CVideoOutputController.h"

#include "CEntryCombo.h"
#include "CEntryField.h"
#include "CVideoOutput.h"
#include "UComboUtils.h"
#include "UMediaTexts.h"
#include "UMonitorUtils.h"
#include "UWindowsUtils.h"

namespace {

// In the order of the combo.
const SComboChoice kScalings[] = {
    {kScaleToFit, "Scale to Fit"},
    {kLetterbox, "Letter Box"},
    {kPanAndScan, "Pan and Scan"},
};

} // namespace

void CVideoOutputController::SetControls(CButton* keepSize, CEntryField* width, CEntryField* height,
                                         CButton* keepFrameRate, CEntryCombo* frameRate, CEntryCombo* aspectRatio,
                                         CEntryCombo* scaling, CButton* regulateTimecode)
{
  // These four are the controls ListenToMessage compares a commit with; the ones below are plain
  // pointers, read and written but not listened to.
  UMonitorUtils::Bind(this, mWidthField, width);
  UMonitorUtils::Bind(this, mHeightField, height);
  UMonitorUtils::Bind(this, mFrameRateCombo, frameRate);
  UMonitorUtils::Bind(this, mAspectRatioCombo, aspectRatio);
  mKeepSizeCheck = keepSize;
  mKeepFrameRateCheck = keepFrameRate;
  mScalingCombo = scaling;
  mRegulateTimecodeCheck = regulateTimecode;
}

void CVideoOutputController::SetStatics(CStatic* widthLabel, CStatic* heightLabel, CStatic* frameRateLabel)
{
  mWidthLabel = widthLabel;
  mHeightLabel = heightLabel;
  mFrameRateLabel = frameRateLabel;
}

void CVideoOutputController::SetVideoOutput(CVideoOutput* output)
{
  UMonitorUtils::Bind(this, mVideoOutput, output);
  Refresh();
}

CString CVideoOutputController::GetFrameRateText(double rate)
{
  return UMediaTexts::GetFrameRateText(rate);
}

CString CVideoOutputController::GetAspectRatioText(double ratio)
{
  return UMediaTexts::GetAspectRatioText(ratio);
}

void CVideoOutputController::PopulateFrameRateCombo()
{
  UMediaTexts::FillFrameRates(mFrameRateCombo);
}

void CVideoOutputController::PopulateAspectRatioCombo()
{
  UMediaTexts::FillAspectRatios(mAspectRatioCombo);
}

void CVideoOutputController::PopulateScalingCombo()
{
  // ReflectScaling and EnterScalingText look up the same table, so the entries shown and the
  // values stored stay matched.
  UComboUtils::Fill(mScalingCombo, kScalings);
}

void CVideoOutputController::ReflectKeepSize()
{
  if (!mKeepSizeCheck || !mVideoOutput)
    return;
  bool keep = mVideoOutput->GetKeepSize();
  mKeepSizeCheck->SetCheck(keep);
  // The casts give the braced list one element type, which the loop needs because labels and
  // fields are of different classes.
  for (CWnd* window : {static_cast<CWnd*>(mWidthLabel), static_cast<CWnd*>(mWidthField),
                       static_cast<CWnd*>(mHeightLabel), static_cast<CWnd*>(mHeightField)})
    UWindowsUtils::ShowWindow(window, !keep);
}

void CVideoOutputController::ReflectWidth()
{
  // Written even while the field is hidden, so that it is right when ReflectKeepSize shows it
  // again.
  if (mWidthField && mVideoOutput)
    mWidthField->SetWindowText(UMediaTexts::GetSizeText(mVideoOutput->GetWidth()));
}

void CVideoOutputController::ReflectHeight()
{
  if (mHeightField && mVideoOutput)
    mHeightField->SetWindowText(UMediaTexts::GetSizeText(mVideoOutput->GetHeight()));
}

void CVideoOutputController::ReflectKeepFrameRate()
{
  if (!mKeepFrameRateCheck || !mVideoOutput)
    return;
  bool keep = mVideoOutput->GetKeepFrameRate();
  mKeepFrameRateCheck->SetCheck(keep);
  UWindowsUtils::ShowWindow(mFrameRateLabel, !keep);
  UWindowsUtils::ShowWindow(mFrameRateCombo, !keep);
}

void CVideoOutputController::ReflectFrameRate()
{
  if (!mFrameRateCombo || !mVideoOutput)
    return;
  double rate = mVideoOutput->GetFrameRate();
  // During a keystroke the text stays as typed if it already reads as the stored rate; rewriting
  // it would replace what the user is still entering. If the record holds 25 and the text reads as
  // 25, nothing is written; if the text reads as 30 but the record kept 25, the text for 25
  // replaces it.
  if (mTyping && UMediaTexts::GetFrameRate(UComboUtils::GetText(*mFrameRateCombo)) == rate)
    return;
  UComboUtils::ShowTyped(*mFrameRateCombo, GetFrameRateText(rate));
}

void CVideoOutputController::ReflectAspectRatio()
{
  if (!mAspectRatioCombo || !mVideoOutput)
    return;
  double ratio = mVideoOutput->GetAspectRatio();
  if (mTyping && UMediaTexts::GetAspectRatio(UComboUtils::GetText(*mAspectRatioCombo)) == ratio)
    return;
  UComboUtils::ShowTyped(*mAspectRatioCombo, GetAspectRatioText(ratio));
}

void CVideoOutputController::ReflectScaling()
{
  if (!mScalingCombo || !mVideoOutput)
    return;
  // A scaling missing from the table gives no text, and the combo then keeps what it shows.
  if (const char* text = UComboUtils::TextOf(kScalings, mVideoOutput->GetScaling()))
    UComboUtils::SelectExact(*mScalingCombo, text);
}

void CVideoOutputController::ReflectRegulateTimecode()
{
  if (mRegulateTimecodeCheck && mVideoOutput)
    mRegulateTimecodeCheck->SetCheck(mVideoOutput->GetRegulateTimecode());
}

void CVideoOutputController::EnterKeepSize()
{
  if (mKeepSizeCheck && mVideoOutput && !mVideoOutput->SetKeepSize(mKeepSizeCheck->GetCheck() == BST_CHECKED))
    ReflectKeepSize();
}

void CVideoOutputController::EnterWidth()
{
  if (!mWidthField || !mVideoOutput)
    return;
  unsigned short width = 0;
  // The order matters: a text that is no valid size ends the test before SetWidth, so the 0 above
  // is not stored for it. Entering 70000 fails in GetSize, and the field returns to the stored
  // width, say 640.
  if (!UMediaTexts::GetSize(UComboUtils::GetText(*mWidthField), width) || !mVideoOutput->SetWidth(width))
    ReflectWidth();
}

void CVideoOutputController::EnterHeight()
{
  if (!mHeightField || !mVideoOutput)
    return;
  unsigned short height = 0;
  if (!UMediaTexts::GetSize(UComboUtils::GetText(*mHeightField), height) || !mVideoOutput->SetHeight(height))
    ReflectHeight();
}

void CVideoOutputController::EnterKeepFrameRate()
{
  if (mKeepFrameRateCheck && mVideoOutput &&
      !mVideoOutput->SetKeepFrameRate(mKeepFrameRateCheck->GetCheck() == BST_CHECKED))
    ReflectKeepFrameRate();
}

void CVideoOutputController::EnterFrameRate()
{
  if (!mFrameRateCombo || !mVideoOutput)
    return;
  CString text;
  // On a selection change Windows has not yet put the choice into the edit part, so the text comes
  // from the list entry. Without one the stored rate is shown again.
  if (UComboUtils::GetSelectedText(*mFrameRateCombo, text))
    EnterFrameRateText(text);
  else
    ReflectFrameRate();
}

void CVideoOutputController::EnterFrameRateByEditing()
{
  if (!mFrameRateCombo || !mVideoOutput)
    return;
  // The flag has to cover the whole store: a change reported through Respond and a refusal both
  // end in ReflectFrameRate, which tests it.
  mTyping = true;
  EnterFrameRateText(UComboUtils::GetText(*mFrameRateCombo));
  mTyping = false;
}

void CVideoOutputController::EnterFrameRateText(const CString& text)
{
  // No null test here: both callers have checked the record.
  if (!mVideoOutput->SetFrameRate(UMediaTexts::GetFrameRate(text)))
    ReflectFrameRate();
}

void CVideoOutputController::EnterAspectRatio()
{
  if (!mAspectRatioCombo || !mVideoOutput)
    return;
  CString text;
  if (UComboUtils::GetSelectedText(*mAspectRatioCombo, text))
    EnterAspectRatioText(text);
  else
    ReflectAspectRatio();
}

void CVideoOutputController::EnterAspectRatioByEditing()
{
  if (!mAspectRatioCombo || !mVideoOutput)
    return;
  mTyping = true;
  EnterAspectRatioText(UComboUtils::GetText(*mAspectRatioCombo));
  mTyping = false;
}

void CVideoOutputController::EnterAspectRatioText(const CString& text)
{
  if (!mVideoOutput->SetAspectRatio(UMediaTexts::GetAspectRatio(text)))
    ReflectAspectRatio();
}

void CVideoOutputController::EnterScaling()
{
  if (!mScalingCombo || !mVideoOutput)
    return;
  CString text;
  if (UComboUtils::GetSelectedText(*mScalingCombo, text))
    EnterScalingText(text);
  else
    ReflectScaling();
}

void CVideoOutputController::EnterScalingByEditing()
{
  if (mScalingCombo && mVideoOutput)
    EnterScalingText(UComboUtils::GetText(*mScalingCombo));
}

void CVideoOutputController::EnterScalingText(const CString& text)
{
  int scaling = 0;
  // Only a text found in the table reaches SetScaling: "Letter Box" gives kLetterbox, while an
  // unknown text leaves the record alone and brings back its own scaling.
  if (!UComboUtils::ValueOf(kScalings, text, scaling) || !mVideoOutput->SetScaling(TVideoScaling(scaling)))
    ReflectScaling();
}

void CVideoOutputController::EnterRegulateTimecode()
{
  if (mRegulateTimecodeCheck && mVideoOutput &&
      !mVideoOutput->SetRegulateTimecode(mRegulateTimecodeCheck->GetCheck() == BST_CHECKED))
    ReflectRegulateTimecode();
}

void CVideoOutputController::Refresh()
{
  // The lists are filled before the reflections, because ReflectScaling selects an entry that must
  // already be there.
  PopulateFrameRateCombo();
  PopulateAspectRatioCombo();
  PopulateScalingCombo();
  ReflectKeepSize();
  ReflectWidth();
  ReflectHeight();
  ReflectKeepFrameRate();
  ReflectFrameRate();
  ReflectAspectRatio();
  ReflectScaling();
  ReflectRegulateTimecode();
}

bool CVideoOutputController::ListenToMessage(long message, const void* p, const void* q)
{
  // A null sender is turned away first, as it would otherwise equal a control pointer that is
  // still null.
  if (message != CEntryField::kEntryCommitted || !p)
    return CListener::ListenToMessage(message, p, q);
  if (p == mWidthField) {
    EnterWidth();
  } else if (p == mHeightField) {
    EnterHeight();
  } else if (p == mFrameRateCombo) {
    // Committing puts the typed rate in its shown form.
    EnterFrameRateByEditing();
    // mTyping is off again by now, so the guard in ReflectFrameRate no longer spares the typed
    // text.
    ReflectFrameRate();
  } else if (p == mAspectRatioCombo) {
    EnterAspectRatioByEditing();
    ReflectAspectRatio();
  } else {
    return CListener::ListenToMessage(message, p, q);
  }
  return true;
}

bool CVideoOutputController::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  switch (what) {
  case CVideoOutput::kKeepSizeChanged:
    ReflectKeepSize();
    return true;
  case CVideoOutput::kKeepFrameRateChanged:
    ReflectKeepFrameRate();
    return true;
  case CVideoOutput::kRegulateTimecodeChanged:
    ReflectRegulateTimecode();
    return true;
  case CVideoOutput::kScalingChanged:
    ReflectScaling();
    return true;
  case CImageInfo::kWidthChanged:
    ReflectWidth();
    return true;
  case CImageInfo::kHeightChanged:
    ReflectHeight();
    return true;
  case CImageInfo::kAspectRatioChanged:
    ReflectAspectRatio();
    return true;
  case CVideoInfo::kFrameRateChanged:
    ReflectFrameRate();
    return true;
  default:
    return CListener::Respond(what, broadcaster, a, b);
  }
}
