// Converts the sound of a media file into an audio file, as fast as the filters allow.
#pragma once

#include "CAudioWriterAdministrator.h"
#include "TConverterAdministrator.h"

class CAudioConverterAdministrator : public TConverterAdministrator<CAudioWriterAdministrator> {
public:
  CAudioConverterAdministrator() = default;
  ~CAudioConverterAdministrator() override;

  // Starts the progress clock, then runs without the reference clock.
  bool Play() override;

protected:
  EVideoType GetWantedVideoType() const override { return kVideoNone; }
};
