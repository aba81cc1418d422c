// The Windows Media output group: the ASF writer with a profile chosen by name or by the
// closest bit rate, its video and audio inputs fed straight.
#pragma once

#include "CVideoWriterFilters.h"

class CWmvWriterFilter;

class CWmvVideoWriterFilters : public CVideoWriterFilters {
public:
  explicit CWmvVideoWriterFilters(CDirectShowGraph* graph) : CVideoWriterFilters(graph) {}

  bool CreateFilters() override;
  // The writer's inputs are the ones connected.
  void Disconnect() override;
  // False without video, and when a sound track that was given does not connect.
  bool Connect(CFilterPin* video, CFilterPin* audio) override;
  // The writer takes the pictures as they come.
  CFilterPin* PassScaler(CFilterPin* pin) override { return pin; }
  // The writer's.
  bool GetPosition(double& seconds) override;

private:
  CWmvWriterFilter* GetWriter() const;
};
