/*
 * Passes the panel's aspect-ratio choice and reset click to a video info controller, which fills
 * the panel's four controls from the record given to SetVideoInfo.
 */
#include "CVideoInputPanel.h"

BEGIN_MESSAGE_MAP(CVideoInputPanel, CPanel)
ON_CBN_SELCHANGE(kAspectRatioId, OnAspectRatio)
ON_BN_CLICKED(kResetId, OnReset)
END_MESSAGE_MAP()

CVideoInputPanel::CVideoInputPanel(CWnd* parent) : CPanel(kTemplate, parent) {}

void CVideoInputPanel::SetVideoInfo(CVideoInfo* info)
{
  mVideoInfoController.SetVideoInfo(info);
}

void CVideoInputPanel::DoDataExchange(CDataExchange* dx)
{
  CPanel::DoDataExchange(dx);
  DDX_Control(dx, kAspectRatioId, mAspectRatio);
  DDX_Control(dx, kFrameRateId, mFrameRate);
  DDX_Control(dx, kHeightId, mHeight);
  DDX_Control(dx, kWidthId, mWidth);
}

BOOL CVideoInputPanel::OnInitDialog()
{
  // The base call runs DoDataExchange, so the members have their windows before the controller
  // gets them.
  CPanel::OnInitDialog();
  mVideoInfoController.SetControls(&mWidth, &mHeight, &mFrameRate, &mAspectRatio);
  return TRUE;
}

void CVideoInputPanel::OnAspectRatio()
{
  mVideoInfoController.EnterAspectRatio();
}

void CVideoInputPanel::OnReset()
{
  mVideoInfoController.ResetAspectRatio();
}
