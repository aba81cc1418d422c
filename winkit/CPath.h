// A path of the file system: a file, or a folder that can scan itself into a tree of paths.
// A folder's path ends with '/'.
#pragma once

#include "CPointerList.h"
#include "CString.h"

class CPath {
public:
  CPath() = default;
  CPath(const CPath& other) = default;
  CPath& operator=(const CPath& other) = default;
  virtual bool IsDir() const { return false; }
  virtual ~CPath() = default;

  void SetFilePath(const char* path) { mPath = path; }
  CString& GetFilePath() { return mPath; }

  // True when the path names an existing folder.
  static bool IsDir(const char* path);

private:
  CString mPath;
};

class CFilePath : public CPath {
public:
  bool IsDir() const override { return false; }
};

class CDirectoryPath : public CPath {
public:
  CDirectoryPath() = default;
  // Copies would share their children.
  CDirectoryPath(const CDirectoryPath&) = delete;
  CDirectoryPath& operator=(const CDirectoryPath&) = delete;
  bool IsDir() const override { return true; }
  ~CDirectoryPath() override;

  // Appends every entry of the folder, in the file system's order; sub-folders are
  // scanned at once. Links to folders are left out, so a link loop cannot recurse.
  void Populate();
  // Appends the entries whose names end with "." and the extension (without regard to
  // case); a matching sub-folder is then scanned whole.
  void Populate(const char* extension);
  int GetPathCount() const { return mChildren.GetItemCount(); }
  CPath* GetPath(int index) const { return static_cast<CPath*>(mChildren.GetAt(index)); }

private:
  void Scan(const char* pattern);

  CPointerList mChildren;
};
