/*
 * Edits a private copy of the capture settings and hands it to the connected object only on apply.
 * OnConnect fills the copy, ShowValues puts it into the controls, and OnReceiveMessage takes user
 * changes back into it and marks the page dirty. The page holds one reference to the config
 * interface from OnConnect until OnDisconnect, a later connect or destruction.
 */
#include "CScreenCapturePropertyPage.h"

#include <iterator>

namespace {

// The combo box's entries in order, with the kinds they stand for.
const struct {
  const char* name;
  int kind;
} kKinds[] = {{"Screen", 0}, {"Rect", 100}, {"Window", 101}, {"Cursor", 102}};

} // namespace

CScreenCapturePropertyPage::CScreenCapturePropertyPage(LPUNKNOWN outer, HRESULT*)
    : CBasePropertyPage(NAME("Screen capture property page"), outer, kTemplateId, kTitleId)
{
}

// Covers a page destroyed while still connected; OnDisconnect clears the pointer, so the reference
// is not released twice.
CScreenCapturePropertyPage::~CScreenCapturePropertyPage()
{
  if (mConfig)
    mConfig->Release();
}

HRESULT CScreenCapturePropertyPage::OnConnect(IUnknown* object)
{
  // The new interface is obtained before the old one is released, so a failed connect leaves the
  // former connection and values in place. The reference from QueryInterface is the one the page
  // keeps.
  IScreenCaptureConfig* config = nullptr;
  if (FAILED(object->QueryInterface(IID_IScreenCaptureConfig, reinterpret_cast<void**>(&config))) || !config)
    return E_NOINTERFACE;
  if (mConfig)
    mConfig->Release();
  mConfig = config;
  mConfig->GetCapture(&mKind);
  mConfig->GetX(&mX);
  mConfig->GetY(&mY);
  mConfig->GetWidth(&mWidth);
  mConfig->GetHeight(&mHeight);
  mConfig->GetCaptureCursor(&mCaptureCursor);
  return S_OK;
}

HRESULT CScreenCapturePropertyPage::OnDisconnect()
{
  if (!mConfig)
    return E_UNEXPECTED;
  mConfig->Release();
  mConfig = nullptr;
  return S_OK;
}

HRESULT CScreenCapturePropertyPage::OnApplyChanges()
{
  if (!mConfig)
    return E_UNEXPECTED;
  mConfig->SetX((unsigned short)mX);
  mConfig->SetY((unsigned short)mY);
  mConfig->SetWidth((unsigned short)mWidth);
  mConfig->SetHeight((unsigned short)mHeight);
  mConfig->SetCaptureCursor(mCaptureCursor);
  mConfig->SetCapture(mKind);
  // Rewriting the controls replaces rejected text with the stored values. It makes the edits send
  // EN_CHANGE, but ReadEdit sees equal values and does not mark the page dirty again.
  if (m_hwnd)
    ShowValues(m_hwnd);
  m_bDirty = FALSE;
  return S_OK;
}

void CScreenCapturePropertyPage::ShowValues(HWND dialog)
{
  // A kind missing from the table leaves -1, which clears the combo box's selection.
  WPARAM selection = WPARAM(-1);
  for (size_t i = 0; i < std::size(kKinds); ++i)
    if (kKinds[i].kind == mKind)
      selection = i;
  SendDlgItemMessage(dialog, kTypeCombo, CB_SETCURSEL, selection, 0);
  SetDlgItemInt(dialog, kXEdit, UINT(int(mX)), TRUE);
  SetDlgItemInt(dialog, kYEdit, UINT(int(mY)), TRUE);
  SetDlgItemInt(dialog, kWidthEdit, UINT(int(mWidth)), TRUE);
  SetDlgItemInt(dialog, kHeightEdit, UINT(int(mHeight)), TRUE);
  CheckDlgButton(dialog, kCursorCheck, mCaptureCursor ? BST_CHECKED : BST_UNCHECKED);
}

void CScreenCapturePropertyPage::ReadEdit(HWND dialog, int id)
{
  BOOL parsed = FALSE;
  int value = int(GetDlgItemInt(dialog, id, &parsed, TRUE));
  // Empty or non-numeric text, common halfway through typing, leaves the stored value as it was.
  if (!parsed)
    return;
  // A corner on the screen and a size of at least a pixel that fits it; anything else would
  // reach the capture as a 16-bit value (-1 as 65535) and ask for a frame of gigabytes.
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  short* field = nullptr;
  int least = 0, most = 0;
  switch (id) {
  case kXEdit:
    // On a screen 1920 pixels wide, X may be 0 to 1919 and the width 1 to 1920.
    field = &mX, most = screenWidth - 1;
    break;
  case kYEdit:
    field = &mY, most = screenHeight - 1;
    break;
  case kWidthEdit:
    field = &mWidth, least = 1, most = screenWidth;
    break;
  case kHeightEdit:
    field = &mHeight, least = 1, most = screenHeight;
    break;
  default:
    return;
  }
  if (value < least || value > most || value == *field)
    return;
  *field = short(value);
  SetDirty();
}

INT_PTR CScreenCapturePropertyPage::OnReceiveMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_INITDIALOG) {
    // The entries must exist before ShowValues can select one, and they must stay in table order,
    // because a selection is used as an index into kKinds.
    for (const auto& kind : kKinds)
      SendDlgItemMessage(dialog, kTypeCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind.name));
    ShowValues(dialog);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // The range test relies on the four edit ids being consecutive, 1000 to 1003.
    if (code == EN_CHANGE && id >= kXEdit && id <= kHeightEdit) {
      ReadEdit(dialog, id);
      return TRUE;
    }
    if (code == BN_CLICKED && id == kCursorCheck) {
      mCaptureCursor = IsDlgButtonChecked(dialog, id) == BST_CHECKED;
      SetDirty();
      return TRUE;
    }
    if (code == CBN_SELCHANGE && id == kTypeCombo) {
      LRESULT selection = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
      // CB_GETCURSEL gives a negative value when nothing is selected; the kind then stays
      // unchanged.
      if (selection >= 0 && size_t(selection) < std::size(kKinds)) {
        mKind = kKinds[selection].kind;
        SetDirty();
      }
      return TRUE;
    }
  }
  return CBasePropertyPage::OnReceiveMessage(dialog, message, wParam, lParam);
}
