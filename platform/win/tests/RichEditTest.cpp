/*
 * Checks the rich edit control through window messages, as a program would use it: streaming RTF
 * and text in and out, formats, alignment, undo, the clipboard and notifications. SetUp creates a
 * parent window whose procedure records notifications in sNotifications, and inside it the control
 * under test. The static helpers each wrap one message and work on any control, so a test can
 * stream from one into another. Several of them move the selection, which later calls then act on,
 * so their order matters. Positions count characters, with a paragraph break as one.
 */
#include "windows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::pair<UINT, UINT>> sNotifications;

// The control reports to its parent. WM_COMMAND carries the notification code in the high word of
// wParam, WM_NOTIFY in the header that lParam points to.
LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND)
    sNotifications.push_back({WM_COMMAND, HIWORD(wParam)});
  if (message == WM_NOTIFY)
    sNotifications.push_back({WM_NOTIFY, reinterpret_cast<NMHDR*>(lParam)->code});
  return DefWindowProc(window, message, wParam, lParam);
}

struct SReader {
  std::string bytes;
  size_t offset = 0;
  LONG piece = 0;  // the most the callback hands over at once; 0 for as much as asked
};

// Hands over the smallest of what is left, what is asked for and piece. Ten bytes with a piece of
// 7 come as 7, then 3, then 0, and reading 0 bytes marks the end. The return value is an error
// code, so 0 lets the stream go on.
DWORD ReadString(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read)
{
  auto* reader = reinterpret_cast<SReader*>(cookie);
  size_t count = std::min(reader->bytes.size() - reader->offset, size_t(reader->piece ? std::min(size, reader->piece) : size));
  std::memcpy(buffer, reader->bytes.data() + reader->offset, count);
  reader->offset += count;
  *read = LONG(count);
  return 0;
}

DWORD AppendString(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* written)
{
  reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer), size_t(size));
  *written = size;
  return 0;
}

