/*
 * Clears, saves and loads the base, then the export settings, then the output file; loading has to
 * follow the order of saving.
 */
#include "CAudioWriter.h"

void CAudioWriter::Clean()
{
  CPersistObject::Clean();
  mVideoType.Clean();
  mOutputFile.Clean();
}

void CAudioWriter::SaveSelf(CPersistStorage& storage)
{
  CPersistObject::SaveSelf(storage);
  mVideoType.Save(storage);
  mOutputFile.Save(storage);
}

void CAudioWriter::LoadSelf(CPersistStorage& storage)
{
  CPersistObject::LoadSelf(storage);
  mVideoType.Load(storage);
  mOutputFile.Load(storage);
}
