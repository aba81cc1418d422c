// The format that the rich-text pane last used, kept in the application profile's section
// "Text" and given to new, empty text.
#pragma once

#include "CRegistry.h"

class CTextDefaults {
public:
  CTextDefaults();

  CString GetFont();
  void SetFont(const char* faceName);
  unsigned char GetCharSet();
  void SetCharSet(unsigned char charSet);
  // In points.
  long GetSize();
  void SetSize(long points);
  // Any value other than 0 reads as set.
  bool GetBold();
  void SetBold(bool bold);
  bool GetItalic();
  void SetItalic(bool italic);
  bool GetUnderline();
  void SetUnderline(bool underline);
  // 1 left, 2 right, 3 centre; remembered but not read back.
  void SetAlignment(unsigned short alignment);

private:
  CRegistry mFont;
  CRegistry mCharSet;
  CRegistry mSize;
  CRegistry mBold;
  CRegistry mItalic;
  CRegistry mUnderline;
  CRegistry mAlignment;
};
