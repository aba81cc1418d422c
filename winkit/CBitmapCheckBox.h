// A check box drawn with bitmaps: the button's normal, selected, focus and disabled bitmaps,
// and a checked bitmap that stands for the normal one while the box is checked.
#pragma once

#include "afx.h"

class CBitmapCheckBox : public CBitmapButton {
public:
  CBitmapCheckBox() = default;

  int GetCheck() const { return mCheck; }
  // Redraws the box (without erasing it).
  void SetCheck(int state);
  // From the first module of the resource chain that has the bitmap; non-zero on success.
  int LoadCheckedBitmap(const char* name);
  int LoadCheckedBitmap(unsigned int id);

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
  int mCheck = 0;
  CBitmap mChecked;
};
