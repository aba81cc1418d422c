// A push button drawn with bitmaps: normal, selected (pressed), focused and disabled, each
// from the resource chain; a state without a bitmap of its own shows the normal one.
#pragma once

#include "CButton.h"

class CBitmapButton : public CButton {
public:
  CBitmapButton() = default;

  // The normal bitmap is needed; the others may be null (or 0). FALSE when one fails to load.
  BOOL LoadBitmaps(LPCSTR normal, LPCSTR selected = nullptr, LPCSTR focus = nullptr, LPCSTR disabled = nullptr);
  BOOL LoadBitmaps(UINT normal, UINT selected = 0, UINT focus = 0, UINT disabled = 0);
  // Gives the button the size of its normal bitmap.
  void SizeToContent();

  void DrawItem(LPDRAWITEMSTRUCT item) override;

  CBitmap m_bitmap;
  CBitmap m_bitmapSel;
  CBitmap m_bitmapFocus;
  CBitmap m_bitmapDisabled;

protected:
  // Draws `unpressed`, or the selected, focus or disabled bitmap that the item's state calls
  // for, at the item rectangle; nothing when no bitmap can be drawn.
  void DrawBitmapFor(LPDRAWITEMSTRUCT item, CBitmap* unpressed);
};

// Loads a bitmap from the first module of the resource chain that has it into `bitmap`
// (emptied first); FALSE when none has it.
BOOL QzLoadResourceBitmap(CBitmap& bitmap, LPCSTR name);
