// Gives an audio source a device and, for the device, its microphone input: a source without
// a device gets the catalogue's first one, and a new device brings its first input whose
// name speaks of a microphone. It owns nothing: the owner binds null, or destroys the monitor,
// before the source goes.
#pragma once

#include "CListener.h"

class CAudioSource;

class CAudioSourceMonitor : public CListener {
public:
  CAudioSourceMonitor() = default;
  CAudioSourceMonitor(const CAudioSourceMonitor&) = delete;
  CAudioSourceMonitor& operator=(const CAudioSourceMonitor&) = delete;
  ~CAudioSourceMonitor() override = default;

  bool ListenToMessage(long message, const void* p, const void* q) override;
  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;
  virtual void SetAudioSource(CAudioSource* source);
  virtual void FirstDevice();
  virtual void SideEffectDeviceChanged();

private:
  CAudioSource* mAudioSource = nullptr;
};
