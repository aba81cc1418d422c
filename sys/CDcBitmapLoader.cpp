#include "CDcBitmapLoader.h"

CDcBitmapLoader::~CDcBitmapLoader()
{
  CDcBitmapLoader::Detach();
}

bool CDcBitmapLoader::Load(const char* path)
{
  Detach();
  if (!CBitmapLoader::Load(path))
    return false;
  CopyBitmap(CBitmapLoader::mBitmap, GetWidth(), GetHeight());
  return true;
}

void CDcBitmapLoader::Detach()
{
  CDcBitmap::ResetBuffer();
  CBitmapLoader::Detach();
}
