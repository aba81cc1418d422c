/*
 * Parses RTF in one pass, with a state that is stacked when a group opens and restored when it
 * closes. Text bytes, plain or \'hh, gather in mBytes until Flush decodes them by the current
 * font's code page and Append adds them to the paragraph's runs. Whatever changes the font,
 * format, destination or group has to flush first, or held bytes would be read under the new
 * state. Fonts are built in mFontEntry and stored by CommitFont, and text looks them up when it is
 * flushed, so the font table must come before the text that uses it.
 */
#include "RtfReader.h"
#include "RtfCodePage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>

namespace {

// kText feeds paragraphs, kFontTable feeds font names and kSkip drops text. Nested groups inherit
// kSkip; it ends when the group that set it closes.
enum class EDestination { kText, kFontTable, kSkip };

struct SFont {
  QString face;
  int charSet = 0;
  // From \cpg; when not 0 it wins over the character set.
  int codePage = 0;
};

// What a group keeps and gives back when it closes.
struct SState {
  EDestination destination = EDestination::kText;
  int font = -1;  // -1: the document's default font
  // 12 points, the same as \fs24: 24 half points * 10.
  int twips = 240;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  RtfAlignment alignment = RtfAlignment::kLeft;
  int unicodeSkip = 1;
};

// Control words that open a destination without text of its own.
const char* const kSkippedDestinations[] = {
  "author",      "colorschememapping", "colortbl",   "comment",   "datastore",  "doccomm",  "filetbl",
  "fldinst",     "footer",             "footerf",    "footerl",   "footerr",    "footnote", "header",
  "headerf",     "headerl",            "headerr",    "info",      "keywords",   "latentstyles",
  "listoverridetable", "listtable",    "nonshppict", "object",    "operator",   "pgdsctbl", "pict",
  "revtbl",      "rsidtbl",            "stylesheet", "subject",   "themedata",  "title",    "xmlnstbl"};

struct SSpecial {
  const char* word;
  char16_t character;
};
const SSpecial kSpecials[] = {{"tab", u'\t'},        {"cell", u'\t'},       {"line", 0x2028},     {"emdash", 0x2014},
                              {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},   {"rquote", 0x2019},
                              {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002}};

class Parser {
public:
  Parser(const char* data, size_t size) : mEnd(data + size), mPosition(data) {}

  RtfText Run()
  {
    // mDone is set when the outermost group closes, so bytes after it are not read as text.
    while (mPosition < mEnd && !mDone) {
      char c = *mPosition++;
      if (c == '{') {
        OpenGroup();
      } else if (c == '}') {
        CloseGroup();
      } else if (c == '\\') {
        Control();
      } else if (c != '\r' && c != '\n') {
        // Raw line ends only wrap the source: they give no text and use up none of the fallback
        // count.
        Byte(static_cast<unsigned char>(c));
      }
    }
    Flush();
    // Text after the last paragraph mark becomes a paragraph with closed left false; without runs
    // there is nothing to keep.
    if (!mParagraph.runs.empty()) {
      mParagraph.alignment = mState.alignment;
      mParagraph.mark = Format();
      mText.push_back(mParagraph);
    }
    return std::move(mText);
  }

private:
  void OpenGroup()
  {
    Flush();
    mSkip = 0;
    mStack.push_back(mState);
  }

  void CloseGroup()
  {
    Flush();
    mSkip = 0;
    // Saves an entry whose closing ';' is missing. After a ';' no entry is open and CommitFont
    // does nothing.
    if (mState.destination == EDestination::kFontTable)
      CommitFont();
    if (mStack.empty()) {
      mDone = true;
      return;
    }
    mState = mStack.back();
    mStack.pop_back();
    if (mStack.empty())
      mDone = true;
  }

  void Control()
  {
    if (mPosition >= mEnd)
      return;
    char c = *mPosition;
    if (!IsLetter(c)) {
      ++mPosition;
      Symbol(c);
      return;
    }
    const char* start = mPosition;
    while (mPosition < mEnd && IsLetter(*mPosition))
      ++mPosition;
    // The copy is cut at 32 letters, but mPosition has passed the whole word, so the rest does not
    // turn into text.
    std::string word(start, size_t(std::min<ptrdiff_t>(mPosition - start, 32)));
    bool hasParameter = false;
    bool negative = false;
    int64_t parameter = 0;
    // A '-' belongs to the word only when a digit follows; otherwise it stays in the stream as
    // text.
    if (mPosition < mEnd && *mPosition == '-' && mPosition + 1 < mEnd && IsDigit(mPosition[1])) {
      negative = true;
      ++mPosition;
    }
    while (mPosition < mEnd && IsDigit(*mPosition)) {
      hasParameter = true;
      // Capped at each digit, so a long number cannot overflow: 99999999999 ends as 2147483647.
      // Negated, that is still above INT32_MIN, so no parsed font number equals the "no entry"
      // mark of mFontNumber.
      parameter = std::min<int64_t>(parameter * 10 + (*mPosition - '0'), INT32_MAX);
      ++mPosition;
    }
    // One space ends the control word and is part of it; a second one is text.
    if (mPosition < mEnd && *mPosition == ' ')
      ++mPosition;
    Word(word, hasParameter, int(negative ? -parameter : parameter));
  }

