/*
 * Wraps rich edit formatting in small setters and getters, and moves content through stream
 * callbacks. A setter fills a format structure whose mask names just the attributes to change,
 * then Apply or SetParaFormat sends it to the selection. Content goes piece by piece between the
 * control and a CHandle, with the stream cookie carrying the reader or the handle to the callback.
 */
#include "CStyledEdit.h"
#include "CEntryField.h"

#include <algorithm>
#include <cstring>

namespace {

// Stream-in reads the handle from where the last piece ended.
struct SHandleReader {
  // Not owned; it must outlive the stream-in.
  CHandle* handle;
  // Bytes already handed over; it never passes the handle's size.
  unsigned long offset;
};

// The control calls this repeatedly until a piece of 0 bytes marks the end. With 10000 bytes and a
// 4096-byte buffer the pieces are 4096, 4096, 1808 and 0. Returning 0 means no error.
DWORD ReadHandle(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* transferred)
{
  auto* reader = reinterpret_cast<SHandleReader*>(cookie);
  unsigned long left = reader->handle->GetSize() - reader->offset;
  unsigned long piece = std::min<unsigned long>(left, static_cast<unsigned long>(std::max<LONG>(size, 0)));
  if (piece)
    std::memcpy(buffer, reader->handle->GetPtr(reader->offset), piece);
  reader->offset += piece;
  *transferred = LONG(piece);
  return 0;
}

DWORD AppendToHandle(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* transferred)
{
  reinterpret_cast<CHandle*>(cookie)->Append(buffer, static_cast<unsigned long>(size));
  *transferred = size;
  return 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CStyledEdit, CRichEditCtrl)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CStyledEdit::PreCreateWindow(CREATESTRUCT& cs)
{
  CEntryField::SinkBorder(cs);
  return CRichEditCtrl::PreCreateWindow(cs);
}

int CStyledEdit::OnCreate(LPCREATESTRUCT create)
{
  return CRichEditCtrl::OnCreate(create) == -1 ? -1 : 0;
}

void CStyledEdit::OnDestroy()
{
  CRichEditCtrl::OnDestroy();
}

// The selection is formatted in either case; asDefault adds the default format and does not
// replace that step.
void CStyledEdit::Apply(CHARFORMAT& format, bool asDefault)
{
  SetSelectionCharFormat(format);
  if (asDefault)
    SetDefaultCharFormat(format);
}

void CStyledEdit::SetFont(const LOGFONT* font, bool asDefault)
{
  if (!font)
    return;
  CHARFORMAT format{};
  // Size and effects are outside the mask, so the selection keeps them.
  format.dwMask = CFM_FACE | CFM_CHARSET;
  format.bCharSet = font->lfCharSet;
  std::memcpy(format.szFaceName, font->lfFaceName, LF_FACESIZE);
  // Terminates the name even if the source array was filled to its end.
  format.szFaceName[LF_FACESIZE - 1] = 0;
  Apply(format, asDefault);
}

bool CStyledEdit::GetFont(CString& faceName, unsigned char& charSet)
{
  CHARFORMAT format{};
  DWORD mask = GetSelectionCharFormat(format);
  // For a selection, the returned mask holds the attributes that are the same throughout, so a
  // missing bit means a mixture.
  if ((mask & (CFM_FACE | CFM_CHARSET)) != (CFM_FACE | CFM_CHARSET))
    return false;
  faceName = format.szFaceName;
  charSet = format.bCharSet;
  return true;
}

void CStyledEdit::SetSize(long points, bool asDefault)
{
  CHARFORMAT format{};
  format.dwMask = CFM_SIZE;
  // The height is in twips, 20 to a point: 12 points become 240. GetSize divides back, so 250
  // twips read as 12.
  format.yHeight = points * 20;
  Apply(format, asDefault);
}

long CStyledEdit::GetSize()
{
  CHARFORMAT format{};
  GetSelectionCharFormat(format);
  return format.yHeight / 20;
}

void CStyledEdit::SetEffect(DWORD effect, bool on, bool asDefault)
{
  CHARFORMAT format{};
  format.dwMask = effect;
  // The effect is in the mask either way, so a zero here switches it off, while effects outside
  // the mask stay as they are.
  format.dwEffects = on ? effect : 0;
  Apply(format, asDefault);
}

bool CStyledEdit::GetEffect(DWORD effect)
{
  CHARFORMAT format{};
  GetSelectionCharFormat(format);
  return format.dwEffects & effect;
}

void CStyledEdit::SetBold(bool bold, bool asDefault)
{
  SetEffect(CFE_BOLD, bold, asDefault);
}

void CStyledEdit::SetItalic(bool italic, bool asDefault)
{
  SetEffect(CFE_ITALIC, italic, asDefault);
}

void CStyledEdit::SetUnderline(bool underline, bool asDefault)
{
  SetEffect(CFE_UNDERLINE, underline, asDefault);
}

bool CStyledEdit::GetBold()
{
  return GetEffect(CFE_BOLD);
}

bool CStyledEdit::GetItalic()
{
  return GetEffect(CFE_ITALIC);
}

bool CStyledEdit::GetUnderline()
{
  return GetEffect(CFE_UNDERLINE);
}

void CStyledEdit::SetLeftAlign(bool)
{
  SetAlignment(PFA_LEFT);
}

void CStyledEdit::SetCenterAlign(bool)
{
  SetAlignment(PFA_CENTER);
}

void CStyledEdit::SetRightAlign(bool)
{
  SetAlignment(PFA_RIGHT);
}

bool CStyledEdit::GetLeftAlign()
{
  return GetAlignment() == PFA_LEFT;
}

bool CStyledEdit::GetCenterAlign()
{
  return GetAlignment() == PFA_CENTER;
}

bool CStyledEdit::GetRightAlign()
{
  return GetAlignment() == PFA_RIGHT;
}

// Alignment belongs to paragraphs, so each paragraph the selection touches changes as a whole.
void CStyledEdit::SetAlignment(unsigned short alignment)
{
  PARAFORMAT format{};
  format.dwMask = PFM_ALIGNMENT;
  format.wAlignment = alignment;
  SetParaFormat(format);
}

unsigned short CStyledEdit::GetAlignment()
{
  PARAFORMAT format{};
  GetParaFormat(format);
  return format.wAlignment;
}

void CStyledEdit::StreamFrom(CHandle& data, int format)
{
  SHandleReader reader{&data, 0};
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&reader), 0, ReadHandle};
  // The reader can live on the stack because the control finishes all its callbacks before
  // StreamIn returns.
  CRichEditCtrl::StreamIn(format, stream);
}

void CStyledEdit::SetData(CHandle& data, bool rtf)
{
  StreamFrom(data, rtf ? SF_RTF : SF_TEXT);
}

void CStyledEdit::AppendData(CHandle& data, bool rtf)
{
  long end = GetTextLength();
  SetSel(end, end);
  // SFF_SELECTION makes the stream replace the selection, here the empty one at the end; without
  // it the whole content would be replaced.
  StreamFrom(data, (rtf ? SF_RTF : SF_TEXT) | SFF_SELECTION);
}

void CStyledEdit::GetData(CHandle& data, bool rtf)
{
  // The callback only appends, so old bytes would otherwise stay in front of the new content.
  data.SetSize(0);
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&data), 0, AppendToHandle};
  StreamOut(rtf ? SF_RTF : SF_TEXT, stream);
}
