// The font-size combo: the usual point sizes from 8 to 72; a size that is not listed is
// shown as the combo's text. Created owner-drawn (with CBS_HASSTRINGS), it draws the sizes
// itself, the current size in an empty selection field.
#pragma once

#include "afx.h"

class CFontSizeCombo : public CComboBox {
public:
  CFontSizeCombo() = default;

  void SetSize(int size);
  // The combo's text read as a decimal number.
  int GetSize() const;

  void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  DECLARE_MESSAGE_MAP()

private:
  int mSize = 12;
};
