// The screen frozen into a full-screen snapshot on which the user drags out a rectangle.
// The owner shows it modally and reads the rectangle, in screen pixels, once it ended with
// OK; a release without a press picks the whole screen.
#pragma once

#include "CRubberBandTracker.h"
#include "CScreenCapture.h"
#include "StWaitCursor.h"
#include "afx.h"

#include <memory>

class CDesktopDialog : public CDialog {
public:
  enum { kTemplateId = 11011 };

  explicit CDesktopDialog(CWnd* parent);

  void StartTracking();
  void Reset();
  unsigned short GetX() const { return mX; }
  unsigned short GetY() const { return mY; }
  unsigned short GetWidth() const { return mWidth; }
  unsigned short GetHeight() const { return mHeight; }

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

private:
  CScreenCapture mSnapshot;
  std::unique_ptr<StSelectCursor> mCursor;
  CRubberBandTracker mTracker;
  unsigned short mX = 0;
  unsigned short mY = 0;
  unsigned short mWidth = 0;
  unsigned short mHeight = 0;
};