// A file that cannot be opened gives an empty string, so the caller has to check for that.
std::string ReadFixture(const char* name)
{
  std::ifstream file(std::string(QZ_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

class RichEditTest : public ::testing::Test {
public:
  void SetUp() override
  {
    QzEnsureApplication();
    // A class name can be registered once per process while SetUp runs for each test, so the
    // result is kept in a static.
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = RecordingProc;
      wc.lpszClassName = "RichEditParent";
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    sNotifications.clear();
    mParent = CreateWindowEx(0, "RichEditParent", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(mParent, nullptr);
    mEdit = NewEdit();
    ASSERT_NE(mEdit, nullptr);
  }
  void TearDown() override
  {
    // Destroying the parent also destroys its child windows, which covers mEdit and any further
    // control made by NewEdit.
    DestroyWindow(mParent);
    QzProcessPendingMessages();
  }

  HWND NewEdit()
  {
    // For a child window the menu argument holds the control's id, here 1011.
    return CreateWindowEx(0, RICHEDIT_CLASS10A, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE, 0, 0, 300, 200,
                          mParent, reinterpret_cast<HMENU>(INT_PTR(1011)), nullptr, nullptr);
  }

  // format is SF_RTF or SF_TEXT. With SFF_SELECTION added the bytes replace the selection, without
  // it the whole content. The reader can live on the stack because SendMessage returns after the
  // stream has been read.
  static LRESULT StreamIn(HWND edit, WPARAM format, const std::string& bytes, LONG piece = 0)
  {
    SReader reader{bytes, 0, piece};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&reader), 0, ReadString};
    return SendMessage(edit, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
  }
  static std::string StreamOut(HWND edit, WPARAM format)
  {
    std::string bytes;
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&bytes), 0, AppendString};
    SendMessage(edit, EM_STREAMOUT, format, reinterpret_cast<LPARAM>(&stream));
    return bytes;
  }
  // An equal start and end select nothing and just place the caret.
  static void Select(HWND edit, LONG start, LONG end)
  {
    CHARRANGE range{start, end};
    SendMessage(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  }
  // Replaces the selection, or inserts at the caret if there is none. This is a program's message
  // and not a key press, a difference that the notification test relies on.
  static void Type(HWND edit, const char* text) { SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text)); }
  // Leaves start to end selected. The mask returned by the message has a bit set for each
  // attribute that is the same over the whole range, so a field whose bit is missing says nothing.
  static CHARFORMAT Format(HWND edit, LONG start, LONG end, DWORD* mask = nullptr)
  {
    Select(edit, start, end);
    CHARFORMAT format{};
    format.cbSize = sizeof format;
    DWORD answered = DWORD(SendMessage(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
    if (mask)
      *mask = answered;
    return format;
  }
  // Fields whose bit is not in mask are ignored, so callers may leave the later arguments at their
  // defaults. Heights are in twips, 20 to a point: 200 is 10 points.
  static void SetFormat(HWND edit, WPARAM scope, DWORD mask, DWORD effects, LONG twips = 0, const char* face = "",
                        BYTE charSet = ANSI_CHARSET)
  {
    CHARFORMAT format{};
    format.cbSize = sizeof format;
    format.dwMask = mask;
    format.dwEffects = effects;
    format.yHeight = twips;
    format.bCharSet = charSet;
    // Copies at most LF_FACESIZE - 1 characters into a zeroed struct, so the name stays
    // terminated.
    std::strncpy(format.szFaceName, face, LF_FACESIZE - 1);
    EXPECT_TRUE(SendMessage(edit, EM_SETCHARFORMAT, scope, reinterpret_cast<LPARAM>(&format)));
  }
  // Moves the caret to position and reads the paragraph it falls in.
  static WORD Alignment(HWND edit, LONG position)
  {
    Select(edit, position, position);
    PARAFORMAT format{};
    format.cbSize = sizeof format;
    SendMessage(edit, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
    return format.wAlignment;
  }
  // Applies to the paragraphs that the current selection touches, so Select has to come first.
  static void Align(HWND edit, WORD alignment)
  {
    PARAFORMAT format{};
    format.cbSize = sizeof format;
    format.dwMask = PFM_ALIGNMENT;
    format.wAlignment = alignment;
    EXPECT_TRUE(SendMessage(edit, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format)));
  }
  static std::string Text(HWND edit) { return StreamOut(edit, SF_TEXT); }

  HWND mParent = nullptr;
  HWND mEdit = nullptr;
};

// One run of text as the control reports it.
struct SRun {
  LONG start;
  LONG end;
  const char* face;
  LONG twips;
  DWORD effects;
};

// Each run must be uniform in face, size, bold, italic and underline. The character set is not
// compared, so a run may span a change of it.
void ExpectRuns(HWND edit, const std::vector<SRun>& runs)
{
  for (const SRun& run : runs) {
    DWORD mask = 0;
    CHARFORMAT format = RichEditTest::Format(edit, run.start, run.end, &mask);
    SCOPED_TRACE(std::to_string(run.start) + ".." + std::to_string(run.end));
    EXPECT_EQ(mask & (CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE),
              DWORD(CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE));
    EXPECT_STREQ(format.szFaceName, run.face);
    EXPECT_EQ(format.yHeight, run.twips);
    EXPECT_EQ(format.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE), run.effects);
  }
}

TEST_F(RichEditTest, RtfRoundTripKeepsFormatsAlignmentAndCharacters)
{
  Type(mEdit, "Grüße aus Köln, café\r\nΚαλημέρα 5 € {x}\\y\r\nright\tside");
  // Set after the text was typed, yet the plain run 5 to 16 is expected in this font below. A new
  // default therefore also reaches existing text that has no format of its own.
  SetFormat(mEdit, SCF_DEFAULT, CFM_FACE | CFM_SIZE, 0, 200, "DejaVu Sans");
  Select(mEdit, 0, 5);
  SetFormat(mEdit, SCF_SELECTION, CFM_BOLD | CFM_SIZE, CFE_BOLD, 280);
  // Characters 16 to 20 are "café". The paragraph break is character 20, so the Greek line starts
  // at 21 and the last line at 40.
  Select(mEdit, 16, 20);
  SetFormat(mEdit, SCF_SELECTION, CFM_ITALIC | CFM_UNDERLINE | CFM_FACE, CFE_ITALIC | CFE_UNDERLINE, 0, "DejaVu Serif");
  // Bytes are read in the code page of their font's character set: a Cyrillic font's
  // Western letters must not be written as bytes.
  Select(mEdit, 10, 14);
  SetFormat(mEdit, SCF_SELECTION, CFM_CHARSET, 0, 0, "", RUSSIAN_CHARSET);
  Select(mEdit, 21, 21);
  Align(mEdit, PFA_CENTER);
  Select(mEdit, 40, 40);
  Align(mEdit, PFA_RIGHT);

  std::string rtf = StreamOut(mEdit, SF_RTF);
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u) << rtf;
  // Western letters are code page bytes, Greek ones Unicode.
  EXPECT_NE(rtf.find("Gr\\'fc\\'dfe"), std::string::npos) << rtf;
  // The Greek capital kappa is U+039A, which is 922 in decimal. The question mark is the
  // substitute for readers that don't know Unicode.
  EXPECT_NE(rtf.find("\\u922?"), std::string::npos) << rtf;
  // The euro sign is byte 80 in Windows code page 1252. Braces and backslashes are RTF syntax and
  // need a backslash in front.
  EXPECT_NE(rtf.find("\\'80 \\{x\\}\\\\y"), std::string::npos) << rtf;

  HWND copy = NewEdit();
  // Pieces of 7 bytes split control words and escapes between callbacks, so the reader has to
  // carry its state from one to the next.
  EXPECT_EQ(StreamIn(copy, SF_RTF, rtf, 7), LRESULT(rtf.size()));
  EXPECT_EQ(Text(copy), Text(mEdit));
  // Writing the copy must give the same bytes again, so nothing was lost or added on the way.
  EXPECT_EQ(StreamOut(copy, SF_RTF), rtf);
  ExpectRuns(copy, {{0, 5, "DejaVu Sans", 280, CFE_BOLD},
                    {5, 16, "DejaVu Sans", 200, 0},
                    {16, 20, "DejaVu Serif", 200, CFE_ITALIC | CFE_UNDERLINE},
                    {21, 37, "DejaVu Sans", 200, 0}});
  // Checked by itself, since ExpectRuns leaves the character set out.
  EXPECT_EQ(Format(copy, 10, 14).bCharSet, RUSSIAN_CHARSET);
  EXPECT_EQ(Alignment(copy, 3), PFA_LEFT);
  EXPECT_EQ(Alignment(copy, 25), PFA_CENTER);
  EXPECT_EQ(Alignment(copy, 40), PFA_RIGHT);
}

