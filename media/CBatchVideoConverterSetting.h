// The settings of a batch video conversion: those of the video writer, with the output
// folder as its file path, and the files to convert.
#pragma once

#include "CConversionVideoFile.h"
#include "CVideoWriterSetting.h"
#include "TConverterSetting.h"

class CBatchVideoConverterSetting : public TConverterSetting<CVideoWriterSetting, CConversionVideoFile> {
  QZ_PERSIST_CLASS(CBatchVideoConverterSetting)

public:
  static const long kType = 'bvcs';

  CBatchVideoConverterSetting() = default;
  CBatchVideoConverterSetting(const CBatchVideoConverterSetting& other) = default;
  CBatchVideoConverterSetting& operator=(const CBatchVideoConverterSetting& other) = default;
  // Takes the writer settings only; the files stay.
  CBatchVideoConverterSetting& operator=(const CVideoWriterSetting& writer)
  {
    CVideoWriterSetting::operator=(writer);
    return *this;
  }
  ~CBatchVideoConverterSetting() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CVideoWriterSetting::IsInstanceOf(type); }
  CPersistObject* Clone() const override { return new CBatchVideoConverterSetting(*this); }
};
