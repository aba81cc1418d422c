/*
 * Clears, saves and loads a job by passing each call to the base and then to its three parts,
 * stored as input file, video input, output file.
 */
#include "CAudioReader.h"

void CAudioReader::Clean()
{
  CPersistObject::Clean();
  mInputFile.Clean();
  mVideoInput.Clean();
  mOutputFile.Clean();
}

void CAudioReader::SaveSelf(CPersistStorage& storage)
{
  CPersistObject::SaveSelf(storage);
  mInputFile.Save(storage);
  mVideoInput.Save(storage);
  mOutputFile.Save(storage);
}

void CAudioReader::LoadSelf(CPersistStorage& storage)
{
  CPersistObject::LoadSelf(storage);
  mInputFile.Load(storage);
  mVideoInput.Load(storage);
  mOutputFile.Load(storage);
}
