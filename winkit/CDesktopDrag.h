// A bare rubber band dragged on the desktop, without a result.
#pragma once

#include "CRubberBandTracker.h"
#include "afx.h"

class CDesktopDrag : public CWnd {
public:
  CDesktopDrag() = default;
  ~CDesktopDrag() override;

  void StartTracking();
  void Reset();

protected:
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  CRubberBandTracker mTracker;
};
