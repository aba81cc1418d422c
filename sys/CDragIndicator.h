// The rubber-band rectangle shown on the screen while the user drags out a region.
#pragma once

#include "windows.h"

class CDragIndicator {
public:
  // The window is kept for the owner; the indicator draws on the display itself.
  explicit CDragIndicator(HWND window);
  CDragIndicator(const CDragIndicator&) = delete;
  CDragIndicator& operator=(const CDragIndicator&) = delete;
  virtual ~CDragIndicator();

  // The first call sets the first corner; each later one moves the second corner.
  void Drag(short x, short y);
  void Move(short x1, short y1, short x2, short y2);
  void Draw();
  void Undraw();
  // False until a first corner is set; otherwise the rectangle between the two corners.
  bool GetDrawRect(RECT& rect) const;

  HWND GetWindow() const { return mWindow; }
  bool IsDrawn() const { return mDrawn; }

private:
  HWND mWindow;
  HDC mDc;
  short mX1 = 0;
  short mY1 = 0;
  short mX2 = 0;
  short mY2 = 0;
  bool mActive = false;
  bool mDrawn = false;
};
