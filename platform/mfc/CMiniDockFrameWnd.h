// The small frame a floating control bar lives in: a caption with the bar's title and a
// close box, and a thick frame to resize it by.
#pragma once

#include "CControlBar.h"
#include "CFrameWnd.h"

// Mini-frame styles
#define MFS_SYNCACTIVE 0x00000100L
#define MFS_4THICKFRAME 0x00000200L
#define MFS_THICKFRAME 0x00000400L
#define MFS_MOVEFRAME 0x00000800L
#define MFS_BLOCKSYSMENU 0x00001000L

class CMiniDockFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMiniDockFrameWnd)

public:
  CMiniDockFrameWnd() : m_wndDockBar(TRUE) {}

  enum { kBorder = 3 };

  // A pop-up owned by the dock site; hidden until a bar floats in it.
  BOOL Create(CFrameWnd* dockSite);
  // Sizes the frame around its bar's floating size, keeping its top-left corner.
  void FitToBar();
  CControlBar* GetBar() const;
  void RecalcLayout(BOOL notify = TRUE) override;

  CDockBar m_wndDockBar;

protected:
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnNcPaint();
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
  afx_msg void OnNcLButtonDblClk(UINT hitTest, CPoint point);
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()

private:
  CRect CloseBox() const;
};
