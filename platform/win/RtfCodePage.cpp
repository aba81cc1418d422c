/*
 * Maps RTF character sets to code pages, decodes the bytes of a code page into text and finds the
 * Western byte of a character. Decoding and the reverse lookup share one table for 0x80 to 0x9F,
 * so a byte from WesternByte decodes as Western to the same character.
 */
#include "RtfCodePage.h"

#include <QStringDecoder>
#include <string>

namespace {

// 0x80 to 0x9F; the rest of the Western page is Latin-1. Unassigned bytes keep their value.
const char16_t kWestern80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

struct SCharSet {
  int charSet;
  int codePage;
};
const SCharSet kCharSets[] = {{0, 1252},   {77, 10000}, {128, 932}, {129, 949}, {134, 936}, {136, 950},
                              {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257},
                              {204, 1251}, {222, 874},  {238, 1250}};

QString DecodeWestern(const QByteArray& bytes)
{
  QString text;
  text.reserve(bytes.size());
  for (char byte : bytes) {
    auto value = static_cast<unsigned char>(byte);
    // The unsigned value matters: where char is signed, bytes from 0x80 up would be negative and
    // miss the table. 0x80 gives U+20AC, 0xE9 stays U+00E9.
    text += QChar(value >= 0x80 && value < 0xA0 ? kWestern80[value - 0x80] : char16_t(value));
  }
  return text;
}

}  // namespace

int RtfCodePage::OfCharSet(int charSet)
{
  for (const SCharSet& entry : kCharSets)
    if (entry.charSet == charSet)
      return entry.codePage;
  return 0;
}

QString RtfCodePage::Decode(const QByteArray& bytes, int codePage)
{
  if (codePage != kWestern) {
    // Decoders are found by name, so both spellings are tried: windows-932, then cp932.
    for (const std::string& name : {"windows-" + std::to_string(codePage), "cp" + std::to_string(codePage)}) {
      QStringDecoder decoder(name.c_str());
      if (decoder.isValid())
        return decoder.decode(bytes);
    }
  }
  return DecodeWestern(bytes);
}

int RtfCodePage::WesternByte(char16_t character)
{
  // U+0080 to U+009F go through the table, as most of those bytes mean another character: U+0080
  // gives -1.
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
    return character;
  for (int i = 0; i < 32; ++i)
    if (kWestern80[i] == character)
      return 0x80 + i;
  return -1;
}
