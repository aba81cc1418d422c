/*
 * Adds the size, frame rate and three aspect ratios of a picture to a file to convert. The setters
 * pass a value through its virtual validator and then to URecordUtils::Change, together with the
 * field, its message code and its hook. The values are independent: no setter here works out one
 * from another. Storage holds the base part first, then the picture.
 */
#include "CConversionVideoFile.h"

#include "URecordUtils.h"

bool CConversionVideoFile::SetWidth(unsigned short width)
{
  // The hook is empty in this class, so the height and the ratios stay as they are; a caller that
  // wants them to follow sets them too.
  return URecordUtils::Change(this, mWidth, ValidateWidth(width), kWidthChanged,
                              &CConversionVideoFile::SideEffectWidthChanged);
}

bool CConversionVideoFile::SetHeight(unsigned short height)
{
  return URecordUtils::Change(this, mHeight, ValidateHeight(height), kHeightChanged,
                              &CConversionVideoFile::SideEffectHeightChanged);
}

bool CConversionVideoFile::SetFrameRate(double rate)
{
  // The validator comes first, so a rate of -1 arrives as 0.0, which a fresh record already holds.
  return URecordUtils::Change(this, mFrameRate, ValidateFrameRate(rate), kFrameRateChanged,
                              &CConversionVideoFile::SideEffectFrameRateChanged);
}

bool CConversionVideoFile::SetOriginalAspectRatio(double ratio)
{
  return URecordUtils::Change(this, mOriginalAspectRatio, ValidateOriginalAspectRatio(ratio),
                              kOriginalAspectRatioChanged, &CConversionVideoFile::SideEffectOriginalAspectRatioChanged);
}

bool CConversionVideoFile::SetInputAspectRatio(double ratio)
{
  return URecordUtils::Change(this, mInputAspectRatio, ValidateInputAspectRatio(ratio), kInputAspectRatioChanged,
                              &CConversionVideoFile::SideEffectInputAspectRatioChanged);
}

bool CConversionVideoFile::SetOutputAspectRatio(double ratio)
{
  return URecordUtils::Change(this, mOutputAspectRatio, ValidateOutputAspectRatio(ratio), kOutputAspectRatioChanged,
                              &CConversionVideoFile::SideEffectOutputAspectRatioChanged);
}

void CConversionVideoFile::SaveSelf(CPersistStorage& storage)
{
  CConversionMediaFile::SaveSelf(storage);
  storage.Save(mWidth);
  storage.Save(mHeight);
  storage.Save(mFrameRate);
  storage.Save(mOriginalAspectRatio);
  storage.Save(mInputAspectRatio);
  storage.Save(mOutputAspectRatio);
}

void CConversionVideoFile::LoadSelf(CPersistStorage& storage)
{
  // The base part comes first because SaveSelf wrote it first. The last four values are all
  // doubles, so a wrong order would compile and mix up the rate and the ratios.
  CConversionMediaFile::LoadSelf(storage);
  storage.Load(mWidth);
  storage.Load(mHeight);
  storage.Load(mFrameRate);
  storage.Load(mOriginalAspectRatio);
  storage.Load(mInputAspectRatio);
  storage.Load(mOutputAspectRatio);
}
