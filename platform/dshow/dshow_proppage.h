// Property pages: an object names its pages, a page shows itself as a child window of
// the frame that hosts it and tells that frame (its page site) when it has changes.
#pragma once

#include "com_unknown.h"
#include "windows.h"

DEFINE_GUID(IID_ISpecifyPropertyPages, 0xB196B28B, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);
DEFINE_GUID(IID_IPropertyPageSite, 0xB196B28C, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);
DEFINE_GUID(IID_IPropertyPage, 0xB196B28D, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);

typedef DWORD LCID;

#define PROPPAGESTATUS_DIRTY 0x1
#define PROPPAGESTATUS_VALIDATE 0x2
#define PROPPAGESTATUS_CLEAN 0x4

// Counted class ids; the array comes from CoTaskMemAlloc and the caller frees it.
typedef struct tagCAUUID {
  ULONG cElems;
  GUID* pElems;
} CAUUID;

// The strings come from CoTaskMemAlloc and the caller frees them.
typedef struct tagPROPPAGEINFO {
  ULONG cb;
  LPOLESTR pszTitle;
  SIZE size;
  LPOLESTR pszDocString;
  LPOLESTR pszHelpFile;
  DWORD dwHelpContext;
} PROPPAGEINFO;

struct ISpecifyPropertyPages : public IUnknown {
  STDMETHOD(GetPages)(CAUUID* pages) PURE;
};

struct IPropertyPageSite : public IUnknown {
  STDMETHOD(OnStatusChange)(DWORD flags) PURE;
  STDMETHOD(GetLocaleID)(LCID* locale) PURE;
  STDMETHOD(GetPageContainer)(IUnknown** container) PURE;
  STDMETHOD(TranslateAccelerator)(MSG* message) PURE;
};

struct IPropertyPage : public IUnknown {
  STDMETHOD(SetPageSite)(IPropertyPageSite* site) PURE;
  STDMETHOD(Activate)(HWND parent, LPCRECT rect, BOOL modal) PURE;
  STDMETHOD(Deactivate)() PURE;
  STDMETHOD(GetPageInfo)(PROPPAGEINFO* info) PURE;
  STDMETHOD(SetObjects)(ULONG count, IUnknown** objects) PURE;
  STDMETHOD(Show)(UINT command) PURE;
  STDMETHOD(Move)(LPCRECT rect) PURE;
  STDMETHOD(IsPageDirty)() PURE;
  STDMETHOD(Apply)() PURE;
  STDMETHOD(Help)(LPCOLESTR helpFolder) PURE;
  STDMETHOD(TranslateAccelerator)(MSG* message) PURE;
};
