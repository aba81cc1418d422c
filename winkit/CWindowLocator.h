// Keeps a child window anchored inside a parent that the user resizes: each edge follows a
// share of the parent's growth, in 1/256 (0 keeps it to the left or top side, 256 to the
// right or bottom side).
#pragma once

#include "afx.h"

class CWindowLocator {
public:
  CWindowLocator() = default;
  CWindowLocator(const CWindowLocator& other) = default;
  CWindowLocator& operator=(const CWindowLocator& other) = default;
  virtual ~CWindowLocator() = default;

  // Takes the window's rectangle and its parent's client rectangle now as the reference of
  // every later Move: call it once the controls have their template layout.
  void SetWindow(CWnd* window);
  void SetLeft(unsigned short factor) { mLeft = factor; }
  void SetRight(unsigned short factor) { mRight = factor; }
  void SetTop(unsigned short factor) { mTop = factor; }
  void SetBottom(unsigned short factor) { mBottom = factor; }
  // Places the window for the parent's client size now.
  void Move();

private:
  CWnd* mWindow = nullptr;
  CRect mParentRect;
  CRect mWindowRect;
  unsigned short mLeft = 0;
  unsigned short mRight = 100;
  unsigned short mTop = 0;
  unsigned short mBottom = 100;
};
