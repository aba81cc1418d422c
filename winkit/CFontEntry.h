// One font of the system as the font enumeration reports it: a face in one script.
#pragma once

#include "CString.h"
#include "windows.h"

class CFontEntry {
public:
  CFontEntry(const ENUMLOGFONTEX& font, unsigned long fontType) : mFont(font), mFontType(fontType) {}
  CFontEntry(const CFontEntry& other) = default;
  CFontEntry& operator=(const CFontEntry& other) = default;
  virtual ~CFontEntry() = default;

  LOGFONT* GetFontInfo() { return &mFont.elfLogFont; }
  unsigned long GetFontType() const { return mFontType; }
  // "Face (Script)", for example "Arial (Greek)".
  CString GetFontName() const;

private:
  ENUMLOGFONTEX mFont;
  unsigned long mFontType;
};
