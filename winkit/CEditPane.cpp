/*
 * Builds and runs a rich text editor with a row of format controls above it. A click or combo
 * choice changes the format of the text, then ToolDone returns the focus and UpdateControls reads
 * the format back, so the row follows the text rather than the click. Moving the selection leads
 * to the same refresh. mDefaults carries the format between texts: SetDefault fills it from the
 * selection, on GetData and before the controls are destroyed, and GetDefault applies it at
 * creation and to empty data.
 */
#include "CEditPane.h"
#include "UDrawingUtils.h"

#include <initializer_list>

namespace {

const COLORREF kBackground = 0xDFFBFB;
const DWORD kTextStyle = WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_WANTRETURN;

}  // namespace

BEGIN_MESSAGE_MAP(CEditPane, CPane)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_SIZE()
ON_NOTIFY(EN_SELCHANGE, CEditPane::kText, OnTextSelChanged)
ON_CBN_SELCHANGE(CEditPane::kFontCombo, OnChangeFontName)
ON_CBN_SELCHANGE(CEditPane::kSizeCombo, OnChangeFontSize)
ON_UPDATE_COMMAND_UI_RANGE(CEditPane::kBold, CEditPane::kAlignRight, OnUpdateTool)
ON_BN_CLICKED(CEditPane::kBold, OnBold)
ON_BN_CLICKED(CEditPane::kItalic, OnItalic)
ON_BN_CLICKED(CEditPane::kUnderline, OnUnderline)
ON_BN_CLICKED(CEditPane::kAlignLeft, OnAlignLeft)
ON_BN_CLICKED(CEditPane::kAlignCenter, OnAlignCenter)
ON_BN_CLICKED(CEditPane::kAlignRight, OnAlignRight)
END_MESSAGE_MAP()

BOOL CEditPane::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
  // Goes straight to CCmdTarget, so any routing that CPane or CWnd would add is bypassed and the
  // message maps alone decide.
  return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Takes three consecutive bitmaps: for Bold, 1002 and 1003 are the plain pair and 1004 the checked
// one. The button is created hidden and shown once they are loaded.
bool CEditPane::CreateTool(CBitmapCheckBox& button, const char* caption, const RECT& rect, UINT id, UINT firstBitmap)
{
  if (!button.Create(caption, WS_CHILD, rect, this, id))
    return false;
  button.LoadBitmaps(firstBitmap, firstBitmap + 1);
  button.LoadCheckedBitmap(firstBitmap + 2);
  button.ShowWindow(SW_SHOW);
  return true;
}

int CEditPane::OnCreate(LPCREATESTRUCT create)
{
  if (CPane::OnCreate(create) == -1)
    return -1;
  if (!mText.Create(kTextStyle, CRect(8, 40, 400, 100), this, kText))
    return -1;
  // EN_SELCHANGE arrives only if asked for here; without it the tool row would not follow the
  // caret.
  mText.SetEventMask(ENM_CHANGE | ENM_SELCHANGE);
  mText.SetBackgroundColor(FALSE, kBackground);
  mText.ShowWindow(SW_SHOW);
  if (!mFontCombo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 160, 120), this, kFontCombo))
    return -1;
  mFontCombo.ShowWindow(SW_SHOW);
  if (!mSizeCombo.Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(170, 0, 220, 120), this, kSizeCombo))
    return -1;
  mSizeCombo.SetFont(UDrawingUtils::GetFont());
  mSizeCombo.ShowWindow(SW_SHOW);
  if (!CreateTool(mBold, "Bold", CRect(230, 0, 253, 22), kBold, 1002) ||
      !CreateTool(mItalic, "Italic", CRect(253, 0, 276, 22), kItalic, 1005) ||
      !CreateTool(mUnderline, "Underline", CRect(276, 0, 299, 22), kUnderline, 1008) ||
      !CreateTool(mAlignLeft, "Align Left", CRect(310, 0, 333, 22), kAlignLeft, 1011) ||
      !CreateTool(mAlignCenter, "Align Center", CRect(333, 0, 356, 22), kAlignCenter, 1014) ||
      !CreateTool(mAlignRight, "Align Right", CRect(356, 0, 379, 22), kAlignRight, 1017))
    return -1;
  mText.SetFocus();
  // Uses the font combo to look up the remembered face, so it must come after the controls exist.
  GetDefault();
  UpdateControls();
  return 0;
}

void CEditPane::OnDestroy()
{
  // Reads the text control, so it must run before the loop destroys it.
  SetDefault();
  for (CWnd* child : std::initializer_list<CWnd*>{&mFontCombo, &mSizeCombo, &mBold, &mItalic, &mUnderline, &mAlignLeft,
                                                  &mAlignRight, &mAlignCenter, &mText})
    child->DestroyWindow();
  CPane::OnDestroy();
}

void CEditPane::OnPaint()
{
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, kBackground);
  CRect text;
  mText.GetWindowRect(&text);
  ScreenToClient(&text);
  // The focus frame sits two pixels outside the text window, so the control does not cover it.
  text.InflateRect(2, 2);
  dc.DrawFocusRect(&text);
}

void CEditPane::OnSize(UINT type, int width, int height)
{
  CPane::OnSize(type, width, height);
  // A size may come before the text exists. At 400 by 300 the text gets 392 by 264, which leaves 4
  // pixels left, right and below, and 32 above for the tools.
  if (mText.GetSafeHwnd())
    mText.MoveWindow(4, 32, width - 8, height - 36, TRUE);
}

