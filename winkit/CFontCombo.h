// The font-name combo: every face of the system once per script ("Face (Script)"), sorted,
// each drawn in its own typeface at 9 points. It fills itself when its window is created, so
// it is made with Create rather than by subclassing a template's control.
#pragma once

#include "CDrawComboBox.h"
#include "CFontEntry.h"

class CFontCombo : public CDrawComboBox {
public:
  CFontCombo() = default;

  void LoadFonts();
  // Sets the record to 9 points (a height of 90 tenths), width 0, normal weight, and adds it.
  void AddFont(ENUMLOGFONTEX* font, unsigned long fontType);
  // Null for index -1 or an item without an entry.
  LOGFONT* GetFontInfo(int index);
  LOGFONT* GetFontInfo(const char* faceName, unsigned char charSet);
  LOGFONT* GetSelectedFontInfo();
  // The first item with exactly this face (case-sensitive) and character set; -1 when none.
  int GetFontIndex(const char* faceName, unsigned char charSet);
  // Selects GetFontIndex's item, when there is one, and answers its index.
  int SelectFont(const char* faceName, unsigned char charSet);

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  int CompareItem(LPCOMPAREITEMSTRUCT item) override;
  void DeleteItem(LPDELETEITEMSTRUCT item) override;

protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  DECLARE_MESSAGE_MAP()

private:
  CFontEntry* EntryAt(int index) const;
};
