/*
 * Frees its module on destruction; mTried makes the first load attempt final.
 */
#include "CLibrary.h"

CLibrary::~CLibrary()
{
  if (IsLoaded())
    FreeLibrary(mModule);
}

bool CLibrary::LoadLibraryA()
{
  if (!IsLoaded() && !mTried) {
    mModule = ::LoadLibraryA(mPath.c_str());
    mTried = true;
  }
  return IsLoaded();
}
