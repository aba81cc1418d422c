/*
 * Answers the rich edit messages by driving a QTextEdit. The registration at the end hands over
 * RichEditProc and CreateRichText; the procedure then finds the RichText behind a window and
 * passes each message to a helper. Character formats travel as RtfCharFormat, the common form
 * between CHARFORMAT, Qt's formats and RTF runs. Messages that edit the text or move the selection
 * first put a StFromCode in scope, whose flag ReportSelection tests. Positions are those of the Qt
 * document, where a paragraph mark counts as one, although plain text leaves with CR LF.
 */
#include "ControlSupport.h"
#include "GdiObject.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "win_richedit.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <cstring>

// The rich edit control on Qt's text document. The document's default font is the control's
// default character format; the character set, which Qt has no notion of, is a property of
// each character format. Only a user's action notifies (EN_CHANGE, EN_SELCHANGE).
using namespace QzControls;

namespace {

// Qt leaves property numbers from UserProperty upwards to applications, and stores them with the
// format.
const int kCharSetProperty = QTextFormat::UserProperty + 1;
// The most bytes passed to a stream callback at a time.
const LONG kStreamPiece = 4096;

class RichText : public QTextEdit {
public:
  RichText(HWND window, QWidget* parent) : QTextEdit(parent), mWindow(window)
  {
    setFont(QzDialogFont());
    // Set apart from the widget's font above, since this one is the control's default character
    // format and is what FormatOf falls back on.
    document()->setDefaultFont(QFont(QzDialogFont().family(), 10));
    setAcceptRichText(true);
    setFrameStyle((window->exStyle & WS_EX_CLIENTEDGE) || (window->style & WS_BORDER) ? QFrame::StyledPanel | QFrame::Sunken
                                                                                       : QFrame::NoFrame);
    setVerticalScrollBarPolicy((window->style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy((window->style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setLineWrapMode((window->style & ES_AUTOHSCROLL) ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    SetReadOnly(window->style & ES_READONLY);
    SetBackground(GetSysColor(COLOR_WINDOW));
    // Connected after the set-up above, so building the control raises no notification.
    connect(this, &QTextEdit::textChanged, this, [this] {
      if (mEventMask & ENM_CHANGE)
        Notify(mWindow, EN_CHANGE);
    });
    // One move can raise both signals; ReportSelection drops the second because the range is the
    // same.
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { ReportSelection(); });
    connect(this, &QTextEdit::selectionChanged, this, [this] { ReportSelection(); });
  }

  // Nothing is reported until the owner asks for it with EM_SETEVENTMASK.
  DWORD mEventMask = ENM_NONE;
  BYTE mDefaultCharSet = ANSI_CHARSET;
  COLORREF mBackground = 0;

  void SetReadOnly(bool readOnly)
  {
    setReadOnly(readOnly);
    // Must follow setReadOnly, which sets interaction flags of its own. This keeps selecting by
    // keyboard possible in a read-only control.
    if (readOnly)
      setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The style bit is kept in step, so the window's style tells the current state and not just
    // the one at creation.
    mWindow->style = readOnly ? mWindow->style | ES_READONLY : mWindow->style & ~DWORD(ES_READONLY);
  }

  void SetBackground(COLORREF colour)
  {
    mBackground = colour;
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QzColour(colour));
    setPalette(colours);
  }

  // The characters of the document; the last paragraph mark is not one of them.
  int Length() const { return document()->characterCount() - 1; }

protected:
  // The default character format belongs to the control, not to the widget's font.
  void changeEvent(QEvent* event) override
  {
    // QTextEdit copies a change of the widget's font into the document's default font. Saving it
    // here and putting it back keeps the format set through SetDefaultFormat.
    QFont defaultFont = document()->defaultFont();
    QTextEdit::changeEvent(event);
    document()->setDefaultFont(defaultFont);
  }

private:
  void ReportSelection()
  {
    QTextCursor cursor = textCursor();
    CHARRANGE range{cursor.selectionStart(), cursor.selectionEnd()};
    if (range.cpMin == mReported.cpMin && range.cpMax == mReported.cpMax)
      return;
    // Remembered even if no one is told, so a move made by code is not reported later as if the
    // user had made it.
    mReported = range;
    if (!(mEventMask & ENM_SELCHANGE) || StFromCode::sFromCode || !QzIsLive(mWindow) || !mWindow->parent)
      return;
    // The range is always in ascending order, whichever end the caret is at. The structure lives
    // on the stack, so the parent must copy what it wants to keep.
    SELCHANGE change{{mWindow, mWindow->id, EN_SELCHANGE}, range, WORD(range.cpMin == range.cpMax ? SEL_EMPTY : SEL_TEXT)};
    SendMessage(mWindow->parent, WM_NOTIFY, mWindow->id, reinterpret_cast<LPARAM>(&change));
  }

  HWND mWindow;
  CHARRANGE mReported{0, 0};
};

// Null when the window has no widget or one of another class; RichEditProc then leaves the message
// to DefWindowProc.
RichText* RichTextOf(HWND window)
{
  return dynamic_cast<RichText*>(window->widget.data());
}

QWidget* CreateRichText(HWND window, QWidget* parent)
{
  return new RichText(window, parent);
}

// Character formats --------------------------------------------------------------------------

// Every attribute of a Qt format, those it leaves open taken from the control's default.
RtfCharFormat FormatOf(const QTextCharFormat& format, const QFont& defaultFont, BYTE defaultCharSet)
{
  // hasProperty tells an attribute that is not set from one set to false or zero. An empty format
  // therefore yields the default in full, which DefaultFormat relies on.
  RtfCharFormat result;
  QStringList families = format.fontFamilies().toStringList();
  result.face = families.isEmpty() ? defaultFont.family() : families.first();
  result.charSet = format.hasProperty(kCharSetProperty) ? format.intProperty(kCharSetProperty) : defaultCharSet;
  double points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : defaultFont.pointSizeF();
  // A twip is a twentieth of a point: 10 points are 200 twips, 8.25 points are 165.
  result.twips = int(std::lround(points * 20));
  // Weights from DemiBold upwards count as bold, as the result has no finer steps.
  result.bold = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() >= QFont::DemiBold : defaultFont.bold();
  result.italic = format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : defaultFont.italic();
  // Qt can hold underlining under either property, so both must be missing before the default
  // applies.
  result.underline =
    format.hasProperty(QTextFormat::TextUnderlineStyle) || format.hasProperty(QTextFormat::FontUnderline)
      ? format.fontUnderline()
      : defaultFont.underline();
  return result;
}

RtfCharFormat FormatOf(RichText* edit, const QTextCharFormat& format)
{
  return FormatOf(format, edit->document()->defaultFont(), edit->mDefaultCharSet);
}

RtfCharFormat DefaultFormat(RichText* edit)
{
  return FormatOf(edit, QTextCharFormat());
}

// The attributes of `mask` as a Qt format; an empty face leaves the default's.
QTextCharFormat QtFormat(const RtfCharFormat& format, DWORD mask)
{
  // Only attributes in the mask are set, so merging the result leaves the others of the existing
  // text alone.
  QTextCharFormat result;
  if ((mask & CFM_FACE) && !format.face.isEmpty())
    result.setFontFamilies(QStringList{format.face});
  if (mask & CFM_CHARSET)
    result.setProperty(kCharSetProperty, format.charSet);
  // A size of zero or less is skipped. Dividing by 20.0 keeps fractions: 165 gives 8.25.
  if ((mask & CFM_SIZE) && format.twips > 0)
    result.setFontPointSize(format.twips / 20.0);
  if (mask & CFM_BOLD)
    result.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
  if (mask & CFM_ITALIC)
    result.setFontItalic(format.italic);
  if (mask & CFM_UNDERLINE)
    result.setFontUnderline(format.underline);
  return result;
}

const DWORD kAllAttributes = CFM_FACE | CFM_CHARSET | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;

RtfCharFormat FromCharFormat(const CHARFORMAT& format)
{
  RtfCharFormat result;
  // The name may fill the whole array without a terminating zero, hence the bounded length.
  result.face = QString::fromUtf8(format.szFaceName, qsizetype(strnlen(format.szFaceName, LF_FACESIZE)));
  result.charSet = format.bCharSet;
  result.twips = format.yHeight;
  result.bold = format.dwEffects & CFE_BOLD;
  result.italic = format.dwEffects & CFE_ITALIC;
  result.underline = format.dwEffects & CFE_UNDERLINE;
  return result;
}

void ToCharFormat(const RtfCharFormat& format, DWORD mask, CHARFORMAT* result)
{
  // Fills in every field but cbSize, which stays as the caller set it. Attributes outside the mask
  // get a value too, so callers must go by dwMask.
  result->dwMask = mask;
  result->dwEffects = (format.bold ? CFE_BOLD : 0) | (format.italic ? CFE_ITALIC : 0) | (format.underline ? CFE_UNDERLINE : 0);
  result->yHeight = format.twips;
  result->yOffset = 0;
  result->crTextColor = 0;
  result->bCharSet = BYTE(format.charSet);
  result->bPitchAndFamily = 0;
  std::memset(result->szFaceName, 0, LF_FACESIZE);
  // Cut to one byte less than the array, so the last zero from memset remains as terminator.
  QByteArray face = format.face.toUtf8().left(LF_FACESIZE - 1);
  std::memcpy(result->szFaceName, face.constData(), size_t(face.size()));
}

// The selection's format; the attributes that differ across the selection are left out of
// the mask. An empty selection answers the format that typing there would give.
DWORD SelectionFormat(RichText* edit, CHARFORMAT* result)
{
  QTextCursor cursor = edit->textCursor();
  int start = cursor.selectionStart(), end = cursor.selectionEnd();
  DWORD mask = kAllAttributes;
  bool first = true;
  RtfCharFormat format;
  for (QTextBlock block = edit->document()->findBlock(start); block.isValid() && block.position() < end;
       block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      QTextFragment fragment = it.fragment();
      // Both ranges exclude their end: a selection from 5 to 8 skips a fragment ending at 5 and
      // one starting at 8.
      if (fragment.position() >= end || fragment.position() + fragment.length() <= start)
        continue;
      RtfCharFormat here = FormatOf(edit, fragment.charFormat());
      // The first fragment is the reference for all later ones. With bold "ab" followed by plain
      // "cd" only CFM_BOLD leaves the mask, while dwEffects still shows the bold of "ab".
      if (first) {
        format = here;
        first = false;
        continue;
      }
      if (here.face != format.face)
        mask &= ~DWORD(CFM_FACE);
      if (here.charSet != format.charSet)
        mask &= ~DWORD(CFM_CHARSET);
      if (here.twips != format.twips)
        mask &= ~DWORD(CFM_SIZE);
      if (here.bold != format.bold)
        mask &= ~DWORD(CFM_BOLD);
      if (here.italic != format.italic)
        mask &= ~DWORD(CFM_ITALIC);
      if (here.underline != format.underline)
        mask &= ~DWORD(CFM_UNDERLINE);
    }
  // No fragment overlapped the range, as in an empty document, so the cursor's own format stands
  // in.
  if (first)
    format = FormatOf(edit, cursor.charFormat());
  ToCharFormat(format, mask, result);
  return mask;
}

void SetDefaultFormat(RichText* edit, const RtfCharFormat& changes, DWORD mask)
{
  // Starts from the present default and lays the masked changes over it, with the same exceptions
  // as QtFormat for an empty face and a size of zero or less. Text that leaves an attribute open
  // follows the new default; text that sets it keeps its own.
  RtfCharFormat format = DefaultFormat(edit);
  if ((mask & CFM_FACE) && !changes.face.isEmpty())
    format.face = changes.face;
  if (mask & CFM_CHARSET)
    format.charSet = changes.charSet;
  if ((mask & CFM_SIZE) && changes.twips > 0)
    format.twips = changes.twips;
  if (mask & CFM_BOLD)
    format.bold = changes.bold;
  if (mask & CFM_ITALIC)
    format.italic = changes.italic;
  if (mask & CFM_UNDERLINE)
    format.underline = changes.underline;
  QFont font(format.face);
  font.setPointSizeF(format.twips / 20.0);
  font.setBold(format.bold);
  font.setItalic(format.italic);
  font.setUnderline(format.underline);
  edit->document()->setDefaultFont(font);
  // The font has no place for the character set, so it is kept beside it; both together make up
  // the default format.
  edit->mDefaultCharSet = BYTE(format.charSet);
}

LRESULT SetCharFormat(RichText* edit, WPARAM scope, const CHARFORMAT* format)
{
  // A larger structure is accepted and only its CHARFORMAT part is read.
  if (!format || format->cbSize < sizeof(CHARFORMAT))
    return FALSE;
  RtfCharFormat changes = FromCharFormat(*format);
  StFromCode fromCode(nullptr);
  // SCF_ALL is tested first and wins if both flags are set. With neither, the change goes to the
  // default format.
  if (scope & SCF_ALL) {
    // A cursor of its own covers the document, so the user's selection stays where it is.
    QTextCursor cursor(edit->document());
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(QtFormat(changes, format->dwMask));
  } else if (scope & SCF_SELECTION) {
    // With nothing selected, this sets the format of the text typed next.
    edit->mergeCurrentCharFormat(QtFormat(changes, format->dwMask));
  } else {
    SetDefaultFormat(edit, changes, format->dwMask);
  }
  return TRUE;
}

// Paragraph formats ---------------------------------------------------------------------------

WORD AlignmentOf(const QTextBlock& block)
{
  Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
  // What is neither centred nor right-aligned, justified text included, is reported as left.
  return alignment & Qt::AlignHCenter ? PFA_CENTER : alignment & Qt::AlignRight ? PFA_RIGHT : PFA_LEFT;
}

Qt::Alignment QtAlignment(RtfAlignment alignment)
{
  return alignment == RtfAlignment::kCenter ? Qt::AlignHCenter : alignment == RtfAlignment::kRight ? Qt::AlignRight
                                                                                                    : Qt::AlignLeft;
}

RtfAlignment RtfAlignmentOf(const QTextBlock& block)
{
  WORD alignment = AlignmentOf(block);
  return alignment == PFA_CENTER ? RtfAlignment::kCenter : alignment == PFA_RIGHT ? RtfAlignment::kRight
                                                                                   : RtfAlignment::kLeft;
}

LRESULT GetParaFormat(RichText* edit, PARAFORMAT* format)
{
  if (!format || format->cbSize < sizeof(PARAFORMAT))
    return 0;
  QTextCursor cursor = edit->textCursor();
  QTextBlock block = edit->document()->findBlock(cursor.selectionStart());
  WORD alignment = AlignmentOf(block);
  DWORD mask = PFM_ALIGNMENT;
  // A paragraph that begins exactly where the selection ends is counted too. If one differs, the
  // mask becomes 0 while wAlignment still tells that of the first.
  for (block = block.next(); block.isValid() && block.position() <= cursor.selectionEnd(); block = block.next())
    if (AlignmentOf(block) != alignment)
      mask = 0;
  // Clears everything after cbSize, the leading UINT, which belongs to the caller.
  std::memset(reinterpret_cast<BYTE*>(format) + sizeof(UINT), 0, sizeof(PARAFORMAT) - sizeof(UINT));
  format->dwMask = mask;
  format->wAlignment = alignment;
  return mask;
}

LRESULT SetParaFormat(RichText* edit, const PARAFORMAT* format)
{
  if (!format || format->cbSize < sizeof(PARAFORMAT))
    return FALSE;
  if (!(format->dwMask & PFM_ALIGNMENT))
    return TRUE;
  RtfAlignment alignment = format->wAlignment == PFA_CENTER  ? RtfAlignment::kCenter
                           : format->wAlignment == PFA_RIGHT ? RtfAlignment::kRight
                           : format->wAlignment == PFA_LEFT  ? RtfAlignment::kLeft
                                                             : RtfAlignment(-1);
  // An alignment other than the three known ones is refused before the document is touched.
  if (int(alignment) < 0)
    return FALSE;
  StFromCode fromCode(nullptr);
  QTextBlockFormat block;
  block.setAlignment(QtAlignment(alignment));
  QTextCursor cursor = edit->textCursor();
  // The copied cursor carries the selection, so all paragraphs it touches are changed. As it does
  // not move, it need not be set back on the control.
  cursor.mergeBlockFormat(block);
  return TRUE;
}

// Selection -----------------------------------------------------------------------------------

void SetSelection(RichText* edit, LONG first, LONG last)
{
  StFromCode fromCode(nullptr);
  QTextCursor cursor = edit->textCursor();
  int length = edit->Length();
  // A negative start drops the selection and leaves the caret at its end.
  if (first < 0) {
    cursor.setPosition(cursor.selectionEnd());
  } else {
    // A negative or too large end means the end of the text: 0 and -1 select everything.
    if (last < 0 || last > length)
      last = length;
    // The first position becomes the anchor and the second the caret. If first is greater than
    // last the selection runs backwards, and EM_EXGETSEL still answers it in ascending order.
    cursor.setPosition(std::min<int>(first, length));
    cursor.setPosition(int(last), QTextCursor::KeepAnchor);
  }
  edit->setTextCursor(cursor);
}

// Streaming -----------------------------------------------------------------------------------

QByteArray ReadStream(EDITSTREAM* stream)
{
  QByteArray bytes;
  BYTE piece[kStreamPiece];
  for (;;) {
    LONG read = 0;
    DWORD error = stream->pfnCallback(stream->dwCookie, piece, kStreamPiece, &read);
    // The error goes to the caller through dwError. Pieces read before it are kept and returned,
    // so StreamIn still inserts them.
    if (error) {
      stream->dwError = error;
      break;
    }
    if (read <= 0)
      break;
    // The callback's count is capped at the buffer's size, so a larger claim cannot read past it.
    bytes.append(reinterpret_cast<const char*>(piece), std::min(read, kStreamPiece));
  }
  return bytes;
}

LRESULT WriteStream(EDITSTREAM* stream, const QByteArray& bytes)
{
  qsizetype done = 0;
  // What the callback does not take is offered again. If it takes all it is given, 5000 bytes go
  // out as 4096 and 904; taking nothing ends the loop.
  while (done < bytes.size()) {
    LONG size = LONG(std::min<qsizetype>(kStreamPiece, bytes.size() - done));
    LONG written = 0;
    // The callback type serves reading and writing alike and so wants a non-const pointer.
    auto* data = reinterpret_cast<BYTE*>(const_cast<char*>(bytes.constData() + done));
    DWORD error = stream->pfnCallback(stream->dwCookie, data, size, &written);
    if (error) {
      stream->dwError = error;
      break;
    }
    if (written <= 0)
      break;
    // The cap keeps a callback that claims more than it was given from pushing done past the end.
    done += std::min(written, size);
  }
  return LRESULT(done);
}

// Paragraphs of runs put in at the cursor. A closed paragraph gives the block that its mark
// ends its alignment; the text after the cursor stays in a block of the original format.
// Replacing the whole text, the last mark is the document's own.
void InsertText(QTextCursor& cursor, const RtfText& text, bool whole)
{
  // Both formats are saved before the loop, which changes the block the cursor is in.
  QTextBlockFormat original = cursor.blockFormat();
  QTextCharFormat originalMark = cursor.blockCharFormat();
  for (size_t i = 0; i < text.size(); ++i) {
    const RtfParagraph& paragraph = text[i];
    for (const RtfRun& run : paragraph.runs)
      cursor.insertText(run.text, QtFormat(run.format, kAllAttributes));
    // In a partial insertion an open paragraph only adds its runs, and the block they land in
    // keeps its alignment.
    if (!paragraph.closed && !whole)
      continue;
    QTextBlockFormat block = cursor.blockFormat();
    block.setAlignment(QtAlignment(paragraph.alignment));
    cursor.setBlockFormat(block);
    cursor.setBlockCharFormat(QtFormat(paragraph.mark, kAllAttributes));
    // Two closed paragraphs replacing the whole text need one new block, since the document
    // already has its last. Put into a selection they need two, and the text after the cursor ends
    // up in the third block with the original format.
    if (paragraph.closed && !(whole && i + 1 == text.size()))
      cursor.insertBlock(original, originalMark);
  }
}

// Text that is not RTF is taken as plain text, one paragraph per line.
LRESULT StreamIn(RichText* edit, WPARAM format, EDITSTREAM* stream)
{
  if (!stream || !stream->pfnCallback)
    return 0;
  stream->dwError = 0;
  // The stream is read to its end before the document is touched, so the callback does not run in
  // the middle of an edit.
  QByteArray bytes = ReadStream(stream);
  bool whole = !(format & SFF_SELECTION);
  StFromCode fromCode(nullptr);
  QTextCursor cursor = edit->textCursor();
  // Groups the removal and all insertions into one undo step.
  cursor.beginEditBlock();
  if (whole) {
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // Removing the text leaves one block with its old formats; these are cleared so that the new
    // text does not inherit them.
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setBlockCharFormat(QTextCharFormat());
  } else {
    cursor.removeSelectedText();
  }
  if ((format & SF_RTF) && RtfReader::IsRtf(bytes.constData(), size_t(bytes.size())))
    InsertText(cursor, RtfReader::Read(bytes.constData(), size_t(bytes.size())), whole);
  else
    cursor.insertText(QString::fromUtf8(bytes).replace("\r\n", "\n"));
  cursor.endEditBlock();
  if (whole) {
    // After a whole replacement the caret goes to the start and the edit cannot be undone. After a
    // partial one it stays behind the inserted text and the undo history remains.
    cursor.movePosition(QTextCursor::Start);
    edit->document()->clearUndoRedoStacks();
  }
  // textCursor() gave a copy, so the control's caret moves only when it is set back.
  edit->setTextCursor(cursor);
  return LRESULT(bytes.size());
}

// The paragraphs of [start, end): a paragraph is closed when its mark lies in the range, and
// every one is when the range is the whole text.
RtfText TextOf(RichText* edit, int start, int end, bool whole)
{
  RtfText text;
  // The condition lets in a block that starts exactly at end, which is needed for an empty range;
  // the test before push_back sorts out the rest.
  for (QTextBlock block = edit->document()->findBlock(start); block.isValid() && block.position() <= end;
       block = block.next()) {
    RtfParagraph paragraph;
    paragraph.alignment = RtfAlignmentOf(block);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      QTextFragment fragment = it.fragment();
      // Fragments are clipped to the range, so a selection that begins inside a run yields only
      // the selected part of it.
      int first = std::max(fragment.position(), start);
      int last = std::min(fragment.position() + fragment.length(), end);
      if (first < last)
        paragraph.runs.push_back(
          RtfRun{fragment.text().mid(first - fragment.position(), last - first), FormatOf(edit, fragment.charFormat())});
    }
    // The mark takes the format of the last run, or that of the block when the paragraph has no
    // runs in the range.
    paragraph.mark = paragraph.runs.empty() ? FormatOf(edit, block.charFormat()) : paragraph.runs.back().format;
    // A block's length includes its mark. For "ab" and "cd" with the range 0 to 3, the first mark
    // is at 0 + 3 - 1 = 2, so that paragraph is closed; the second starts at 3, has no runs and is
    // left out.
    paragraph.closed = whole || block.position() + block.length() - 1 < end;
    if (!paragraph.runs.empty() || paragraph.closed || block.position() == start)
      text.push_back(paragraph);
  }
  return text;
}

QString PlainText(RichText* edit, int start, int end)
{
  QTextCursor cursor(edit->document());
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  // Qt marks paragraph and line breaks here with single Unicode separators. Each becomes CR LF, so
  // the result can be longer than end - start.
  QString text = cursor.selectedText();
  text.replace(QChar::ParagraphSeparator, "\r\n").replace(QChar::LineSeparator, "\r\n");
  return text;
}

LRESULT StreamOut(RichText* edit, WPARAM format, EDITSTREAM* stream)
{
  if (!stream || !stream->pfnCallback)
    return 0;
  stream->dwError = 0;
  bool whole = !(format & SFF_SELECTION);
  QTextCursor cursor = edit->textCursor();
  int start = whole ? 0 : cursor.selectionStart();
  int end = whole ? edit->Length() : cursor.selectionEnd();
  QByteArray bytes = (format & SF_RTF) ? RtfWriter::Write(TextOf(edit, start, end, whole))
                                       : PlainText(edit, start, end).toUtf8();
  return WriteStream(stream, bytes);
}

// The procedure --------------------------------------------------------------------------------

LRESULT RichEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  RichText* edit = RichTextOf(window);
  if (!edit)
    return DefWindowProc(window, message, wParam, lParam);
  switch (message) {
  case WM_SETTEXT: {
    // The guard must stand before the call, as setPlainText raises its signals while it runs. It
    // also clears the undo history.
    StFromCode fromCode(window);
    edit->setPlainText(TextParam(lParam));
    return TRUE;
  }
  case WM_GETTEXT:
    return CopyText(PlainText(edit, 0, edit->Length()), wParam, lParam);
  case WM_GETTEXTLENGTH:
    // Counts UTF-8 bytes with CR LF, to match what WM_GETTEXT copies: "é", a break and "b" make 2
    // + 2 + 1 = 5, though they span 3 positions.
    return PlainText(edit, 0, edit->Length()).toUtf8().size();
  case EM_EXSETSEL: {
    auto* range = reinterpret_cast<const CHARRANGE*>(lParam);
    if (!range)
      return 0;
    SetSelection(edit, range->cpMin, range->cpMax);
    // Answers the end really reached, after SetSelection has limited it to the text.
    return edit->textCursor().selectionEnd();
  }
  case EM_EXGETSEL: {
    if (auto* range = reinterpret_cast<CHARRANGE*>(lParam)) {
      range->cpMin = edit->textCursor().selectionStart();
      range->cpMax = edit->textCursor().selectionEnd();
    }
    return 0;
  }
  case EM_REPLACESEL: {
    StFromCode fromCode(window);
    QTextCursor cursor = edit->textCursor();
    // insertText replaces what the cursor has selected. The read-only state is not consulted here,
    // unlike in WM_PASTE and WM_CLEAR.
    cursor.insertText(TextParam(lParam).replace("\r\n", "\n"));
    edit->setTextCursor(cursor);
    return 0;
  }
  case EM_GETCHARFORMAT: {
    auto* format = reinterpret_cast<CHARFORMAT*>(lParam);
    if (!format || format->cbSize < sizeof(CHARFORMAT))
      return 0;
    if (wParam & SCF_SELECTION)
      return SelectionFormat(edit, format);
    // Without SCF_SELECTION the answer is the default format, which is complete, so each attribute
    // is in the mask.
    ToCharFormat(DefaultFormat(edit), kAllAttributes, format);
    return kAllAttributes;
  }
  case EM_SETCHARFORMAT:
    return SetCharFormat(edit, wParam, reinterpret_cast<const CHARFORMAT*>(lParam));
  case EM_GETPARAFORMAT:
    return GetParaFormat(edit, reinterpret_cast<PARAFORMAT*>(lParam));
  case EM_SETPARAFORMAT:
    return SetParaFormat(edit, reinterpret_cast<const PARAFORMAT*>(lParam));
  case EM_SETEVENTMASK: {
    DWORD previous = edit->mEventMask;
    edit->mEventMask = DWORD(lParam);
    return previous;
  }
  case EM_GETEVENTMASK:
    return edit->mEventMask;
  case EM_SETBKGNDCOLOR: {
    COLORREF previous = edit->mBackground;
    // A nonzero wParam asks for the system's window colour and lParam is then ignored. The colour
    // is looked up now and does not follow later changes.
    edit->SetBackground(wParam ? GetSysColor(COLOR_WINDOW) : COLORREF(lParam));
    return previous;
  }
  case EM_STREAMIN:
    return StreamIn(edit, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
  case EM_STREAMOUT:
    return StreamOut(edit, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
  case EM_SETREADONLY:
    edit->SetReadOnly(wParam);
    return TRUE;
  case EM_GETMODIFY:
    return edit->document()->isModified();
  case EM_SETMODIFY:
    edit->document()->setModified(wParam);
    return 0;
  case EM_CANUNDO:
    return edit->document()->isUndoAvailable();
  case EM_UNDO:
  case WM_UNDO: {
    // Checked first so that the answer tells whether there was something to undo.
    if (!edit->document()->isUndoAvailable())
      return FALSE;
    StFromCode fromCode(window);
    edit->undo();
    return TRUE;
  }
  case EM_EMPTYUNDOBUFFER:
    edit->document()->clearUndoRedoStacks();
    return 0;
  case EM_CANPASTE:
    return edit->canPaste();
  case WM_COPY:
    edit->copy();
    return 0;
  case WM_PASTE: {
    StFromCode fromCode(window);
    if (!edit->isReadOnly())
      edit->paste();
    return 0;
  }
  case WM_CLEAR: {
    if (edit->isReadOnly())
      return 0;
    StFromCode fromCode(window);
    QTextCursor cursor = edit->textCursor();
    cursor.removeSelectedText();
    edit->setTextCursor(cursor);
    return 0;
  }
  default:
    return DefWindowProc(window, message, wParam, lParam);
  }
}

// The variable exists only so that its initialiser registers the class while the program's static
// objects are being set up.
const bool sRichEditRegistered = [] {
  BuiltIn(RICHEDIT_CLASS10A, RichEditProc, CreateRichText);
  return true;
}();

}  // namespace
