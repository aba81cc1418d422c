// Converts a media file into an AVI or Windows Media video file, as fast as the filters
// allow; the streams the input lacks are not asked for.
#pragma once

#include "CVideoWriterAdministrator.h"
#include "TConverterAdministrator.h"

class CVideoConverterAdministrator : public TConverterAdministrator<CVideoWriterAdministrator> {
public:
  CVideoConverterAdministrator() = default;
  ~CVideoConverterAdministrator() override;

  // Runs without the reference clock, then starts the progress clock.
  bool Play() override;
  void ConfigOutputFilters() override;

protected:
  EVideoType GetWantedVideoType() const override { return kVideoNotSet; }
};