TEST_F(RichEditTest, PlainTextInAndOut)
{
  const std::string text = "first line\r\nsecond — ü\r\n\r\nlast";
  // The result counts bytes and not characters: the dash and the umlaut take several bytes each.
  EXPECT_EQ(StreamIn(mEdit, SF_TEXT, text), LRESULT(text.size()));
  EXPECT_EQ(Text(mEdit), text);
  // A selection streams alone, and text streamed into one replaces it.
  Select(mEdit, 6, 17);
  // "line" starts at 6, the break is character 10 and "second" ends before 17.
  EXPECT_EQ(StreamOut(mEdit, SF_TEXT | SFF_SELECTION), "line\r\nsecond");
  // A lone line feed also starts a new paragraph, and it comes out again as CRLF.
  StreamIn(mEdit, SF_TEXT | SFF_SELECTION, "row\nnext");
  EXPECT_EQ(Text(mEdit), "first row\r\nnext — ü\r\n\r\nlast");
  // Bytes that are not RTF read as text even when RTF is asked for.
  StreamIn(mEdit, SF_RTF, "plain {words}");
  EXPECT_EQ(Text(mEdit), "plain {words}");
  StreamIn(mEdit, SF_TEXT, "");
  EXPECT_EQ(Text(mEdit), "");
}

TEST_F(RichEditTest, ReadsAnotherWordProcessorsFileWithItsFormatting)
{
  std::string letter = ReadFixture("letter.rtf");
  // Stops here if the fixture is missing, as the later checks would only show a confusing
  // mismatch.
  ASSERT_FALSE(letter.empty());
  StreamIn(mEdit, SF_RTF, letter);
  EXPECT_EQ(Text(mEdit), "Café € Menü\r\nSoup of the day, crème brûlée, and our wines.\r\nСуп 12€");
  // The first line has 11 characters, so the second starts at 12 and the third at 58. The runs
  // follow the changes of format inside them, such as the italic words at 29 to 41.
  ExpectRuns(mEdit, {{0, 11, "Arial", 320, CFE_BOLD},
                     {12, 29, "Times New Roman", 240, 0},
                     {29, 41, "Times New Roman", 240, CFE_ITALIC},
                     {41, 47, "Times New Roman", 240, 0},
                     {47, 56, "Times New Roman", 240, CFE_UNDERLINE},
                     {58, 65, "Times New Roman", 200, CFE_UNDERLINE}});
  EXPECT_EQ(Alignment(mEdit, 2), PFA_CENTER);
  EXPECT_EQ(Alignment(mEdit, 20), PFA_LEFT);
  EXPECT_EQ(Alignment(mEdit, 60), PFA_RIGHT);
}

