/*
 * Attaches four dialog controls to their windows and lends them to a controller, which fills them
 * from the CAudioInfo it is given.
 */
#include "CAudioInputPanel.h"

CAudioInputPanel::CAudioInputPanel(CWnd* parent) : CPanel(kTemplate, parent) {}

void CAudioInputPanel::SetAudioInfo(CAudioInfo* info)
{
  mAudioInfoController.SetAudioInfo(info);
}

void CAudioInputPanel::DoDataExchange(CDataExchange* dx)
{
  CPanel::DoDataExchange(dx);
  DDX_Control(dx, kMonoId, mMono);
  DDX_Control(dx, kStereoId, mStereo);
  DDX_Control(dx, kBitsPerSampleId, mBitsPerSample);
  DDX_Control(dx, kSampleRateId, mSampleRate);
}

BOOL CAudioInputPanel::OnInitDialog()
{
  CPanel::OnInitDialog();
  // The base call comes first because its data exchange attaches these controls.
  mAudioInfoController.SetControls(&mSampleRate, &mStereo, &mMono, &mBitsPerSample);
  return TRUE;
}
