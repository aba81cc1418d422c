/*
 * Keeps a status text that EnableSeeker replaces after the base class has handled the change, and
 * OnPaint draws it.
 */
#include "CSimplePlaybackPanel.h"

BEGIN_MESSAGE_MAP(CSimplePlaybackPanel, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CSimplePlaybackPanel::CSimplePlaybackPanel() : mText("Testing") {}

void CSimplePlaybackPanel::EnableSeeker(bool enable)
{
  CDirectShowInterface::EnableSeeker(enable);
  mText = enable ? "Connected" : "Disconnected";
}

void CSimplePlaybackPanel::OnPaint()
{
  CPaintDC dc(this);
  dc.TextOut(0, 0, mText);
}
