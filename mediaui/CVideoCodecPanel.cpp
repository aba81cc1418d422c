/*
 * Connects the compressor page's windows to its CVideoCodecController. Button clicks and combo
 * selections go straight to the controller, which holds pointers to the control members of this
 * panel.
 */
#include "CVideoCodecPanel.h"

#include "ExportVideoTemplates.h"

// Messages without an entry here go on to the map of CVideoOutputPanel.
BEGIN_MESSAGE_MAP(CVideoCodecPanel, CVideoOutputPanel)
ON_CBN_SELCHANGE(kCompressorId, OnCompressor)
ON_BN_CLICKED(kAboutId, OnAbout)
ON_BN_CLICKED(kSettingsId, OnSettings)
END_MESSAGE_MAP()

CVideoCodecPanel::CVideoCodecPanel(CWnd* parent) : CVideoOutputPanel(kVideoCodecTemplateId, parent) {}

void CVideoCodecPanel::SetVideoCodec(CVideoCodec* codec)
{
  mVideoCodecController.SetVideoCodec(codec);
}

void CVideoCodecPanel::DoDataExchange(CDataExchange* dx)
{
  CVideoOutputPanel::DoDataExchange(dx);
  DDX_Control(dx, kQualityId, mQuality);
  DDX_Control(dx, kSettingsId, mSettings);
  DDX_Control(dx, kAboutId, mAbout);
  DDX_Control(dx, kCompressorId, mCompressor);
}

BOOL CVideoCodecPanel::OnInitDialog()
{
  // The base call runs DoDataExchange, which attaches the control members to their windows.
  // SetControls needs that done, since it sets the slider's range at once.
  CVideoOutputPanel::OnInitDialog();
  mVideoCodecController.SetControls(&mCompressor, &mAbout, &mSettings, &mQuality);
  BindOutputControls();
  return TRUE;
}

void CVideoCodecPanel::OnCompressor()
{
  mVideoCodecController.EnterVideoCodec();
}

void CVideoCodecPanel::OnAbout()
{
  mVideoCodecController.ShowAboutDialog();
}

void CVideoCodecPanel::OnSettings()
{
  mVideoCodecController.ShowSettingsDialog();
}