TEST_F(RichEditTest, MalformedRtfLoadsWhatItCan)
{
  struct SCase {
    const char* name;
    std::string rtf;
    const char* text;
  };
  const SCase cases[] = {
    {"truncated in a group", "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\b bold", "bold"},
    {"truncated in a word", "{\\rtf1 text\\pa", "text"},
    {"truncated in an escape", "{\\rtf1 caf\\'e", "caf"},
    {"truncated after \\u", "{\\rtf1 a\\u8364", "a€"},
    {"bad hex", "{\\rtf1 a\\'zzb}", "ab"},
    {"closed too often", "{\\rtf1 one}}}} two", "one"},
    {"never closed", "{\\rtf1 {{{{one\\par two", "one\r\ntwo"},
    {"unterminated font table", "{\\rtf1{\\fonttbl{\\f0 Ari", ""},
    {"binary data past the end", "{\\rtf1 x\\bin99999999 abc}", "x"},
    {"huge numbers", "{\\rtf1\\fs99999999999999999999\\f-99999999999 big\\u-99999999?}", "big"},
    {"unknown destinations", "{\\rtf1{\\*\\unknown {nested} words}{\\nothing here}\\zzz7 kept}", "herekept"},
    {"deep nesting", "{\\rtf1 " + std::string(100000, '{') + "deep", "deep"},
    {"large unicode skip", "{\\rtf1\\uc9\\u8364 abc}", "€"},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.name);
    // Replaces the whole content, so no case sees text left by the one before.
    StreamIn(mEdit, SF_RTF, test.rtf);
    EXPECT_EQ(Text(mEdit), test.text);
  }
}

TEST_F(RichEditTest, SelectionFormatReportsWhatTheSelectionShares)
{
  Type(mEdit, "one two");
  Select(mEdit, 0, 7);
  // The size is shared by all seven characters, while face and weight are then set differently for
  // the two words. Over the whole text the mask must keep CFM_SIZE and drop the other two.
  SetFormat(mEdit, SCF_SELECTION, CFM_SIZE, 0, 210);
  Select(mEdit, 0, 3);
  SetFormat(mEdit, SCF_SELECTION, CFM_FACE, 0, 0, "DejaVu Serif");
  Select(mEdit, 4, 7);
  SetFormat(mEdit, SCF_SELECTION, CFM_FACE | CFM_BOLD, CFE_BOLD, 0, "DejaVu Sans Mono");
  DWORD mask = 0;
  CHARFORMAT format = Format(mEdit, 0, 7, &mask);
  EXPECT_FALSE(mask & CFM_FACE);
  EXPECT_FALSE(mask & CFM_BOLD);
  EXPECT_TRUE(mask & CFM_SIZE);
  EXPECT_EQ(format.yHeight, 210);
  format = Format(mEdit, 4, 7, &mask);
  EXPECT_TRUE(mask & CFM_FACE);
  EXPECT_STREQ(format.szFaceName, "DejaVu Sans Mono");
  EXPECT_TRUE(format.dwEffects & CFE_BOLD);
  // The alignment of a selection over paragraphs that differ is left out of the mask.
  Select(mEdit, 7, 7);
  Type(mEdit, "\r\nthree");
  // The caret stands behind "three", so only the second paragraph is aligned to the right.
  Align(mEdit, PFA_RIGHT);
  Select(mEdit, 0, 10);
  PARAFORMAT paragraph{};
  paragraph.cbSize = sizeof paragraph;
  // The message returns the mask. It is 0 because the two paragraphs differ in their alignment.
  EXPECT_EQ(SendMessage(mEdit, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&paragraph)), 0);
}

