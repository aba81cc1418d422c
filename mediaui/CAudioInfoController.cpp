/*
 * Mirrors a CAudioInfo into its controls and writes nothing back. SetAudioInfo attaches this
 * listener to the info and draws everything once; after that, Respond redraws just the value named
 * by a change message. Each Reflect method checks for its control first, so a dialog may leave
 * some of them out.
 */
#include "CAudioInfoController.h"

#include "CAudioInfo.h"
#include "UMediaTexts.h"
#include "UMonitorUtils.h"

bool CAudioInfoController::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  switch (what) {
  case CAudioInfo::kSampleRateChanged:
    ReflectSampleRate();
    return true;
  case CAudioInfo::kChannelCountChanged:
    ReflectChannelCount();
    return true;
  case CAudioInfo::kBitsPerSampleChanged:
    ReflectBitsPerSample();
    return true;
  }
  return CListener::Respond(what, broadcaster, a, b);
}

void CAudioInfoController::Refresh()
{
  ReflectSampleRate();
  ReflectChannelCount();
  ReflectBitsPerSample();
}

void CAudioInfoController::SetControls(CStatic* sampleRate, CButton* stereo, CButton* mono, CStatic* bitsPerSample)
{
  // Only stores the pointers and draws nothing; values appear with the next Refresh, change
  // message or new info.
  mSampleRate = sampleRate;
  mStereo = stereo;
  mMono = mono;
  mBitsPerSample = bitsPerSample;
}

void CAudioInfoController::SetAudioInfo(CAudioInfo* info)
{
  if (info == mAudioInfo)
    return;
  // Bind is what gives mAudioInfo its new value, so Refresh has to come after it.
  UMonitorUtils::Bind(this, mAudioInfo, info);
  Refresh();
}

void CAudioInfoController::ReflectSampleRate()
{
  if (!mAudioInfo || !mSampleRate)
    return;
  // The table's wording is preferred. If it has none for 37800, the text becomes "37.80khz".
  unsigned long rate = mAudioInfo->GetSampleRate();
  CString text = UMediaTexts::GetSampleRateText(rate);
  // A file may have any rate: one the table lacks is shown by its number.
  if (text.IsEmpty())
    text.Format("%.2fkhz", double(rate) / 1000.0);
  mSampleRate->SetWindowText(text);
}

void CAudioInfoController::ReflectChannelCount()
{
  if (!mAudioInfo)
    return;
  // Exactly two channels count as stereo; with any other count the mono button is the one checked
  // and enabled.
  bool stereo = mAudioInfo->GetChannelCount() == 2;
  if (mStereo) {
    mStereo->SetCheck(stereo);
    mStereo->EnableWindow(stereo);
  }
  if (mMono) {
    mMono->SetCheck(!stereo);
    mMono->EnableWindow(!stereo);
  }
}

void CAudioInfoController::ReflectBitsPerSample()
{
  if (!mAudioInfo || !mBitsPerSample)
    return;
  CString text;
  text.Format("%u", unsigned(mAudioInfo->GetBitsPerSample()));
  mBitsPerSample->SetWindowText(text);
}
