// A control bar that hosts a dialog or a panel, docks to any side of its frame or floats,
// and is resized by dragging its inner edge. Docked, it draws a gripper with a close box
// and a dock/undock box.
#pragma once

#include "afx.h"

class CPanel;

class CCoolDialogBar : public CControlBar {
public:
  CCoolDialogBar();
  CCoolDialogBar(const CCoolDialogBar&) = delete;
  CCoolDialogBar& operator=(const CCoolDialogBar&) = delete;

  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  CSize CalcDynamicLayout(int length, DWORD mode) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
  // The dialog is created modeless inside the bar; its size gives the bar's sizes.
  virtual bool Create(CWnd* parent, CDialog* dialog, const char* title, unsigned int dialogId, unsigned long style);
  virtual bool Create(CWnd* parent, CPanel* panel, const char* title, unsigned long style);

  // Dragging the sizing edge.
  void StartTracking();
  void StopTracking(bool accept);
  void OnInvertTracker(const CRect& rect);
  // Docked to the top or the bottom.
  bool IsHorz();
  CPoint& ClientToWnd(CPoint& point);
  void DrawGripper(CDC& dc);

  CSize GetHorzSize() const { return mHorzSize; }
  CSize GetVertSize() const { return mVertSize; }
  CSize GetFloatSize() const { return mFloatSize; }

protected:
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  afx_msg void OnWindowPosChanged(WINDOWPOS* position);
  afx_msg void OnNcPaint();
  afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnCaptureChanged(CWnd* window);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnNcLButtonDblClk(UINT hitTest, CPoint point);
  afx_msg void OnSize(UINT type, int width, int height);
  DECLARE_MESSAGE_MAP()

private:
  // Moves the tracker along the bar's axis to the point, in window coordinates.
  void MoveTracker(CPoint point);
  bool IsDocked() const { return !(m_dwStyle & CBRS_FLOATING); }

  COLORREF mHighlight;
  COLORREF mShadow;
  CSize mMinSize{32, 32};
  CSize mHorzSize{200, 200};
  CSize mVertSize{200, 200};
  CSize mFloatSize{200, 200};
  CRect mTracker;
  CPoint mOldCentre;
  UINT mDockBarId = 0;
  bool mTracking = false;
  bool mInRecalcNC = false;
  int mEdgeWidth = 6;
  CRect mEdgeRect;
  CRect mUndockBox;
  CRect mCloseBox;
  CRect mGripper;
  int mGripperWidth = 20;
  int mBorderWidth = 3;
  CDialog* mDialog = nullptr;
  CBrush mBackground;
  int mBorderHeight = 3;
  int mMinWidth;
  int mMinHeight;
  int mCaptionHeight;
  // The window size last seen, to tell a resize from a move.
  CSize mLastSize;
};
