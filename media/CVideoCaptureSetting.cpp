/*
 * Changes and streams the three names that a recording adds to the writer settings. Each setter
 * has its Validate method turn the C string into a CString, which URecordUtils::Change then
 * receives with the field, its change code and its side effect.
 */
#include "CVideoCaptureSetting.h"

#include "UPersistUtils.h"
#include "URecordUtils.h"

bool CVideoCaptureSetting::SetVideoSource(const char* source)
{
  return URecordUtils::Change(this, mVideoSource, ValidateVideoSource(source), kVideoSourceChanged,
                              &CVideoCaptureSetting::SideEffectVideoSourceChanged);
}

bool CVideoCaptureSetting::SetAudioSource(const char* source)
{
  return URecordUtils::Change(this, mAudioSource, ValidateAudioSource(source), kAudioSourceChanged,
                              &CVideoCaptureSetting::SideEffectAudioSourceChanged);
}

bool CVideoCaptureSetting::SetAudioConnector(const char* connector)
{
  return URecordUtils::Change(this, mAudioConnector, ValidateAudioConnector(connector), kAudioConnectorChanged,
                              &CVideoCaptureSetting::SideEffectAudioConnectorChanged);
}

void CVideoCaptureSetting::SaveSelf(CPersistStorage& storage)
{
  CVideoWriterSetting::SaveSelf(storage);
  // The cast passes the characters as a C string instead of the CString object.
  storage.Save(static_cast<const char*>(mVideoSource));
  storage.Save(static_cast<const char*>(mAudioSource));
  storage.Save(static_cast<const char*>(mAudioConnector));
}

void CVideoCaptureSetting::LoadSelf(CPersistStorage& storage)
{
  CVideoWriterSetting::LoadSelf(storage);
  // All three values are strings, so the order must match SaveSelf: with two of them swapped, one
  // device's name would end up in the other's field.
  UPersistUtils::Load(storage, mVideoSource);
  UPersistUtils::Load(storage, mAudioSource);
  UPersistUtils::Load(storage, mAudioConnector);
}
