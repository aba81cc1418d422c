// Previews a slide show with its sound track through the renderers.
#pragma once

#include "CAudioFileHandler.h"
#include "CDirectShowAdministrator.h"
#include "CSlideShowHandler.h"

class CSlideShowPlaybackAdministrator : public CDirectShowAdministrator,
                                        public CSlideShowHandler,
                                        public CAudioFileHandler {
public:
  CSlideShowPlaybackAdministrator() = default;
  ~CSlideShowPlaybackAdministrator() override;

  // The slides move into the input group: a second Create needs them added again.
  bool CreateInputFilters() override;
  bool CreateOutputFilters() override;
};
