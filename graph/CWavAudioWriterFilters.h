// Writes a WAV file: the WAV multiplexer and the File Writer.
#pragma once

#include "CAudioWriterFilters.h"

class CWavAudioWriterFilters : public CAudioWriterFilters {
public:
  explicit CWavAudioWriterFilters(CDirectShowGraph* graph) : CAudioWriterFilters(graph) {}

  bool CreateFilters() override;
  // The time the multiplexer has written.
  bool GetPosition(double& seconds) override;
};