void CEditPane::OnTextSelChanged(NMHDR*, LRESULT* result)
{
  UpdateControls();
  *result = 0;
}

void CEditPane::ToolDone()
{
  ReadyToEdit();
  UpdateControls();
}

void CEditPane::OnChangeFontName()
{
  mText.SetFont(mFontCombo.GetSelectedFontInfo(), false);
  ToolDone();
}

void CEditPane::OnChangeFontSize()
{
  mText.SetSize(mSizeCombo.GetSize(), false);
  ToolDone();
}

// The tool buttons have handlers, so command updates never disable them.
void CEditPane::OnUpdateTool(CCmdUI*) {}

void CEditPane::OnBold()
{
  // The flag is false here and true in GetDefault, where the format also becomes the text's
  // default.
  mText.SetBold(!mText.GetBold(), false);
  ToolDone();
}

void CEditPane::OnItalic()
{
  mText.SetItalic(!mText.GetItalic(), false);
  ToolDone();
}

void CEditPane::OnUnderline()
{
  mText.SetUnderline(!mText.GetUnderline(), false);
  ToolDone();
}

void CEditPane::OnAlignLeft()
{
  // Sets rather than toggles: a click on the active alignment asks for it again.
  mText.SetLeftAlign(true);
  ToolDone();
}

void CEditPane::OnAlignCenter()
{
  mText.SetCenterAlign(true);
  ToolDone();
}

void CEditPane::OnAlignRight()
{
  mText.SetRightAlign(true);
  ToolDone();
}

bool CEditPane::HasSelection()
{
  long start = 0, end = 0;
  mText.GetSel(start, end);
  return start != end;
}

void CEditPane::Copy()
{
  mText.Copy();
}

void CEditPane::Clear()
{
  mText.Clear();
}

void CEditPane::Paste()
{
  mText.Paste();
}

void CEditPane::Undo()
{
  mText.Undo();
}

bool CEditPane::CanPaste()
{
  return mText.CanPaste(0);
}

bool CEditPane::CanUndo()
{
  return mText.CanUndo();
}

void CEditPane::SelectAll()
{
  mText.SetSel(0, -1);
}

void CEditPane::Empty()
{
  SelectAll();
  Clear();
}

void CEditPane::ReadyToEdit()
{
  mText.SetFocus();
}

void CEditPane::UpdateControls()
{
  CString face;
  unsigned char charSet = 0;
  // When GetFont reports no font, the combo is left blank rather than showing a stale face.
  if (mText.GetFont(face, charSet))
    mFontCombo.SelectFont(face, charSet);
  else
    mFontCombo.SetCurSel(-1);
  mSizeCombo.SetSize(int(mText.GetSize()));
  mBold.SetCheck(mText.GetBold());
  mItalic.SetCheck(mText.GetItalic());
  mUnderline.SetCheck(mText.GetUnderline());
  mAlignLeft.SetCheck(mText.GetLeftAlign());
  mAlignCenter.SetCheck(mText.GetCenterAlign());
  mAlignRight.SetCheck(mText.GetRightAlign());
}

void CEditPane::SetData(CHandle& data, bool rtf)
{
  mText.SetData(data, rtf);
  if (data.GetSize() == 0)
    GetDefault();
  ReadyToEdit();
  UpdateControls();
}

void CEditPane::GetData(CHandle& data, bool rtf)
{
  SetDefault();
  mText.GetData(data, rtf);
}

void CEditPane::GetDefault()
{
  // Selects everything so that the format reaches the whole text; nothing here restores the
  // earlier selection.
  mText.SetSel(0, -1);
  mText.SetFont(mFontCombo.GetFontInfo(mDefaults.GetFont(), mDefaults.GetCharSet()), true);
  mText.SetSize(mDefaults.GetSize(), true);
  mText.SetBold(mDefaults.GetBold(), true);
  mText.SetItalic(mDefaults.GetItalic(), true);
  mText.SetUnderline(mDefaults.GetUnderline(), true);
}

void CEditPane::SetDefault()
{
  CString face;
  unsigned char charSet = 0;
  // If no font is reported, the remembered face and character set stay as they were, while the
  // rest is overwritten.
  if (mText.GetFont(face, charSet)) {
    mDefaults.SetFont(face);
    mDefaults.SetCharSet(charSet);
  }
  mDefaults.SetSize(mText.GetSize());
  mDefaults.SetBold(mText.GetBold());
  mDefaults.SetItalic(mText.GetItalic());
  mDefaults.SetUnderline(mText.GetUnderline());
  mDefaults.SetAlignment(mText.GetAlignment());
}

void CEditPane::SetReadOnly(bool readOnly)
{
  mText.SetReadOnly(readOnly);
}

bool CEditPane::Export(const char* path, bool rtf)
{
  CHandle data;
  // Asks the control directly, since this class's own GetData would also change the remembered
  // format.
  mText.GetData(data, rtf);
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  // Empty text skips the write and leaves an empty file, which counts as success.
  bool done = data.GetSize() == 0 ||
              (WriteFile(file, data.GetBuffer(), DWORD(data.GetSize()), &written, nullptr) && written == data.GetSize());
  // CloseHandle stands first so that the file is closed even after a failed write.
  return CloseHandle(file) && done;
}
