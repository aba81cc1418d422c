// The shell: opening documents and addresses.
#pragma once

#include "win_types.h"

#define SW_SHOW 5

#define SE_ERR_FNF 2
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_NOASSOC 31

// The verb "open" (or none) on an http or https address, or on a file or folder that
// exists, hands it to the desktop's handler for it; no program is ever started with the
// text as a command. Answers a value above 32 on success, else an SE_ERR_ code.
HINSTANCE ShellExecuteA(HWND window, LPCSTR verb, LPCSTR target, LPCSTR parameters, LPCSTR folder, INT show);

// Files dropped on a window: a window that accepts them receives WM_DROPFILES with the
// drop as wParam when local files are dropped on it, and frees the drop with DragFinish.
DECLARE_HANDLE(HDROP);

// With index 0xFFFFFFFF the number of files; with a null buffer the length of the index-th
// full path without its zero; otherwise the path cut to size - 1 bytes and the bytes copied.
UINT DragQueryFileA(HDROP drop, UINT index, LPSTR file, UINT size);
void DragFinish(HDROP drop);
void DragAcceptFiles(HWND window, BOOL accept);
// A drop of the given paths, as a window receives it; freed with DragFinish.
HDROP QzCreateDrop(const char* const* paths, UINT count);

// The folder browser. The chosen folder comes back as an item list that holds its path;
// ILFree frees it.
typedef struct _ITEMIDLIST ITEMIDLIST;
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;

#define BIF_RETURNONLYFSDIRS 0x0001
#define BIF_RETURNFSANCESTORS 0x0008
#define BIF_VALIDATE 0x0020
#define BIF_NEWDIALOGSTYLE 0x0040
#define BIF_NONEWFOLDERBUTTON 0x0200

// The callback hears BFFM_INITIALIZED once the browser is up, and may then send it
// BFFM_SETSELECTION with TRUE and a path to open on that folder.
#define BFFM_INITIALIZED 1
#define BFFM_SETSELECTION (WM_USER + 102)

typedef int (*BFFCALLBACK)(HWND window, UINT message, LPARAM lParam, LPARAM data);

typedef struct _browseinfo {
  HWND hwndOwner;
  LPCITEMIDLIST pidlRoot;
  LPSTR pszDisplayName;
  LPCSTR lpszTitle;
  UINT ulFlags;
  BFFCALLBACK lpfn;
  LPARAM lParam;
  int iImage;
} BROWSEINFO, *LPBROWSEINFO;

// Asks the prompt handler of win_user.h (QZPROMPT_FOLDER, details = the BROWSEINFO, text =
// the folder to open on); null when the user cancels.
LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO info);
// Copies the path into a buffer of MAX_PATH bytes.
BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPSTR path);
void ILFree(LPITEMIDLIST list);
