// Writes an MP3 file: the MP3 encoder, its output format chosen by the wanted bit rate too,
// and the MP3 file sink.
#pragma once

#include "CAudioWriterFilters.h"

class CMp3AudioWriterFilters : public CAudioWriterFilters {
public:
  explicit CMp3AudioWriterFilters(CDirectShowGraph* graph);

  bool CreateFilters() override;
  // The time the sink has written.
  bool GetPosition(double& seconds) override;
};
