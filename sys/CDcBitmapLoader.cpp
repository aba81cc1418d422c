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
  // A picture decoded as a bottom-up 32-bit section already is the frame: it is shared, not
  // copied, and lives as long as the picture.
  if (!ShareSection(CBitmapLoader::mBitmap, GetWidth(), GetHeight()))
    CopyBitmap(CBitmapLoader::mBitmap, GetWidth(), GetHeight());
  return true;
}

void CDcBitmapLoader::Detach()
{
  CDcBitmap::ResetBuffer();
  CBitmapLoader::Detach();
}
