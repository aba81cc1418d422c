// Binds a device combo and a connector combo to the audio capture device and input line of
// an audio source; the lists come from the process's DirectShow catalogue.
#pragma once

#include "CListener.h"
#include "afx.h"

class CAudioSource;

class CAudioSourceController : public CListener {
public:
  CAudioSourceController() = default;
  CAudioSourceController(const CAudioSourceController&) = delete;
  CAudioSourceController& operator=(const CAudioSourceController&) = delete;
  ~CAudioSourceController() override = default;

  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;
  virtual void Refresh();
  virtual void Enable();
  virtual void Disable();

  void SetControls(CComboBox* device, CComboBox* connector);
  void SetAudioSource(CAudioSource* source);

  void PopulateDeviceCombo();
  // The inputs of the source's device; the device is selected while they are read.
  void PopulateConnectorCombo();
  void ReflectDevice();
  void ReflectConnector();
  // On the combos' selection changes.
  void EnterDevice();
  void EnterConnector();

private:
  void EnableControls(bool enable);

  CAudioSource* mSource = nullptr;
  CComboBox* mDevice = nullptr;
  CComboBox* mConnector = nullptr;
};