  void Symbol(char c)
  {
    switch (c) {
    case '\\':
    case '{':
    case '}':
      Byte(static_cast<unsigned char>(c));
      return;
    case '\'': {
      int high = mPosition < mEnd ? HexValue(mPosition[0]) : -1;
      int low = mPosition + 1 < mEnd ? HexValue(mPosition[1]) : -1;
      if (high < 0 || low < 0) {
        // A malformed escape is dropped with its two bytes, stopping at the end of the data.
        mPosition = std::min(mPosition + 2, mEnd);
        return;
      }
      mPosition += 2;
      Byte(static_cast<unsigned char>(high * 16 + low));
      return;
    }
    case '*':
      // Text held so far still belongs to the old destination; the rest of the group is skipped,
      // whatever word follows.
      Flush();
      mState.destination = EDestination::kSkip;
      return;
    case '~':
      Character(0x00A0);
      return;
    case '_':
      Character(0x2011);
      return;
    case '\r':
    case '\n':
      // A backslash before a line end means the same as \par.
      Word("par", false, 0);
      return;
    default:
      // An unknown symbol gives no text but counts as one fallback character.
      Skipped();
      return;
    }
  }

  void Word(const std::string& word, bool hasParameter, int parameter)
  {
    if (Skipped())
      return;
    Flush();
    bool on = !hasParameter || parameter != 0;
    // Tested before the skipped destinations return, because pictures carry \bin data too and a
    // brace among the raw bytes would upset the groups. The length is held between 0 and the bytes
    // left.
    if (word == "bin") {
      // Binary data: as many raw bytes as the parameter says.
      mPosition += std::min<ptrdiff_t>(std::max(parameter, 0), mEnd - mPosition);
      return;
    }
    if (mState.destination == EDestination::kSkip)
      return;
    if (word == "fonttbl") {
      mState.destination = EDestination::kFontTable;
      return;
    }
    for (const char* skipped : kSkippedDestinations)
      if (word == skipped) {
        mState.destination = EDestination::kSkip;
        return;
      }
    if (word == "u" && hasParameter) {
      // A UTF-16 unit, written signed; values beyond 16 bits stand for no character.
      if (parameter >= -32768 && parameter <= 65535)
        Character(char16_t(parameter < 0 ? parameter + 65536 : parameter));
      // Set after Character, which asks Skipped itself and would otherwise drop the very character
      // it was given. The fallback is also dropped when the value was out of range.
      mSkip = mState.unicodeSkip;
      return;
    }
    // Inside the font table \f starts an entry; in text it selects a font.
    if (mState.destination == EDestination::kFontTable) {
      FontTableWord(word, parameter);
      return;
    }
    if (word == "ansicpg" && hasParameter && parameter > 0)
      mDocumentCodePage = parameter;
    else if (word == "ansi")
      mDocumentCodePage = RtfCodePage::kWestern;
    else if (word == "deff" && hasParameter)
      mDefaultFont = parameter;
    else if (word == "uc" && hasParameter)
      mState.unicodeSkip = std::clamp(parameter, 0, 16);
    else if (word == "par" || word == "page" || word == "sect" || word == "row")
      EndParagraph();
    else if (word == "pard")
      mState.alignment = RtfAlignment::kLeft;
    else if (word == "ql" || word == "qj")
      mState.alignment = RtfAlignment::kLeft;
    else if (word == "qc")
      mState.alignment = RtfAlignment::kCenter;
    else if (word == "qr")
      mState.alignment = RtfAlignment::kRight;
    else if (word == "plain") {
      SState plain;
      mState.font = plain.font;
      mState.twips = plain.twips;
      mState.bold = mState.italic = mState.underline = false;
    } else if (word == "f" && hasParameter)
      mState.font = parameter;
    else if (word == "fs" && hasParameter && parameter > 0)
      mState.twips = std::clamp(parameter, 2, 3276) * 10;
    else if (word == "b")
      mState.bold = on;
    else if (word == "i")
      mState.italic = on;
    else if (word == "ulnone")
      mState.underline = false;
    else if (word.rfind("ul", 0) == 0 && word != "ulc")
      mState.underline = on;
    else
      for (const SSpecial& special : kSpecials)
        if (word == special.word)
          Character(special.character);
  }

  void FontTableWord(const std::string& word, int parameter)
  {
    if (word == "f") {
      CommitFont();
      mFontNumber = parameter;
    } else if (word == "fcharset") {
      mFontEntry.charSet = parameter;
    } else if (word == "cpg") {
      mFontEntry.codePage = parameter;
    }
  }

  void CommitFont()
  {
    if (mFontNumber == INT32_MIN)
      return;
    // The held bytes belong to this entry's name and need its character set, so they are decoded
    // before the entry is stored and reset.
    FlushFontName();
    mFontEntry.face = mFontEntry.face.trimmed();
    // A nameless entry is stored for its character set, but does not replace one already known
    // under that number.
    if (!mFontEntry.face.isEmpty() || !mFonts.count(mFontNumber))
      mFonts[mFontNumber] = mFontEntry;
    mFontNumber = INT32_MIN;
    mFontEntry = SFont();
  }

