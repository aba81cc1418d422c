// The settings of a video conversion: those of the video writer, and the one file to
// convert.
#pragma once

#include "CConversionVideoFile.h"
#include "CVideoWriterSetting.h"

// The input file record is held by value, so copying or cloning the setting copies that record as
// well.
class CVideoConverterSetting : public CVideoWriterSetting {
  QZ_PERSIST_CLASS(CVideoConverterSetting)

public:
  static const long kType = 'vcnv';

  CVideoConverterSetting() = default;
  CVideoConverterSetting(const CVideoConverterSetting& other) = default;
  CVideoConverterSetting& operator=(const CVideoConverterSetting& other) = default;
  ~CVideoConverterSetting() override = default;

  long GetObjectType() const override { return kType; }
  // Accepts its own code first and leaves other codes to the base class, so the object also passes
  // for the kinds its bases accept.
  bool IsInstanceOf(long type) const override { return type == kType || CVideoWriterSetting::IsInstanceOf(type); }
  CPersistObject* Clone() const override { return new CVideoConverterSetting(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  // Gives out the member itself: the reference is valid only while this setting lives, and changes
  // made through it pass no setter of this class.
  CConversionVideoFile& GetInputFile() { return mInputFile; }
  const CConversionVideoFile& GetInputFile() const { return mInputFile; }

private:
  CConversionVideoFile mInputFile;
};
