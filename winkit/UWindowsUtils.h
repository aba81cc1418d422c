// Lining windows up, swapping one window for another, and showing, hiding, enabling and
// disabling windows and checking boxes that may be null.
#pragma once

#include "afx.h"

enum EAlignWindow { kAlignLeft = 1, kAlignRight = 2, kAlignTop = 3, kAlignBottom = 4 };

class UWindowsUtils {
public:
  // In the parent's client coordinates (in screen coordinates without a parent).
  static bool GetInParentRect(CWnd* window, CRect* rect);
  // Moves `window`, keeping its size, so that one edge lines up with the same edge of `reference`.
  static bool AlignWindow(CWnd* reference, CWnd* window, EAlignWindow how);
  static void ShowWindow(CWnd* window, bool show);
  static void EnableWindow(CWnd* window, bool enable);
  static void SetCheck(CButton* box, bool checked);
  // Puts `window` where `old` is, hides `old` and shows `window`.
  static void ReplaceWindow(CWnd* window, CWnd* old);
};
