/*
 * Turns paragraphs of runs into RTF bytes. Run first gives each pair of face and character set a
 * number, since the font table has to stand before the text that refers to it, then writes the
 * paragraphs. Change writes only what differs from the format last written, and Text writes or
 * escapes the characters. They share mWordOpen, which tells that the last control word still needs
 * a space before literal text.
 */
#include "RtfWriter.h"
#include "RtfCodePage.h"

#include <cmath>
#include <map>
#include <utility>

namespace {

class Writer {
public:
  explicit Writer(const RtfText& text) : mText(text) {}

  QByteArray Run()
  {
    for (const RtfParagraph& paragraph : mText) {
      for (const RtfRun& run : paragraph.runs)
        FontOf(run.format);
      FontOf(paragraph.mark);
    }
    mOut = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (size_t i = 0; i < mFonts.size(); ++i) {
      mOut += "{\\f" + QByteArray::number(qsizetype(i)) + "\\fnil\\fcharset" +
              QByteArray::number(mFonts[i].second) + " ";
      Text(mFonts[i].first, WesternBytes(mFonts[i].second));
      mOut += ";}";
    }
    mOut += "}\r\n\\uc1";
    for (const RtfParagraph& paragraph : mText) {
      // Resets the alignment of the paragraph before, so left needs no word of its own.
      Word("pard");
      if (paragraph.alignment == RtfAlignment::kCenter)
        Word("qc");
      else if (paragraph.alignment == RtfAlignment::kRight)
        Word("qr");
      for (const RtfRun& run : paragraph.runs) {
        Change(run.format);
        Text(run.text, WesternBytes(run.format.charSet));
      }
      if (paragraph.closed) {
        // Readers take the mark's format from the state at \par, so it is written even for an
        // empty paragraph.
        Change(paragraph.mark);
        Word("par");
        mOut += "\r\n";
        // The line end has already closed the control word; a space now would show up as text.
        mWordOpen = false;
      }
    }
    mOut += "}";
    return mOut;
  }

private:
  int FontOf(const RtfCharFormat& format)
  {
    // The number is the position in mFonts. The first pass in Run registers every format, so later
    // calls only look up.
    std::pair<QString, int> font(format.face, format.charSet);
    auto [it, added] = mFontIndex.emplace(font, int(mFonts.size()));
    if (added)
      mFonts.push_back(font);
    return it->second;
  }

  // Readers take bytes in the code page of the font's character set, so only a font of the
  // Western page (or of none) has its characters written as bytes.
  static bool WesternBytes(int charSet)
  {
    int codePage = RtfCodePage::OfCharSet(charSet);
    return codePage == 0 || codePage == RtfCodePage::kWestern;
  }

  void Word(const char* word, int parameter = -1)
  {
    mOut += '\\';
    mOut += word;
    if (parameter >= 0)
      mOut += QByteArray::number(parameter);
    mWordOpen = true;
  }

  void Effect(const char* word, bool on, bool& current)
  {
    if (on == current)
      return;
    // On is the bare word, off has a 0: \b and \b0.
    Word(word, on ? -1 : 0);
    current = on;
  }

  void Change(const RtfCharFormat& format)
  {
    int font = FontOf(format);
    if (font != mFont)
      Word("f", mFont = font);
    // \fs counts half points of 10 twips: 240 gives \fs24.
    int halfPoints = int(std::lround(format.twips / 10.0));
    if (halfPoints != mHalfPoints)
      Word("fs", mHalfPoints = halfPoints);
    Effect("b", format.bold, mBold);
    Effect("i", format.italic, mItalic);
    if (format.underline != mUnderline) {
      Word(format.underline ? "ul" : "ulnone");
      mUnderline = format.underline;
    }
  }

  void Literal(char c)
  {
    // Without the space, \b before "ar" would read as the word \bar. Readers drop that one space.
    if (mWordOpen)
      mOut += ' ';
    mWordOpen = false;
    mOut += c;
  }

  void Escape(const QByteArray& escape)
  {
    mOut += escape;
    // An escape begins with a backslash, which ends an open word without a space.
    mWordOpen = false;
  }

  void Text(const QString& text, bool westernBytes)
  {
    static const char kHex[] = "0123456789abcdef";
    for (QChar qc : text) {
      char16_t c = qc.unicode();
      if (c == '\\' || c == '{' || c == '}') {
        Escape(QByteArray("\\") + char(c));
      } else if (c == '\t') {
        Word("tab");
      } else if (c == 0x2028) {
        Word("line");
      } else if (c < 0x20) {
        continue;
      } else if (c < 0x80) {
        Literal(char(c));
      } else if (int byte = westernBytes ? RtfCodePage::WesternByte(c) : -1; byte >= 0) {
        Escape(QByteArray("\\'") + kHex[byte >> 4] + kHex[byte & 15]);
      } else {
        Escape("\\u" + QByteArray::number(int(int16_t(c))) + "?");
      }
    }
  }

  const RtfText& mText;
  QByteArray mOut;
  std::vector<std::pair<QString, int>> mFonts;
  std::map<std::pair<QString, int>, int> mFontIndex;
  bool mWordOpen = false;
  // -1 matches no font or size, so the first Change writes both.
  int mFont = -1;
  int mHalfPoints = -1;
  bool mBold = false;
  bool mItalic = false;
  bool mUnderline = false;
};

}  // namespace

QByteArray RtfWriter::Write(const RtfText& text)
{
  return Writer(text).Run();
}
