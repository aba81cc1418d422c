/*
 * Splits one dialog between two controllers: one for the slide's picture and aspect ratio, one for
 * the show's duration. The panel holds the controls, lends them to the controllers in OnInitDialog
 * and forwards choices and clicks. The slide and the show are set separately, so either can change
 * without the other.
 */
#include "CSlideInfoPanel.h"

// Only list choices and clicks pass through here; text typed into the combos reaches the
// controllers as commit messages.
BEGIN_MESSAGE_MAP(CSlideInfoPanel, CPanel)
ON_CBN_SELCHANGE(CSlideInfoPanel::kAspectRatioCombo, OnSelchangeAspectRatio)
ON_CBN_SELCHANGE(CSlideInfoPanel::kDurationCombo, OnSelchangeDuration)
ON_BN_CLICKED(CSlideInfoPanel::kManualRadio, OnManualDuration)
ON_BN_CLICKED(CSlideInfoPanel::kAutomaticRadio, OnAutomaticDuration)
END_MESSAGE_MAP()

CSlideInfoPanel::CSlideInfoPanel(CWnd* parent) : CPanel(kTemplate, parent) {}

void CSlideInfoPanel::SetSlideInfo(CSlideInfo* slide)
{
  mSlideInfoController.SetSlideInfo(slide);
}

void CSlideInfoPanel::SetSlideShow(CSlideShow* show)
{
  mSlideShowController.SetSlideShow(show);
}

void CSlideInfoPanel::DoDataExchange(CDataExchange* dx)
{
  CPanel::DoDataExchange(dx);
  DDX_Control(dx, kAutomaticRadio, mAutomatic);
  DDX_Control(dx, kManualRadio, mManual);
  DDX_Control(dx, kDurationCombo, mDuration);
  DDX_Control(dx, kAspectRatioCombo, mAspectRatio);
  DDX_Control(dx, kPicture, mPicture);
}

BOOL CSlideInfoPanel::OnInitDialog()
{
  // Attaches the controls by data exchange. It must come before SetControls, which measures the
  // picture window and disables the aspect-ratio combo.
  CPanel::OnInitDialog();
  mSlideInfoController.SetControls(&mPicture, &mAspectRatio);
  mSlideShowController.SetControls(&mAutomatic, &mManual, &mDuration);
  return TRUE;
}

void CSlideInfoPanel::OnSelchangeAspectRatio()
{
  mSlideInfoController.EnterAspectRatio();
}

void CSlideInfoPanel::OnSelchangeDuration()
{
  mSlideShowController.EnterDuration();
}

void CSlideInfoPanel::OnManualDuration()
{
  mSlideShowController.EnterManualDuration();
}

void CSlideInfoPanel::OnAutomaticDuration()
{
  mSlideShowController.EnterAutoDuration();
}
