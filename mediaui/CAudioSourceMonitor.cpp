/*
 * Fills in the device and input of an audio source. Binding a source calls FirstDevice, which
 * names a device only where none is set. A kDeviceChanged message then leads to a search of that
 * device's inputs and sets the connector.
 */
#include "CAudioSourceMonitor.h"

#include "CAudioSource.h"
#include "CCaptureDevice.h"
#include "CCaptureFilter.h"
#include "CDirectShowSystem.h"
#include "UMonitorUtils.h"

namespace {

bool NamesMicrophone(const CString& name)
{
  // CString::Find is case-sensitive, so two spellings are tried: "Microphone" matches the first
  // and "Rear mic" the second.
  return name.Find("Mic") >= 0 || name.Find("mic") >= 0;
}

}  // namespace

bool CAudioSourceMonitor::ListenToMessage(long message, const void* p, const void* q)
{
  if (message == 0)
    UMonitorUtils::Forget(p, mAudioSource);
  return CListener::ListenToMessage(message, p, q);
}

bool CAudioSourceMonitor::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  if (what == CAudioSource::kDeviceChanged) {
    SideEffectDeviceChanged();
    return true;
  }
  return CListener::Respond(what, broadcaster, a, b);
}

void CAudioSourceMonitor::SetAudioSource(CAudioSource* source)
{
  if (source == mAudioSource)
    return;
  UMonitorUtils::Bind(this, mAudioSource, source);
  FirstDevice();
}

void CAudioSourceMonitor::FirstDevice()
{
  CDirectShowSystem* catalogue = CDirectShowSystem::sSystem;
  // A device already chosen is kept, whether or not the catalogue lists it.
  if (!catalogue || !mAudioSource || !mAudioSource->GetDevice().IsEmpty())
    return;
  if (CAudioCaptureDevice* first = catalogue->GetAudioDevice(0))
    mAudioSource->SetDevice(first->GetDeviceName());
}

void CAudioSourceMonitor::SideEffectDeviceChanged()
{
  if (!CDirectShowSystem::sSystem || !mAudioSource)
    return;
  CAudioCaptureDevice* device = CDirectShowSystem::GetAudioDeviceByName(mAudioSource->GetDevice());
  if (!device)
    return;
  // The inputs are known only while the device is selected.
  device->Select();
  // Stays empty when no input matches, and is still set below, so the connector of the previous
  // device does not linger.
  CString connector;
  for (long i = 0; i < device->GetAudioConnectorCount(); ++i) {
    if (NamesMicrophone(device->GetAudioConnector(i)->GetName())) {
      connector = device->GetAudioConnector(i)->GetName();
      break;
    }
  }
  device->Deselect();
  mAudioSource->SetConnector(connector);
}
