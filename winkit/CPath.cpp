/*
 * Reads a folder into a tree of heap-allocated paths, which the folder object owns and deletes
 * with itself. Both Populate calls go through Scan, and Scan populates each sub-folder before it
 * moves on to the next entry. Results are appended, so a second call lists the entries again.
 */
#include "CPath.h"

#include "windows.h"

#include <cstring>

bool CPath::IsDir(const char* path)
{
  DWORD attributes = path ? GetFileAttributesA(path) : INVALID_FILE_ATTRIBUTES;
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

CDirectoryPath::~CDirectoryPath()
{
  for (int i = 0; i < mChildren.GetItemCount(); ++i)
    delete GetPath(i);
  mChildren.RemoveAll();
}

void CDirectoryPath::Populate()
{
  Scan("*.*");
}

void CDirectoryPath::Populate(const char* extension)
{
  Scan(CString("*.") + extension);
}

void CDirectoryPath::Scan(const char* pattern)
{
  CString folder = GetFilePath();
  // "a/b" and "a/b/" both give "a/b/". The empty test comes first because an empty path has no
  // last character to read.
  if (folder.IsEmpty() || folder[folder.GetLength() - 1] != '/')
    folder += '/';
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA(folder + pattern, &entry);
  if (find == INVALID_HANDLE_VALUE)
    return;
  do {
    if (!std::strcmp(entry.cFileName, ".") || !std::strcmp(entry.cFileName, ".."))
      continue;
    // Both bits must be set, so a link to a file is still listed.
    const DWORD folderLink = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if ((entry.dwFileAttributes & folderLink) == folderLink)
      continue;
    CString path = folder + entry.cFileName;
    if (CPath::IsDir(path)) {
      auto* child = new CDirectoryPath;
      child->SetFilePath(path + "/");
      child->Populate();
      mChildren.Add(child);
    } else {
      auto* child = new CFilePath;
      child->SetFilePath(path);
      mChildren.Add(child);
    }
  } while (FindNextFileA(find, &entry));
  FindClose(find);
}
