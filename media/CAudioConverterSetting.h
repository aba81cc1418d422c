// The settings of an audio conversion: those of the writer, with the output folder as
// its file path, and the files to convert.
#pragma once

#include "CAudioWriterSetting.h"
#include "CConversionMediaFile.h"
#include "TConverterSetting.h"

class CAudioConverterSetting : public TConverterSetting<CAudioWriterSetting, CConversionMediaFile> {
  QZ_PERSIST_CLASS(CAudioConverterSetting)

public:
  static const long kType = 'adcv';

  CAudioConverterSetting() = default;
  CAudioConverterSetting(const CAudioConverterSetting& other) = default;
  CAudioConverterSetting& operator=(const CAudioConverterSetting& other) = default;
  ~CAudioConverterSetting() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CAudioWriterSetting::IsInstanceOf(type); }
  CPersistObject* Clone() const override { return new CAudioConverterSetting(*this); }
};
