// Writes sound alone into an AVI file: the encoder of the audio type, the AVI multiplexer
// and the File Writer.
#pragma once

#include "CAudioWriterFilters.h"
#include "MediaKinds.h"

class CAviAudioWriterFilters : public CAudioWriterFilters {
public:
  explicit CAviAudioWriterFilters(CDirectShowGraph* graph) : CAudioWriterFilters(graph) {}

  void SetAudioType(EAudioType type) { mAudioType = type; }
  EAudioType GetAudioType() const { return mAudioType; }

  // A type without an installed encoder leaves the encoder's place empty.
  bool CreateFilters() override;
  // PCM needs no encoder: when no PCM compressor can be made, the sound goes to the
  // multiplexer as it is.
  bool AddFilters() override;
  // The multiplexer's.
  bool GetPosition(double& seconds) override;

private:
  EAudioType mAudioType = kAudioPcm;
};
