/*
 * Streams the writer settings first and the input file second, in both directions alike.
 */
#include "CVideoConverterSetting.h"

void CVideoConverterSetting::SaveSelf(CPersistStorage& storage)
{
  CVideoWriterSetting::SaveSelf(storage);
  mInputFile.Save(storage);
}

void CVideoConverterSetting::LoadSelf(CPersistStorage& storage)
{
  CVideoWriterSetting::LoadSelf(storage);
  mInputFile.Load(storage);
}
