// The audio writer monitor for the video writer settings: an AVI file also gets a video
// compressor the catalogue knows, a Windows Media file a profile.
#pragma once

#include "CAudioWriterMonitor.h"

class CVideoWriterMonitor : public CAudioWriterMonitor {
public:
  CVideoWriterMonitor() = default;
  ~CVideoWriterMonitor() override = default;

  // Takes a CVideoWriterSetting and brings it up to date with its container at once.
  void SetSetting(CAudioWriterSetting* setting) override;
  void SideEffectSplitterTypeChanged() override;
};
