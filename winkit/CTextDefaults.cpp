/*
 * Ties each remembered text attribute to one entry of the profile section "Text" and converts
 * between the number or string the entry holds and the type that callers use. Each getter hands
 * the entry its own default: Arial, character set 0, 12 points and every style off.
 */
#include "CTextDefaults.h"

namespace {

const char* const kSection = "Text";

}  // namespace

CTextDefaults::CTextDefaults()
    : mFont(kSection, "Font"),
      mCharSet(kSection, "Character Set"),
      mSize(kSection, "Size"),
      mBold(kSection, "Bold"),
      mItalic(kSection, "Italic"),
      mUnderline(kSection, "Underline"),
      mAlignment(kSection, "Alignment")
{
}

CString CTextDefaults::GetFont()
{
  return mFont.GetTextValue("Arial");
}

void CTextDefaults::SetFont(const char* faceName)
{
  mFont.SetTextValue(faceName);
}

unsigned char CTextDefaults::GetCharSet()
{
  // The cast keeps the low eight bits, so an entry of 256 would read as 0.
  return static_cast<unsigned char>(mCharSet.GetValue(0));
}

void CTextDefaults::SetCharSet(unsigned char charSet)
{
  mCharSet.SetValue(charSet);
}

long CTextDefaults::GetSize()
{
  return long(mSize.GetValue(12));
}

void CTextDefaults::SetSize(long points)
{
  // A size of -12 becomes 4294967284 here, and the cast to long in GetSize turns that number back
  // into -12.
  mSize.SetValue(static_cast<unsigned long>(points));
}

bool CTextDefaults::GetBold()
{
  return mBold.GetValue(0) != 0;
}

void CTextDefaults::SetBold(bool bold)
{
  mBold.SetValue(bold);
}

bool CTextDefaults::GetItalic()
{
  return mItalic.GetValue(0) != 0;
}

void CTextDefaults::SetItalic(bool italic)
{
  mItalic.SetValue(italic);
}

bool CTextDefaults::GetUnderline()
{
  return mUnderline.GetValue(0) != 0;
}

void CTextDefaults::SetUnderline(bool underline)
{
  mUnderline.SetValue(underline);
}

void CTextDefaults::SetAlignment(unsigned short alignment)
{
  mAlignment.SetValue(alignment);
}
