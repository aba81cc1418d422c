/*
 * Keeps two combos in step with an audio source. The lists are rebuilt from the DirectShow
 * catalogue, the source's current values are selected in them, and a user's choice is written back
 * to the source. The connector list depends on the device, so showing a device also rebuilds and
 * selects the connector. Changes announced by the source reach the combos through Respond.
 */
#include "CAudioSourceController.h"

#include "CAudioSource.h"
#include "CCaptureDevice.h"
#include "CCaptureFilter.h"
#include "CDirectShowSystem.h"
#include "UComboUtils.h"
#include "UMonitorUtils.h"
#include "UWindowsUtils.h"

bool CAudioSourceController::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  switch (what) {
  case CAudioSource::kDeviceChanged:
    ReflectDevice();
    return true;
  case CAudioSource::kConnectorChanged:
    ReflectConnector();
    return true;
  }
  return CListener::Respond(what, broadcaster, a, b);
}

void CAudioSourceController::Refresh()
{
  if (!mSource) {
    EnableControls(false);
    return;
  }
  EnableControls(true);
  PopulateDeviceCombo();
  ReflectDevice();
}

void CAudioSourceController::Enable()
{
  EnableControls(true);
  // Refresh has the last word: without a source it disables both combos again.
  Refresh();
}

void CAudioSourceController::Disable()
{
  EnableControls(false);
}

void CAudioSourceController::EnableControls(bool enable)
{
  UWindowsUtils::EnableWindow(mDevice, enable);
  UWindowsUtils::EnableWindow(mConnector, enable);
}

void CAudioSourceController::SetControls(CComboBox* device, CComboBox* connector)
{
  mDevice = device;
  mConnector = connector;
}

void CAudioSourceController::SetAudioSource(CAudioSource* source)
{
  // Binding the source already bound does nothing, not even a refill; Refresh does that.
  if (source == mSource)
    return;
  UMonitorUtils::Bind(this, mSource, source);
  Refresh();
}

void CAudioSourceController::PopulateDeviceCombo()
{
  CDirectShowSystem* catalogue = CDirectShowSystem::sSystem;
  if (!mDevice || !catalogue)
    return;
  mDevice->ResetContent();
  // An empty catalogue slot is skipped, so a combo index need not equal a catalogue index;
  // selection therefore goes by name.
  for (long i = 0; i < catalogue->GetAudioDeviceCount(); ++i)
    if (CAudioCaptureDevice* device = catalogue->GetAudioDevice(i))
      mDevice->AddString(device->GetDeviceName());
}

void CAudioSourceController::PopulateConnectorCombo()
{
  if (!mConnector || !mSource)
    return;
  // Cleared before the device is looked up, so an unknown device leaves an empty list and not the
  // inputs of the previous one.
  mConnector->ResetContent();
  CAudioCaptureDevice* device = CDirectShowSystem::GetAudioDeviceByName(mSource->GetDevice());
  if (!device)
    return;
  device->Select();
  for (long i = 0; i < device->GetAudioConnectorCount(); ++i)
    if (CCaptureConnector* connector = device->GetAudioConnector(i))
      mConnector->AddString(connector->GetName());
  device->Deselect();
}

void CAudioSourceController::ReflectDevice()
{
  if (!mSource)
    return;
  if (mDevice)
    UComboUtils::SelectExact(*mDevice, mSource->GetDevice());
  PopulateConnectorCombo();
  ReflectConnector();
}

void CAudioSourceController::ReflectConnector()
{
  if (mSource && mConnector)
    UComboUtils::SelectExact(*mConnector, mSource->GetConnector());
}

void CAudioSourceController::EnterDevice()
{
  CString text;
  // If no text can be read or the source refuses it, the combo goes back to the source's device.
  // After success nothing is done here: the connectors follow when kDeviceChanged arrives in
  // Respond.
  if (mSource && mDevice &&
      !(UComboUtils::GetSelectedText(*mDevice, text) && mSource->SetDevice(text)))
    ReflectDevice();
}

void CAudioSourceController::EnterConnector()
{
  CString text;
  if (mSource && mConnector &&
      !(UComboUtils::GetSelectedText(*mConnector, text) && mSource->SetConnector(text)))
    ReflectConnector();
}
