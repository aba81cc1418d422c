/*
 * Extends the audio export settings with output picture and compressor, handling the base part
 * first throughout.
 */
#include "CVideoType.h"

CVideoType::CVideoType()
{
  // An inherited member, so it is set here after the base constructor has run.
  mSplitterType = kSplitterAvi;
}

void CVideoType::Clean()
{
  CAudioType::Clean();
  mVideoOutput.Clean();
  mVideoCodec.Clean();
}

void CVideoType::SaveSelf(CPersistStorage& storage)
{
  CAudioType::SaveSelf(storage);
  mVideoOutput.Save(storage);
  mVideoCodec.Save(storage);
}

void CVideoType::LoadSelf(CPersistStorage& storage)
{
  CAudioType::LoadSelf(storage);
  mVideoOutput.Load(storage);
  mVideoCodec.Load(storage);
}
