// The base of the owner-drawn combo boxes: items on white with black text, the selected one
// on navy with white text; subclasses draw the text.
#pragma once

#include "afx.h"

class CDrawComboBox : public CComboBox {
public:
  CDrawComboBox() = default;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;
};
