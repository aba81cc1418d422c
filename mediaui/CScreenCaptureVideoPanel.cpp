/*
 * Passes the video page's events to a codec controller, which does the work on the compressor, its
 * dialogs and the quality. OnInitDialog gives the controller the controls once data exchange has
 * attached them; SetVideoCodec gives it the codec to edit.
 */
#include "CScreenCaptureVideoPanel.h"

BEGIN_MESSAGE_MAP(CScreenCaptureVideoPanel, CScreenCapturePage)
ON_CBN_SELCHANGE(kCompressorId, OnCompressor)
ON_BN_CLICKED(kAboutId, OnAbout)
ON_BN_CLICKED(kAdvancedId, OnAdvanced)
ON_NOTIFY(NM_RELEASEDCAPTURE, kQualityId, OnQualityReleased)
END_MESSAGE_MAP()

CScreenCaptureVideoPanel::CScreenCaptureVideoPanel(CWnd* parent) : CScreenCapturePage(kTemplateId, parent) {}

void CScreenCaptureVideoPanel::SetVideoCodec(CVideoCodec* codec)
{
  mVideoCodecController.SetVideoCodec(codec);
}

void CScreenCaptureVideoPanel::Enable()
{
  mVideoCodecController.Enable();
}

void CScreenCaptureVideoPanel::Disable()
{
  mVideoCodecController.Disable();
}

void CScreenCaptureVideoPanel::DoDataExchange(CDataExchange* dx)
{
  CScreenCapturePage::DoDataExchange(dx);
  DDX_Control(dx, kQualityId, mQuality);
  DDX_Control(dx, kAdvancedId, mAdvanced);
  DDX_Control(dx, kAboutId, mAbout);
  DDX_Control(dx, kCompressorId, mCompressor);
}

BOOL CScreenCaptureVideoPanel::OnInitDialog()
{
  // The base call attaches the controls through DoDataExchange, so it must precede handing them to
  // the controller.
  CScreenCapturePage::OnInitDialog();
  mVideoCodecController.SetControls(&mCompressor, &mAbout, &mAdvanced, &mQuality);
  return TRUE;
}

void CScreenCaptureVideoPanel::OnCompressor()
{
  mVideoCodecController.EnterVideoCodec();
}

void CScreenCaptureVideoPanel::OnAbout()
{
  mVideoCodecController.ShowAboutDialog();
}

void CScreenCaptureVideoPanel::OnAdvanced()
{
  mVideoCodecController.ShowSettingsDialog();
}

// The slider reports through WM_NOTIFY, unlike the buttons and the combo, so the handler must also
// fill in a result. The position is not in the header; the controller was given the slider itself.
void CScreenCaptureVideoPanel::OnQualityReleased(NMHDR*, LRESULT* result)
{
  mVideoCodecController.EnterQuality();
  *result = 0;
}
