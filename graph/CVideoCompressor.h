// A video compressor of the catalogue, known by its friendly name. Video codecs describe no
// output formats here, so its settings list stays empty.
#pragma once

#include "TCompressor.h"

class CVideoCompressorSetting {
public:
  virtual ~CVideoCompressorSetting() = default;
};

class CVideoCompressor : public TCompressor<CVideoCompressorSetting> {};
