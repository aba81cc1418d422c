/*
 * Sets up the recorder's default hot keys and stores its settings on top of the capture settings.
 * The codecs, the audio source and the hot keys are member objects that save and load themselves,
 * called in the same order in both directions between the base part and the recorder's own flags
 * and path.
 */
#include "CScreenRecorderSetting.h"

#include "UPersistUtils.h"
#include "URecordUtils.h"

CScreenRecorderSetting::CScreenRecorderSetting()
{
  // The position here is the index GetHotKey takes: 0 is Enter, 1 is End, 2 is Escape. If
  // kHotKeyCount grows without a new entry, the extra key gets code 0.
  const unsigned char keyCodes[kHotKeyCount] = {VK_RETURN, VK_END, VK_ESCAPE};
  for (int i = 0; i < kHotKeyCount; ++i) {
    mHotKeys[i].SetCtl(true);
    // Needed because a new CHotKey has Alt switched on.
    mHotKeys[i].SetAlt(false);
    mHotKeys[i].SetShift(false);
    mHotKeys[i].SetKeyCode(keyCodes[i]);
  }
}

CHotKey* CScreenRecorderSetting::GetHotKey(int index)
{
  // The pointer leads into this object's own array, so it must not be deleted or outlive the
  // settings.
  return index >= 0 && index < kHotKeyCount ? &mHotKeys[index] : nullptr;
}

bool CScreenRecorderSetting::SetCaptureAudio(bool capture)
{
  return URecordUtils::Change(this, mCaptureAudio, ValidateCaptureAudio(capture), kCaptureAudioChanged,
                              &CScreenRecorderSetting::SideEffectCaptureAudioChanged);
}

bool CScreenRecorderSetting::SetMinimizeWhenCapture(bool minimize)
{
  return URecordUtils::Change(this, mMinimizeWhenCapture, ValidateMinimizeWhenCapture(minimize),
                              kMinimizeWhenCaptureChanged, &CScreenRecorderSetting::SideEffectMinimizeWhenCaptureChanged);
}

bool CScreenRecorderSetting::SetFilePath(const char* path)
{
  return URecordUtils::Change(this, mFilePath, ValidateFilePath(path), kFilePathChanged,
                              &CScreenRecorderSetting::SideEffectFilePathChanged);
}

void CScreenRecorderSetting::SaveSelf(CPersistStorage& storage)
{
  CScreenCaptureSetting::SaveSelf(storage);
  mVideoCodec.Save(storage);
  mAudioCodec.Save(storage);
  mAudioSource.Save(storage);
  // No count is written, so changing kHotKeyCount changes the layout: a load expecting four keys
  // would read the audio flag's place as a key.
  for (CHotKey& hotKey : mHotKeys)
    hotKey.Save(storage);
  storage.Save(mCaptureAudio);
  storage.Save(mMinimizeWhenCapture);
  storage.Save(static_cast<const char*>(mFilePath));
}

void CScreenRecorderSetting::LoadSelf(CPersistStorage& storage)
{
  CScreenCaptureSetting::LoadSelf(storage);
  mVideoCodec.Load(storage);
  mAudioCodec.Load(storage);
  mAudioSource.Load(storage);
  for (CHotKey& hotKey : mHotKeys)
    hotKey.Load(storage);
  storage.Load(mCaptureAudio);
  storage.Load(mMinimizeWhenCapture);
  UPersistUtils::Load(storage, mFilePath);
}
