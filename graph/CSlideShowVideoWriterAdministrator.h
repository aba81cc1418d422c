// Writes a slide show with its sound track to a video file, and tells a progress display
// how far the writing has come.
#pragma once

#include "CAudioFileHandler.h"
#include "CSlideShowHandler.h"
#include "CVideoWriterAdministrator.h"
#include "CWindowsProgressAction.h"

class CSlideShowVideoWriterAdministrator : public CVideoWriterAdministrator,
                                           public CSlideShowHandler,
                                           public CAudioFileHandler,
                                           public CWindowsProgressAction {
public:
  CSlideShowVideoWriterAdministrator() = default;
  ~CSlideShowVideoWriterAdministrator() override;

  // The slides move into the input group: a second Create needs them added again.
  bool CreateInputFilters() override;
  // Sound is asked for only with a sound track.
  void ConfigOutputFilters() override;

  // The length of the show in seconds, against which the progress is measured.
  void SetInputDuration(double seconds) { mInputDuration = seconds; }
  double GetInputDuration() const { return mInputDuration; }

  char* GetText() override;
  // Output position over the input duration, unclamped; 0 while either is unknown.
  double GetProgress() override;

private:
  double mInputDuration = 0;
};
