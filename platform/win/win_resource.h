// Resources: every library registers its table when it loads, and lookups by (type, id)
// walk the chain from the module registered last, so the program comes first, then the
// libraries above the ones they build on.
#pragma once

#include "win_types.h"

#define MAKEINTRESOURCE(i) ((LPSTR)(ULONG_PTR)((WORD)(i)))
#define IS_INTRESOURCE(p) ((((ULONG_PTR)(p)) >> 16) == 0)
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)

DECLARE_HANDLE(HRSRC);
typedef HANDLE HGLOBAL;

// A dialog template in dialog units. The items follow the classic template's fields; class
// names and texts are strings (an ordinal class such as 0x0080 is given by its name).
struct DLGITEMTEMPLATE {
  LPCSTR windowClass;
  LPCSTR title;
  WORD id;
  DWORD style;
  short x;
  short y;
  short cx;
  short cy;
  DWORD dwExtendedStyle;
};
struct DLGTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  short x;
  short y;
  short cx;
  short cy;
  LPCSTR caption;
  WORD pointSize;
  LPCSTR typeFace;
  WORD cdit;
  const DLGITEMTEMPLATE* items;
};
typedef const DLGTEMPLATE* LPCDLGTEMPLATE;

// A menu template: items in order; MF_POPUP opens a sub-menu whose items follow it, and
// MF_END marks the last item of its level.
struct MENUITEMTEMPLATE {
  WORD mtOption;
  WORD mtID;
  LPCSTR mtString;
};

// One row of a module's resource table. Dialogs point at a DLGTEMPLATE, menus at their first
// MENUITEMTEMPLATE, strings at their text; bitmaps, icons and cursors at file bytes of
// `size` bytes (BMP, ICO, CUR); accelerator tables at `size` bytes of ACCEL entries.
struct QZRESOURCE {
  LPCSTR type;
  WORD id;
  const void* data;
  DWORD size;
};

// Registers a module's table (the table must outlive the module's registration); answers its
// instance handle. QzUnregisterResources takes it out of the chain again.
HINSTANCE QzRegisterResources(LPCSTR moduleName, const QZRESOURCE* table, int count);
void QzUnregisterResources(HINSTANCE module);
// Walks the chain; answers the module that has the resource, or null.
HINSTANCE QzFindResourceModule(LPCSTR name, LPCSTR type);
// The instance handle of a registered module by name, or null.
HINSTANCE QzGetResourceModule(LPCSTR moduleName);

// A null module means the whole chain.
HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);
