/*
 * Ties two radio buttons and a combo to a slide show's duration. Binding a show also binds its
 * sound file, whose path decides whether automatic duration is offered. Entered values go to the
 * show, and a refusal restores the control; change notices from the show or the file update just
 * the part concerned.
 */
#include "CSlideShowController.h"

#include "CEntryCombo.h"
#include "CEntryField.h"
#include "CSlideShow.h"
#include "UComboUtils.h"
#include "UMonitorUtils.h"

#include <cstdlib>

namespace {

// Item i of the duration combo stands for i + 1 seconds.
const int kPresetDurations = 8;

} // namespace

void CSlideShowController::SetControls(CButton* automatic, CButton* manual, CEntryCombo* duration)
{
  mAutomaticButton = automatic;
  mManualButton = manual;
  UMonitorUtils::Bind(this, mDurationCombo, duration);
}

void CSlideShowController::SetSlideShow(CSlideShow* show)
{
  if (show == mSlideShow)
    return;
  UMonitorUtils::Bind(this, mSlideShow, show);
  // Must precede Refresh, which reads the file's path to enable the automatic button.
  SetAudioFile(show ? &show->GetInputFile() : nullptr);
  Refresh();
}

void CSlideShowController::SetAudioFile(CPersistFile* file)
{
  UMonitorUtils::Bind(this, mAudioFile, file);
}

void CSlideShowController::PopulateDurationCombo()
{
  if (!mSlideShow || !mDurationCombo)
    return;
  mDurationCombo->ResetContent();
  for (int seconds = 1; seconds <= kPresetDurations; ++seconds) {
    CString text;
    text.Format("%d", seconds);
    mDurationCombo->AddString(text);
  }
}

void CSlideShowController::ReflectAudioFile()
{
  // With an empty path there is no sound track to spread the slides over, so the automatic choice
  // is greyed.
  if (mAudioFile && mAutomaticButton)
    mAutomaticButton->EnableWindow(!mAudioFile->GetFilePath().IsEmpty());
}

void CSlideShowController::ReflectAutoDuration()
{
  if (!mSlideShow)
    return;
  bool automatic = mSlideShow->GetAutoDuration();
  if (mManualButton)
    mManualButton->SetCheck(!automatic);
  if (mAutomaticButton)
    mAutomaticButton->SetCheck(automatic);
  // The combo can be used only in manual mode.
  if (mDurationCombo)
    mDurationCombo->EnableWindow(!automatic);
}

void CSlideShowController::ReflectDuration()
{
  if (!mSlideShow || !mDurationCombo)
    return;
  double duration = mSlideShow->GetSlideDuration();
  // Only a whole number from 1 to 8 selects an item: 3.0 selects index 2. A duration of 2.5
  // matches none and is written as "2.50", and 9 as "9.00".
  for (int seconds = 1; seconds <= kPresetDurations; ++seconds)
    if (duration == seconds) {
      mDurationCombo->SetCurSel(seconds - 1);
      return;
    }
  CString text;
  text.Format("%.2f", duration);
  mDurationCombo->SetWindowText(text);
}

void CSlideShowController::EnterAutoDuration()
{
  EnterAutoDuration(true);
}

void CSlideShowController::EnterManualDuration()
{
  EnterAutoDuration(false);
}

void CSlideShowController::EnterAutoDuration(bool on)
{
  if (mSlideShow && !mSlideShow->SetAutoDuration(on))
    ReflectAutoDuration();
}

void CSlideShowController::EnterDuration()
{
  if (!mSlideShow || !mDurationCombo)
    return;
  int index = mDurationCombo->GetCurSel();
  // GetCurSel gives -1 when nothing is selected, so the range is tested before the value is
  // stored. Index 4 stores 5.0 seconds.
  if (index < 0 || index >= kPresetDurations || !mSlideShow->SetSlideDuration(index + 1.0))
    ReflectDuration();
}

void CSlideShowController::EnterDurationByEditing()
{
  if (!mSlideShow || !mDurationCombo)
    return;
  // atof reads a leading number and gives 0 for text without one, so the show's setter decides
  // whether such input is accepted.
  if (!mSlideShow->SetSlideDuration(std::atof(UComboUtils::GetText(*mDurationCombo))))
    ReflectDuration();
}

void CSlideShowController::Refresh()
{
  // Goes first: refilling the combo clears its selection and text, which ReflectDuration then
  // restores.
  PopulateDurationCombo();
  ReflectAudioFile();
  ReflectAutoDuration();
  ReflectDuration();
}

bool CSlideShowController::ListenToMessage(long message, const void* p, const void* q)
{
  // The combo announces typed text with the entry field's message, and comparing p makes sure it
  // came from this combo.
  if (message == CEntryField::kEntryCommitted && mDurationCombo && p == mDurationCombo) {
    EnterDurationByEditing();
    return true;
  }
  return CListener::ListenToMessage(message, p, q);
}

bool CSlideShowController::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  switch (what) {
  case CPersistFile::kFilePathChanged:
    ReflectAudioFile();
    return true;
  case CSlideShow::kAutoDurationChanged:
    ReflectAutoDuration();
    return true;
  case CSlideShow::kSlideDurationChanged:
    ReflectDuration();
    return true;
  default:
    return CListener::Respond(what, broadcaster, a, b);
  }
}
