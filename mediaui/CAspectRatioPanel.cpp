/*
 * Passes the panel's control events on to two controllers, one for the input's aspect ratio and
 * one for the output's ratio and scaling. The panel keeps no values itself: it hands the
 * controllers their records and, once its window exists, its combos.
 */
#include "CAspectRatioPanel.h"

// Typed ratios arrive through the entry combos' commit, not through edit changes.
BEGIN_MESSAGE_MAP(CAspectRatioPanel, CPanel)
ON_CBN_SELCHANGE(kInputAspectRatioId, OnInputAspectRatio)
ON_CBN_SELCHANGE(kOutputAspectRatioId, OnOutputAspectRatio)
ON_CBN_SELCHANGE(kScalingId, OnScaling)
ON_BN_CLICKED(kResetId, OnReset)
END_MESSAGE_MAP()

CAspectRatioPanel::CAspectRatioPanel(CWnd* parent) : CPanel(kTemplate, parent) {}

void CAspectRatioPanel::SetVideoInput(CVideoInfo* info)
{
  mVideoInfoController.SetVideoInfo(info);
}

void CAspectRatioPanel::SetVideoOutput(CVideoOutput* output)
{
  mVideoOutputController.SetVideoOutput(output);
}

void CAspectRatioPanel::DoDataExchange(CDataExchange* dx)
{
  CPanel::DoDataExchange(dx);
  DDX_Control(dx, kScalingId, mScaling);
  DDX_Control(dx, kOutputAspectRatioId, mOutputAspectRatio);
  DDX_Control(dx, kInputAspectRatioId, mInputAspectRatio);
}

BOOL CAspectRatioPanel::OnInitDialog()
{
  // Comes first because MFC's dialog initialisation runs DoDataExchange, which attaches the combos
  // to their windows before the controllers receive them.
  CPanel::OnInitDialog();
  // Null marks the controls this panel does not have. The arguments are positional, so a combo in
  // another slot would be tied to another field.
  mVideoInfoController.SetControls(nullptr, nullptr, nullptr, &mInputAspectRatio);
  mVideoOutputController.SetControls(nullptr, nullptr, nullptr, nullptr, nullptr, &mOutputAspectRatio, &mScaling,
                                     nullptr);
  return TRUE;
}

void CAspectRatioPanel::OnInputAspectRatio()
{
  mVideoInfoController.EnterAspectRatio();
}

void CAspectRatioPanel::OnOutputAspectRatio()
{
  mVideoOutputController.EnterAspectRatio();
}

void CAspectRatioPanel::OnScaling()
{
  mVideoOutputController.EnterScaling();
}

// Resets the input's ratio; the output's ratio and scaling are not touched.
void CAspectRatioPanel::OnReset()
{
  mVideoInfoController.ResetAspectRatio();
}
