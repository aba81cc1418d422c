// The files and folders dropped on a window as paths; a dropped folder is scanned into a
// tree at once. The caller still owns and finishes the drop.
#pragma once

#include "CPath.h"
#include "CPointerList.h"
#include "windows.h"

class CDropFileList {
public:
  explicit CDropFileList(HDROP drop);
  CDropFileList(const CDropFileList&) = delete;
  CDropFileList& operator=(const CDropFileList&) = delete;
  virtual ~CDropFileList();

  // Appends the drop's paths, each whole however long.
  void Populate(HDROP drop);
  int GetPathCount() const { return mPaths.GetItemCount(); }
  CPath* GetPath(int index) const { return static_cast<CPath*>(mPaths.GetAt(index)); }

private:
  CPointerList mPaths;
};
