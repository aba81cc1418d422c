/*
 * Shows the open or save box and turns its answer into a list of full paths. The constructor fills
 * m_ofn with pointers into members of the object, and DoModal runs the box on it and rebuilds
 * mChosen. The path getters read only mChosen, so they answer empty before the first run and after
 * a cancel.
 */
#include "CFileDialog.h"

#include "CWinApp.h"

#include <cstring>

CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags, LPCSTR filter,
                         CWnd* parent)
  : mOpen(openFileDialog), mFilter(filter), mDefaultExtension(defaultExtension), mFile(size_t(1) << 20, 0)
{
  m_pParentWnd = parent;
  // The box wants its filter parts ended by NULs: "Text|*.txt||" becomes "Text", NUL, "*.txt",
  // NUL, NUL.
  mFilter.Replace('|', '\0');
  if (fileName)
    std::strncpy(mFile.data(), fileName, mFile.size() - 1);
  m_ofn.lStructSize = sizeof(m_ofn);
  m_ofn.lpstrFilter = filter ? static_cast<LPCSTR>(mFilter) : nullptr;
  m_ofn.nFilterIndex = 1;
  m_ofn.lpstrFile = mFile.data();
  m_ofn.nMaxFile = DWORD(mFile.size());
  m_ofn.lpstrDefExt = defaultExtension ? static_cast<LPCSTR>(mDefaultExtension) : nullptr;
  m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
}

INT_PTR CFileDialog::DoModal()
{
  CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  m_ofn.hwndOwner = owner ? owner->GetSafeHwnd() : nullptr;
  mChosen.clear();
  BOOL chosen = mOpen ? GetOpenFileName(&m_ofn) : GetSaveFileName(&m_ofn);
  if (!chosen)
    return IDCANCEL;
  const char* first = m_ofn.lpstrFile;
  const char* next = first + std::strlen(first) + 1;
  if (!*next) {
    mChosen.push_back(first);
  } else {
    // With several files the buffer holds the folder, then bare names, each ended by a NUL; an
    // empty name ends the list.
    for (; *next; next += std::strlen(next) + 1)
      mChosen.push_back(CString(first) + "/" + next);
  }
  return IDOK;
}

CString CFileDialog::GetPathName() const
{
  return mChosen.empty() ? CString() : mChosen.front();
}

CString CFileDialog::GetFileName() const
{
  CString path = GetPathName();
  return path.Mid(path.ReverseFind('/') + 1);
}

CString CFileDialog::GetFileExt() const
{
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

POSITION CFileDialog::GetStartPosition() const
{
  return mChosen.empty() ? nullptr : reinterpret_cast<POSITION>(uintptr_t(1));
}

CString CFileDialog::GetNextPathName(POSITION& position) const
{
  size_t index = reinterpret_cast<uintptr_t>(position) - 1;
  if (!position || index >= mChosen.size())
    return CString();
  // A position is the index plus one, so null can mean the end: two files give 1, 2, null.
  position = index + 1 < mChosen.size() ? reinterpret_cast<POSITION>(uintptr_t(index + 2)) : nullptr;
  return mChosen[index];
}
