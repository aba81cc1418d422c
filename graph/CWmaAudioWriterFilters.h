// Writes a Windows Media audio file: the ASF writer with the stored audio-only profile
// nearest to the wanted bit rate, fed by the audio pin as it is.
#pragma once

#include "CAudioWriterFilters.h"

class CWmvWriterFilter;

class CWmaAudioWriterFilters : public CAudioWriterFilters {
public:
  explicit CWmaAudioWriterFilters(CDirectShowGraph* graph) : CAudioWriterFilters(graph) {}

  bool CreateFilters() override;
  // The audio pin straight into the writer: no converter, no format choice.
  bool Connect(CFilterPin* video, CFilterPin* audio) override;
  // The writer's.
  bool GetPosition(double& seconds) override;

private:
  CWmvWriterFilter* GetWriter() const;
};
