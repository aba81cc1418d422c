// The base of a filter module's property pages: a dialog template of the module shown as
// a child of the frame's window, connected to the object whose settings it edits. A
// subclass reads the object in OnConnect, handles its controls in OnReceiveMessage and
// writes the object in OnApplyChanges.
#pragma once

#include "CUnknown.h"
#include "dshow_proppage.h"

// The instance of the module's own resource table, defined by each module with property
// pages: a page's template and title are looked up there, never in the program's.
extern HINSTANCE g_hInst;

class CBasePropertyPage : public IPropertyPage, public CUnknown {
public:
  CBasePropertyPage(const TCHAR* name, LPUNKNOWN outer, int dialogId, int titleId);
  virtual ~CBasePropertyPage();

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  virtual HRESULT OnConnect(IUnknown*) { return NOERROR; }
  virtual HRESULT OnDisconnect() { return NOERROR; }
  virtual HRESULT OnActivate() { return NOERROR; }
  virtual HRESULT OnDeactivate() { return NOERROR; }
  virtual HRESULT OnApplyChanges() { return NOERROR; }
  // The dialog's messages; FALSE for those the page leaves to the dialog manager.
  virtual INT_PTR OnReceiveMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  // One object connects (SetObjects with 1), none disconnects (with 0).
  STDMETHODIMP SetObjects(ULONG count, IUnknown** objects) override;
  // A site is set once and taken away (null) once.
  STDMETHODIMP SetPageSite(IPropertyPageSite* site) override;
  STDMETHODIMP Activate(HWND parent, LPCRECT rect, BOOL modal) override;
  STDMETHODIMP Deactivate() override;
  STDMETHODIMP GetPageInfo(PROPPAGEINFO* info) override;
  STDMETHODIMP Show(UINT command) override;
  STDMETHODIMP Move(LPCRECT rect) override;
  STDMETHODIMP IsPageDirty() override { return m_bDirty ? S_OK : S_FALSE; }
  STDMETHODIMP Apply() override;
  STDMETHODIMP Help(LPCOLESTR) override { return E_NOTIMPL; }
  STDMETHODIMP TranslateAccelerator(MSG*) override { return E_NOTIMPL; }

protected:
  // Marks the page changed and tells the site.
  void SetDirty();

  HWND m_hwnd = nullptr;
  IPropertyPageSite* m_pPageSite = nullptr;
  BOOL m_bDirty = FALSE;
  BOOL m_bObjectSet = FALSE;
  int m_DialogId;
  int m_TitleId;

private:
  static INT_PTR DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
};
