// The byte code pages of RTF: \'hh escapes and 8-bit text are bytes of the code page of the
// current font's character set, or of the document's \ansicpg.
#pragma once

#include <QByteArray>
#include <QString>

class RtfCodePage {
public:
  static const int kWestern = 1252;

  // The code page of a font character set; 0 when the set names none (the document's applies).
  static int OfCharSet(int charSet);
  // Unknown code pages read as Western.
  static QString Decode(const QByteArray& bytes, int codePage);
  // The Western byte of the character, or -1 when it has none.
  static int WesternByte(char16_t character);
};
