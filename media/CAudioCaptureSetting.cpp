/*
 * Adds the source, the connector and the mute flag to the writer's settings. Each setter passes
 * its value through a virtual Validate method, then hands field, change code and side effect to
 * URecordUtils::Change.
 */
#include "CAudioCaptureSetting.h"

#include "UPersistUtils.h"
#include "URecordUtils.h"

void CAudioCaptureSetting::SideEffectSplitterTypeChanged()
{
  // The base reacts first, so the path is extended again only after the writer's own settings have
  // followed the new splitter type.
  CAudioWriterSetting::SideEffectSplitterTypeChanged();
  ReExtendFilePath();
}

bool CAudioCaptureSetting::SetAudioSource(const char* source)
{
  return URecordUtils::Change(this, mAudioSource, ValidateAudioSource(source), kAudioSourceChanged,
                              &CAudioCaptureSetting::SideEffectAudioSourceChanged);
}

bool CAudioCaptureSetting::SetAudioConnector(const char* connector)
{
  return URecordUtils::Change(this, mAudioConnector, ValidateAudioConnector(connector), kAudioConnectorChanged,
                              &CAudioCaptureSetting::SideEffectAudioConnectorChanged);
}

bool CAudioCaptureSetting::SetMuteInput(bool mute)
{
  return URecordUtils::Change(this, mMuteInput, ValidateMuteInput(mute), kMuteInputChanged,
                              &CAudioCaptureSetting::SideEffectMuteInputChanged);
}

void CAudioCaptureSetting::SaveSelf(CPersistStorage& storage)
{
  CAudioWriterSetting::SaveSelf(storage);
  storage.Save(static_cast<const char*>(mAudioSource));
  storage.Save(static_cast<const char*>(mAudioConnector));
  storage.Save(mMuteInput);
}

// Reads in exactly the order SaveSelf writes, base part first; a field added to one must go in the
// same place in the other.
void CAudioCaptureSetting::LoadSelf(CPersistStorage& storage)
{
  CAudioWriterSetting::LoadSelf(storage);
  UPersistUtils::Load(storage, mAudioSource);
  UPersistUtils::Load(storage, mAudioConnector);
  storage.Load(mMuteInput);
}
