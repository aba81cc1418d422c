/*
 * Adds the child-clipping style to the requested ones before the window is created.
 */
#include "CPane.h"

BEGIN_MESSAGE_MAP(CPane, CWnd)
END_MESSAGE_MAP()

BOOL CPane::PreCreateWindow(CREATESTRUCT& cs)
{
  cs.style |= WS_CLIPCHILDREN;
  return CWnd::PreCreateWindow(cs);
}
