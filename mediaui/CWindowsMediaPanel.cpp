/*
 * Puts the Windows Media combos on a dialog page and passes their selection changes to the
 * controller, which does the work on the codec.
 */
#include "CWindowsMediaPanel.h"

#include "ExportVideoTemplates.h"

BEGIN_MESSAGE_MAP(CWindowsMediaPanel, CVideoOutputPanel)
ON_CBN_SELCHANGE(kVersionId, OnVersion)
ON_CBN_SELCHANGE(kProfileId, OnProfile)
END_MESSAGE_MAP()

CWindowsMediaPanel::CWindowsMediaPanel(bool audioOnly, CWnd* parent)
  : CVideoOutputPanel(kWindowsMediaTemplateId, parent), mWindowsMediaController(audioOnly)
{
}

void CWindowsMediaPanel::SetWmCodec(CWmCodec* codec)
{
  mWindowsMediaController.SetWmCodec(codec);
}

void CWindowsMediaPanel::DoDataExchange(CDataExchange* dx)
{
  CVideoOutputPanel::DoDataExchange(dx);
  DDX_Control(dx, kProfileId, mProfile);
  DDX_Control(dx, kVersionId, mVersion);
}

BOOL CWindowsMediaPanel::OnInitDialog()
{
  // Goes first because the combos get their windows in the data exchange of the base's
  // initialisation, and SetDroppedWidth needs a window.
  CVideoOutputPanel::OnInitDialog();
  mProfile.SetDroppedWidth(kProfileListWidth);
  // Fills nothing by itself: the lists appear when SetWmCodec is called after this point.
  mWindowsMediaController.SetControls(&mVersion, &mProfile);
  return TRUE;
}

void CWindowsMediaPanel::OnVersion()
{
  mWindowsMediaController.EnterVersion();
}

void CWindowsMediaPanel::OnProfile()
{
  mWindowsMediaController.EnterProfile();
}
