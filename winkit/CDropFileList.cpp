/*
 * Turns each readable name in a drop into an owned path object, a scanned folder or a single file,
 * freed by the destructor.
 */
#include "CDropFileList.h"

#include <vector>

CDropFileList::CDropFileList(HDROP drop)
{
  Populate(drop);
}

CDropFileList::~CDropFileList()
{
  for (int i = 0; i < mPaths.GetItemCount(); ++i)
    delete GetPath(i);
  mPaths.RemoveAll();
}

void CDropFileList::Populate(HDROP drop)
{
  UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    UINT length = DragQueryFileA(drop, i, nullptr, 0);
    if (length == 0)
      continue;
    // The queried length leaves out the terminator: a 5-character name needs 6 bytes.
    std::vector<char> name(length + 1);
    if (DragQueryFileA(drop, i, name.data(), length + 1) != length)
      continue;
    if (CPath::IsDir(name.data())) {
      auto* folder = new CDirectoryPath;
      CString path(name.data());
      // The index is valid because empty names were skipped above.
      if (path[path.GetLength() - 1] != '/')
        path += '/';
      folder->SetFilePath(path);
      folder->Populate();
      mPaths.Add(folder);
    } else {
      auto* file = new CFilePath;
      file->SetFilePath(name.data());
      mPaths.Add(file);
    }
  }
}
