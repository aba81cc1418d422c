// A child window that shows a picture file scaled to its client area. Nothing is drawn
// while it has no picture, so the window's background shows.
#pragma once

#include "CBitmapResizer.h"
#include "afx.h"

class CBitmapWindow : public CWnd {
public:
  CBitmapWindow() = default;

  // Takes the client size, then the path; the picture shows at the next paint.
  void Load(const char* path);

protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

private:
  void TakeClientSize();

  CBitmapResizer mResizer;
};
