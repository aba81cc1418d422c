// A library loaded once, on first demand. A failed load is not tried again.
#pragma once

#include "windows.h"

#include <string>

class CLibrary {
public:
  CLibrary() = default;
  explicit CLibrary(const char* path) { Load(path); }
  CLibrary(const CLibrary&) = delete;
  CLibrary& operator=(const CLibrary&) = delete;
  virtual ~CLibrary();

  // True when the module is loaded.
  virtual bool LoadLibraryA();

  // Only stores the path; LoadLibraryA loads it.
  void Load(const char* path) { mPath = path ? path : ""; }
  const char* GetPath() const { return mPath.c_str(); }
  HMODULE GetModule() const { return mModule; }
  bool IsLoaded() const { return reinterpret_cast<UINT_PTR>(mModule) > 32; }

private:
  std::string mPath;
  HMODULE mModule = NULL;
  bool mTried = false;
};
