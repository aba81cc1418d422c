/*
 * Clears, saves and loads the base and then the four parts in one shared order: input file, output
 * file, video input, export settings. A part added to SaveSelf needs the same place in LoadSelf.
 */
#include "CConvertVideo.h"

void CConvertVideo::Clean()
{
  CPersistObject::Clean();
  mInputFile.Clean();
  mOutputFile.Clean();
  mVideoInput.Clean();
  mVideoType.Clean();
}

void CConvertVideo::SaveSelf(CPersistStorage& storage)
{
  CPersistObject::SaveSelf(storage);
  mInputFile.Save(storage);
  mOutputFile.Save(storage);
  mVideoInput.Save(storage);
  mVideoType.Save(storage);
}

void CConvertVideo::LoadSelf(CPersistStorage& storage)
{
  CPersistObject::LoadSelf(storage);
  mInputFile.Load(storage);
  mOutputFile.Load(storage);
  mVideoInput.Load(storage);
  mVideoType.Load(storage);
}
