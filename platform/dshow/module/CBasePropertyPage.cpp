/*
 * Shows a property page as a child dialog of a host's frame and carries edits back to the object
 * it describes. The host supplies a site and an object, then activates the page, which creates the
 * dialog; DialogProc ties window and page together and passes messages to OnReceiveMessage. An
 * edit reported through SetDirty is announced to the site, and Apply later hands it to
 * OnApplyChanges. A non-null m_hwnd marks the page as active, and Show, Move and Deactivate refuse
 * to work without it.
 */
#include "CBasePropertyPage.h"

#include "com_runtime.h"

CBasePropertyPage::CBasePropertyPage(const TCHAR* name, LPUNKNOWN outer, int dialogId, int titleId)
    : CUnknown(name, outer), m_DialogId(dialogId), m_TitleId(titleId)
{
}

CBasePropertyPage::~CBasePropertyPage()
{
  // The dialog's last messages find no page to go to.
  if (m_hwnd) {
    SetWindowLongPtr(m_hwnd, DWLP_USER, 0);
    DestroyWindow(m_hwnd);
  }
  if (m_pPageSite)
    m_pPageSite->Release();
}

STDMETHODIMP CBasePropertyPage::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (!object)
    return E_POINTER;
  if (iid == IID_IPropertyPage)
    return GetInterface(static_cast<IPropertyPage*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

INT_PTR CBasePropertyPage::OnReceiveMessage(HWND, UINT, WPARAM, LPARAM)
{
  return FALSE;
}

INT_PTR CBasePropertyPage::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* page = reinterpret_cast<CBasePropertyPage*>(
      message == WM_INITDIALOG ? lParam : GetWindowLongPtr(dialog, DWLP_USER));
  // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when the window has no page stored
  // yet; they get the default handling.
  if (!page)
    return FALSE;
  if (message == WM_INITDIALOG) {
    SetWindowLongPtr(dialog, DWLP_USER, lParam);
    // Stored here rather than from CreateDialogParam's result, so that OnReceiveMessage can
    // already use m_hwnd during WM_INITDIALOG.
    page->m_hwnd = dialog;
  }
  return page->OnReceiveMessage(dialog, message, wParam, lParam);
}

void CBasePropertyPage::SetDirty()
{
  // Set before the call, so a site that asks back from OnStatusChange finds the page already
  // dirty.
  m_bDirty = TRUE;
  if (m_pPageSite)
    m_pPageSite->OnStatusChange(PROPPAGESTATUS_DIRTY);
}

STDMETHODIMP CBasePropertyPage::SetObjects(ULONG count, IUnknown** objects)
{
  if (count == 1) {
    if (!objects || !objects[0])
      return E_POINTER;
    m_bObjectSet = TRUE;
    return OnConnect(objects[0]);
  }
  if (count == 0) {
    m_bObjectSet = FALSE;
    return OnDisconnect();
  }
  return E_UNEXPECTED;
}

STDMETHODIMP CBasePropertyPage::SetPageSite(IPropertyPageSite* site)
{
  // Sites must alternate with null: a second site is refused until the first is cleared, and so is
  // clearing when none is set.
  if ((site != nullptr) == (m_pPageSite != nullptr))
    return E_UNEXPECTED;
  if (m_pPageSite)
    m_pPageSite->Release();
  m_pPageSite = site;
  if (site)
    site->AddRef();
  return NOERROR;
}

STDMETHODIMP CBasePropertyPage::Activate(HWND parent, LPCRECT rect, BOOL)
{
  if (!rect)
    return E_POINTER;
  if (m_hwnd)
    return E_UNEXPECTED;
  if (!CreateDialogParam(g_hInst, MAKEINTRESOURCE(m_DialogId), parent, DialogProc, reinterpret_cast<LPARAM>(this)) ||
      !m_hwnd)
    return E_OUTOFMEMORY;
  // Runs once the controls exist but before the page is placed and shown.
  OnActivate();
  Move(rect);
  return Show(SW_SHOWNORMAL);
}

STDMETHODIMP CBasePropertyPage::Deactivate()
{
  if (!m_hwnd)
    return E_UNEXPECTED;
  OnDeactivate();
  DestroyWindow(m_hwnd);
  m_hwnd = nullptr;
  return NOERROR;
}

STDMETHODIMP CBasePropertyPage::GetPageInfo(PROPPAGEINFO* info)
{
  if (!info)
    return E_POINTER;
  char title[256] = {};
  LoadString(g_hInst, UINT(m_TitleId), title, int(sizeof title));
  // The -1 makes the count include the terminating null: "Video" gives 6. If the conversion fails,
  // one character is still allocated for an empty title.
  int length = MultiByteToWideChar(CP_ACP, 0, title, -1, nullptr, 0);
  auto* text = static_cast<LPOLESTR>(CoTaskMemAlloc(size_t(length > 0 ? length : 1) * sizeof(OLECHAR)));
  if (!text)
    return E_OUTOFMEMORY;
  text[0] = 0;
  if (length > 0)
    MultiByteToWideChar(CP_ACP, 0, title, -1, text, length);
  // The template's size in pixels, by the layer's rule for dialog units.
  RECT size{0, 0, 0, 0};
  HRSRC resource = FindResource(g_hInst, MAKEINTRESOURCE(m_DialogId), RT_DIALOG);
  if (auto* dialog = resource ? static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(g_hInst, resource))) : nullptr) {
    size.right = dialog->cx;
    size.bottom = dialog->cy;
    MapDialogRect(nullptr, &size);
  }
  info->cb = sizeof(PROPPAGEINFO);
  info->pszTitle = text;
  info->size = SIZE{size.right, size.bottom};
  info->pszDocString = nullptr;
  info->pszHelpFile = nullptr;
  info->dwHelpContext = 0;
  return NOERROR;
}

STDMETHODIMP CBasePropertyPage::Show(UINT command)
{
  if (!m_hwnd)
    return E_UNEXPECTED;
  if (command != SW_SHOW && command != SW_SHOWNORMAL && command != SW_HIDE)
    return E_INVALIDARG;
  ShowWindow(m_hwnd, int(command));
  InvalidateRect(m_hwnd, nullptr, TRUE);
  return NOERROR;
}

STDMETHODIMP CBasePropertyPage::Move(LPCRECT rect)
{
  if (!rect)
    return E_POINTER;
  if (!m_hwnd)
    return E_UNEXPECTED;
  // The rectangle holds edges but MoveWindow takes a size: left 10 and right 210 give a width of
  // 200.
  MoveWindow(m_hwnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
  return NOERROR;
}

STDMETHODIMP CBasePropertyPage::Apply()
{
  if (!m_bObjectSet || !m_pPageSite)
    return E_UNEXPECTED;
  if (!m_bDirty)
    return NOERROR;
  HRESULT result = OnApplyChanges();
  // After a failure the page stays dirty, so the next Apply tries the same changes again.
  if (SUCCEEDED(result))
    m_bDirty = FALSE;
  return result;
}
