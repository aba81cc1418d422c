/*
 * Keeps two names and stores them in a fixed order, device before connector. Both setters first
 * pass the text through a virtual validator and then give URecordUtils::Change the field, its
 * message code and its side effect hook. Loading fills the fields without the validators or the
 * hooks.
 */
#include "CAudioSource.h"

#include "UPersistUtils.h"
#include "URecordUtils.h"

bool CAudioSource::SetDevice(const char* device)
{
  return URecordUtils::Change(this, mDevice, ValidateDevice(device), kDeviceChanged,
                              &CAudioSource::SideEffectDeviceChanged);
}

bool CAudioSource::SetConnector(const char* connector)
{
  return URecordUtils::Change(this, mConnector, ValidateConnector(connector), kConnectorChanged,
                              &CAudioSource::SideEffectConnectorChanged);
}

void CAudioSource::SaveSelf(CPersistStorage& storage)
{
  CPersistObject::SaveSelf(storage);
  storage.Save(static_cast<const char*>(mDevice));
  storage.Save(static_cast<const char*>(mConnector));
}

void CAudioSource::LoadSelf(CPersistStorage& storage)
{
  CPersistObject::LoadSelf(storage);
  UPersistUtils::Load(storage, mDevice);
  UPersistUtils::Load(storage, mConnector);
}
