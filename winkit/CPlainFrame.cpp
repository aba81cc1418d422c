/*
 * Clears the edges after the base class has set its creation styles, so those it adds go as well.
 */
#include "CPlainFrame.h"

IMPLEMENT_DYNCREATE(CPlainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CPlainFrame, CFrameWnd)
END_MESSAGE_MAP()

BOOL CPlainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
  if (!CFrameWnd::PreCreateWindow(cs))
    return FALSE;
  cs.style |= WS_CLIPCHILDREN;
  cs.style &= ~LONG(WS_BORDER);
  cs.dwExStyle &= ~DWORD(WS_EX_CLIENTEDGE);
  return TRUE;
}