  // A byte of text: skipped after \u, else held until the run of bytes can be decoded.
  void Byte(unsigned char byte)
  {
    if (Skipped() || mState.destination == EDestination::kSkip)
      return;
    bool fontTable = mState.destination == EDestination::kFontTable;
    if (fontTable && byte == ';') {
      CommitFont();
      return;
    }
    if (byte < 0x20 && (byte != '\t' || fontTable))
      return;
    // Held, not decoded singly: in pages such as 932 a character can take two bytes, which may
    // come as two \'hh escapes.
    mBytes.push_back(char(byte));
  }

  void Character(char16_t character)
  {
    if (Skipped() || (character < 0x20 && character != '\t'))
      return;
    // Bytes that came earlier go out first, or the text would change order.
    Flush();
    if (mState.destination == EDestination::kFontTable && mFontNumber != INT32_MIN && character != '\t')
      mFontEntry.face += QChar(character);
    else
      Append(QString(QChar(character)));
  }

  // The fallback characters that follow \u are counted off here.
  bool Skipped()
  {
    // A call that returns true uses up one character. After a false the count is 0, so Word and
    // then Character may both ask for the same token.
    if (mSkip <= 0)
      return false;
    --mSkip;
    return true;
  }

  void Flush()
  {
    if (mBytes.isEmpty())
      return;
    if (mState.destination == EDestination::kFontTable)
      FlushFontName();
    else
      Append(RtfCodePage::Decode(mBytes, CodePage()));
    mBytes.clear();
  }

  void FlushFontName()
  {
    // \cpg comes first, then the character set, then the document's page.
    int codePage = mFontEntry.codePage ? mFontEntry.codePage : RtfCodePage::OfCharSet(mFontEntry.charSet);
    QString face = RtfCodePage::Decode(mBytes, codePage ? codePage : mDocumentCodePage);
    mFontEntry.face += face.removeIf([](QChar c) { return c.unicode() < 0x20; });
    mBytes.clear();
  }

  int CodePage() const
  {
    const SFont* font = CurrentFont();
    int codePage = font ? (font->codePage ? font->codePage : RtfCodePage::OfCharSet(font->charSet)) : 0;
    return codePage ? codePage : mDocumentCodePage;
  }

  const SFont* CurrentFont() const
  {
    // The default font is looked up at use, so \deff can come before the font table. An unknown
    // number gives no font: face and character set keep their defaults.
    auto it = mFonts.find(mState.font == -1 ? mDefaultFont : mState.font);
    return it == mFonts.end() ? nullptr : &it->second;
  }

  RtfCharFormat Format() const
  {
    RtfCharFormat format;
    if (const SFont* font = CurrentFont()) {
      format.face = font->face;
      format.charSet = font->charSet;
    }
    format.twips = mState.twips;
    format.bold = mState.bold;
    format.italic = mState.italic;
    format.underline = mState.underline;
    return format;
  }

  // Control characters are no text, also where a code page decodes bytes to them.
  void Append(QString text)
  {
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != '\t'; });
    if (mState.destination != EDestination::kText || text.isEmpty())
      return;
    RtfCharFormat format = Format();
    // Text arrives in pieces, one for each flush; pieces of equal format join into one run.
    if (!mParagraph.runs.empty() && mParagraph.runs.back().format == format)
      mParagraph.runs.back().text += text;
    else
      mParagraph.runs.push_back(RtfRun{text, format});
  }

  void EndParagraph()
  {
    if (mState.destination != EDestination::kText)
      return;
    mParagraph.alignment = mState.alignment;
    mParagraph.mark = Format();
    mParagraph.closed = true;
    mText.push_back(std::move(mParagraph));
    // The moved-from paragraph still has closed set, so a fresh one must replace it.
    mParagraph = RtfParagraph();
  }

  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static int HexValue(char c)
  {
    if (IsDigit(c))
      return c - '0';
    if (c >= 'a' && c <= 'f')
      return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
      return c - 'A' + 10;
    return -1;
  }

  // One past the last byte. The data stays the caller's and has to outlive the parser.
  const char* mEnd;
  const char* mPosition;
  bool mDone = false;
  SState mState;
  std::vector<SState> mStack;
  int mSkip = 0;
  QByteArray mBytes;
  int mDocumentCodePage = RtfCodePage::kWestern;
  int mDefaultFont = 0;
  std::map<int, SFont> mFonts;
  // INT32_MIN: no font entry is open.
  int mFontNumber = INT32_MIN;
  SFont mFontEntry;
  RtfParagraph mParagraph;
  RtfText mText;
};

}  // namespace

bool RtfReader::IsRtf(const char* data, size_t size)
{
  return size >= 5 && std::memcmp(data, "{\\rtf", 5) == 0;
}

RtfText RtfReader::Read(const char* data, size_t size)
{
  return Parser(data, size).Run();
}
