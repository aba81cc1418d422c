// Path splitting and file tests. Both '/' and a stored '\' separate folders.
#pragma once

#include <string>

class UFileUtils {
public:
  // The text after the last '.', or "" when there is none in the file name.
  static std::string GetFileExtension(const char* path);
  // The text after the last separator, or the whole path.
  static std::string GetFileNameOnly(const char* path);
  // The path cut at its last separator, or the whole path.
  static std::string GetPathOnly(const char* path);
  static void DeleteFileA(const char* path);
  // False only when the path does not exist; a path that cannot be examined (no
  // permission) counts as existing.
  static bool FileExist(const char* path);
};
