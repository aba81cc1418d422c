// Whether two paths name the same file, whatever their spelling: links, "./", "..".
#pragma once

class UFileIdentity {
public:
  // Existing files are compared by device and inode; otherwise by the canonical paths of
  // their folders and their names. False for an empty path.
  static bool SameFile(const char* a, const char* b);
};
