/*
 * Routes the clicks, selections and keystrokes in the output picture's controls to one video
 * output controller, which does the reading and storing. DoDataExchange attaches the members to
 * their windows; a derived page can then call BindOutputControls to lend them to the controller,
 * and SetVideoOutput after that fills them.
 */
#include "CVideoOutputPanel.h"

// Width and height have no entries here: the controller hears of them through their commit
// message. The frame-rate and aspect-ratio combos have two each, one for a pick from the list and
// one for typing.
BEGIN_MESSAGE_MAP(CVideoOutputPanel, CPanel)
ON_BN_CLICKED(kKeepSizeId, OnKeepSize)
ON_BN_CLICKED(kKeepFrameRateId, OnKeepFrameRate)
ON_CBN_SELCHANGE(kFrameRateId, OnFrameRate)
ON_CBN_EDITCHANGE(kFrameRateId, OnFrameRateEdited)
ON_CBN_SELCHANGE(kAspectRatioId, OnAspectRatio)
ON_CBN_EDITCHANGE(kAspectRatioId, OnAspectRatioEdited)
ON_CBN_SELCHANGE(kScalingId, OnScaling)
ON_BN_CLICKED(kRegulateTimecodeId, OnRegulateTimecode)
END_MESSAGE_MAP()

CVideoOutputPanel::CVideoOutputPanel(unsigned int dialogId, CWnd* parent) : CPanel(dialogId, parent) {}

void CVideoOutputPanel::SetVideoOutput(CVideoOutput* output)
{
  mVideoOutputController.SetVideoOutput(output);
}

void CVideoOutputPanel::DoDataExchange(CDataExchange* dx)
{
  CPanel::DoDataExchange(dx);
  DDX_Control(dx, kFrameRateLabelId, mFrameRateLabel);
  DDX_Control(dx, kHeightLabelId, mHeightLabel);
  DDX_Control(dx, kWidthLabelId, mWidthLabel);
  DDX_Control(dx, kRegulateTimecodeId, mRegulateTimecode);
  DDX_Control(dx, kScalingId, mScaling);
  DDX_Control(dx, kAspectRatioId, mAspectRatio);
  DDX_Control(dx, kFrameRateId, mFrameRate);
  DDX_Control(dx, kKeepFrameRateId, mKeepFrameRate);
  DDX_Control(dx, kHeightId, mHeight);
  DDX_Control(dx, kWidthId, mWidth);
  DDX_Control(dx, kKeepSizeId, mKeepSize);
}

void CVideoOutputPanel::BindOutputControls()
{
  // Neither call writes to the controls; their contents come with SetVideoOutput.
  mVideoOutputController.SetControls(&mKeepSize, &mWidth, &mHeight, &mKeepFrameRate, &mFrameRate, &mAspectRatio,
                                     &mScaling, &mRegulateTimecode);
  mVideoOutputController.SetStatics(&mWidthLabel, &mHeightLabel, &mFrameRateLabel);
}

void CVideoOutputPanel::OnKeepSize()
{
  mVideoOutputController.EnterKeepSize();
}

void CVideoOutputPanel::OnKeepFrameRate()
{
  mVideoOutputController.EnterKeepFrameRate();
}

void CVideoOutputPanel::OnFrameRate()
{
  mVideoOutputController.EnterFrameRate();
}

void CVideoOutputPanel::OnFrameRateEdited()
{
  // Windows sends the edit notification after the text has changed, so the edit part already holds
  // the new text.
  mVideoOutputController.EnterFrameRateByEditing();
}

void CVideoOutputPanel::OnAspectRatio()
{
  mVideoOutputController.EnterAspectRatio();
}

void CVideoOutputPanel::OnAspectRatioEdited()
{
  mVideoOutputController.EnterAspectRatioByEditing();
}

void CVideoOutputPanel::OnScaling()
{
  mVideoOutputController.EnterScaling();
}

void CVideoOutputPanel::OnRegulateTimecode()
{
  mVideoOutputController.EnterRegulateTimecode();
}
