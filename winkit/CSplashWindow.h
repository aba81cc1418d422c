// A picture shown centred on the screen, above every other window, until its time is up or
// it is clicked. The window frees itself when it goes.
#pragma once

#include "afx.h"

class CSplashWindow : public CFrameWnd {
  DECLARE_DYNCREATE(CSplashWindow)

public:
  enum { kTimerId = 200, kDefaultBitmap = 1023 };

  CSplashWindow() = default;

  static void SplashWindow(unsigned int bitmapId, long seconds);
  // The toolkit's own picture for 3 seconds.
  static void DefaultSplash();

  // The bitmap comes from the first module of the resource chain that has it. On failure
  // the object is already gone.
  virtual bool Splash(unsigned int bitmapId, long seconds);

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

private:
  void Close();

  CBitmap mBitmap;
  UINT_PTR mTimer = 0;
};
