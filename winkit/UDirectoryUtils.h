// The application's directory and chains of folders. Folder names end with '/'.
#pragma once

#include "CString.h"

class UDirectoryUtils {
public:
  // The folder of the running program, ending with '/'.
  static CString GetAppDirectory();
  static CString GetAppSubDirectory(const char* name);
  static bool Exist(const char* folder);
  // One folder; a trailing '/' is not part of the name.
  static bool CreateDirectoryA(const char* folder);
  // The folder and every missing folder above it.
  static bool CreateDirectoryIfNotExist(const char* folder);
  // The folder that will hold the file; false when the path has no '/'.
  static bool EstablishPath(const char* filePath);
};
