/*
 * Runs the shell's folder browser and keeps the chosen path; SelectDefault is its callback, which
 * gets the prompter through lParam.
 */
#include "CDirectoryPrompter.h"

#include "afx.h"

int CDirectoryPrompter::SelectDefault(HWND window, UINT message, LPARAM, LPARAM data)
{
  auto* prompter = reinterpret_cast<CDirectoryPrompter*>(data);
  // The selection can be set only once the browser has initialized; TRUE says the data is a path
  // string, not an item list.
  if (message == BFFM_INITIALIZED && !prompter->mDefaultPath.IsEmpty())
    SendMessage(window, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(prompter->mDefaultPath)));
  return 0;
}

bool CDirectoryPrompter::Prompt()
{
  CString title = mTitle.IsEmpty() ? CString("Browse...") : mTitle;
  CWnd* main = AfxGetMainWnd();
  BROWSEINFO info{};
  info.hwndOwner = main ? main->GetSafeHwnd() : nullptr;
  info.lpszTitle = title;
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_VALIDATE | BIF_NEWDIALOGSTYLE |
                 (mCreate ? 0 : BIF_NONEWFOLDERBUTTON);
  info.lpfn = SelectDefault;
  info.lParam = reinterpret_cast<LPARAM>(this);
  LPITEMIDLIST list = SHBrowseForFolder(&info);
  // Null means no folder was chosen, and the previous mPath stays.
  if (!list)
    return false;
  char path[MAX_PATH] = {0};
  SHGetPathFromIDList(list, path);
  mPath = path;
  // The returned list is the caller's to free.
  ILFree(list);
  return true;
}

bool CDirectoryPrompter::PromptSaveAs()
{
  EnableCreate(true);
  return Prompt();
}

bool CDirectoryPrompter::PromptOpen()
{
  EnableCreate(false);
  return Prompt();
}
