/*
 * Cleans, saves and loads the picture file and its image data as one record, with the base part
 * first and the file before the image data.
 */
#include "CImageReader.h"

void CImageReader::Clean()
{
  CPersistObject::Clean();
  mInputFile.Clean();
  mImageInfo.Clean();
}

void CImageReader::SaveSelf(CPersistStorage& storage)
{
  CPersistObject::SaveSelf(storage);
  mInputFile.Save(storage);
  mImageInfo.Save(storage);
}

void CImageReader::LoadSelf(CPersistStorage& storage)
{
  CPersistObject::LoadSelf(storage);
  mInputFile.Load(storage);
  mImageInfo.Load(storage);
}