TEST_F(RichEditTest, DefaultFormatGoesToNewText)
{
  SetFormat(mEdit, SCF_DEFAULT, CFM_FACE | CFM_CHARSET | CFM_SIZE | CFM_ITALIC, CFE_ITALIC, 300, "DejaVu Serif",
            GREEK_CHARSET);
  CHARFORMAT format{};
  format.cbSize = sizeof format;
  SendMessage(mEdit, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  EXPECT_STREQ(format.szFaceName, "DejaVu Serif");
  EXPECT_EQ(format.bCharSet, GREEK_CHARSET);
  EXPECT_EQ(format.yHeight, 300);
  Type(mEdit, "new");
  ExpectRuns(mEdit, {{0, 3, "DejaVu Serif", 300, CFE_ITALIC}});
  EXPECT_EQ(Format(mEdit, 0, 3).bCharSet, GREEK_CHARSET);
  // The selection's format is what typing at an empty selection gives.
  Select(mEdit, 3, 3);
  SetFormat(mEdit, SCF_SELECTION, CFM_BOLD, CFE_BOLD);
  Type(mEdit, "er");
  // Only bold was set at the caret, so the new letters take the other attributes from the text
  // before them.
  ExpectRuns(mEdit, {{3, 5, "DejaVu Serif", 300, CFE_ITALIC | CFE_BOLD}});
}

TEST_F(RichEditTest, OnlyTheUserNotifiesAndOnlyWhatTheMaskAsks)
{
  QWidget* widget = nullptr;
  // The Qt widget behind the control is found by its qzHwnd property, which holds the window
  // handle.
  for (QWidget* candidate : QApplication::allWidgets())
    if (candidate->property("qzHwnd").value<quintptr>() == quintptr(mEdit))
      widget = candidate;
  ASSERT_NE(widget, nullptr);
  // Sends a real key event to the widget, so the letter arrives as if the user had typed it.
  auto typeKey = [widget] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(widget, &press);
  };
  typeKey();
  // The event mask is still ENM_NONE, so even the user's key is not reported.
  EXPECT_TRUE(sNotifications.empty());
  // Returns the mask that was set before, as the check for ENM_NONE shows.
  EXPECT_EQ(SendMessage(mEdit, EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE), ENM_NONE);
  EXPECT_EQ(SendMessage(mEdit, EM_GETEVENTMASK, 0, 0), ENM_CHANGE | ENM_SELCHANGE);
  // The text goes from "a" to "abc", and then the selected "ab" is replaced by "x". None of this
  // is reported, although the mask now asks for it, because the program did it.
  Type(mEdit, "bc");
  Select(mEdit, 0, 2);
  StreamIn(mEdit, SF_RTF | SFF_SELECTION, "{\\rtf1 x}");
  EXPECT_TRUE(sNotifications.empty());
  typeKey();
  // One key gives two notifications, and the change of selection comes before the change of text.
  std::vector<std::pair<UINT, UINT>> expected = {{WM_NOTIFY, EN_SELCHANGE}, {WM_COMMAND, EN_CHANGE}};
  EXPECT_EQ(sNotifications, expected);
  // The key went in behind the streamed "x", where the caret was left.
  EXPECT_EQ(Text(mEdit), "xac");
}

TEST_F(RichEditTest, UndoClipboardAndReadOnly)
{
  StreamIn(mEdit, SF_TEXT, "kept");
  // Loading text leaves no undo step, so a user cannot undo back to before the load.
  EXPECT_FALSE(SendMessage(mEdit, EM_CANUNDO, 0, 0));
  Select(mEdit, 4, 4);
  Type(mEdit, " typed");
  EXPECT_TRUE(SendMessage(mEdit, EM_CANUNDO, 0, 0));
  EXPECT_TRUE(SendMessage(mEdit, EM_UNDO, 0, 0));
  EXPECT_EQ(Text(mEdit), "kept");

  Select(mEdit, 0, 2);
  SetFormat(mEdit, SCF_SELECTION, CFM_BOLD, CFE_BOLD);
  SendMessage(mEdit, WM_COPY, 0, 0);
  Select(mEdit, 4, 4);
  EXPECT_TRUE(SendMessage(mEdit, EM_CANPASTE, 0, 0));
  // "ke" is pasted with its format, so the two letters at the end must be bold like the ones
  // copied.
  SendMessage(mEdit, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(mEdit), "keptke");
  // This test sets no font, so the face and the 200 twips are the control's own defaults.
  ExpectRuns(mEdit, {{4, 6, "DejaVu Sans Condensed", 200, CFE_BOLD}});
  Select(mEdit, 0, 4);
  SendMessage(mEdit, WM_CLEAR, 0, 0);
  EXPECT_EQ(Text(mEdit), "ke");

  SendMessage(mEdit, EM_SETREADONLY, TRUE, 0);
  EXPECT_TRUE(GetWindowLongPtr(mEdit, GWL_STYLE) & ES_READONLY);
  Select(mEdit, 0, 2);
  // Neither clearing nor pasting may change a read-only control, even when sent by the program.
  SendMessage(mEdit, WM_CLEAR, 0, 0);
  SendMessage(mEdit, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(mEdit), "ke");
  SendMessage(mEdit, EM_SETREADONLY, FALSE, 0);
  // The refused commands left the selection 0 to 2 in place, so clearing works now without
  // selecting again.
  SendMessage(mEdit, WM_CLEAR, 0, 0);
  EXPECT_EQ(Text(mEdit), "");
}

}  // namespace
