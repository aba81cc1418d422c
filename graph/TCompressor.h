// What the audio and video compressors of the catalogue share: the device's friendly name,
// an internal name and the owned list of output settings the compressor offers.
#pragma once

#include "CPointerList.h"
#include "afx.h"

template <class TSetting>
class TCompressor {
public:
  TCompressor() = default;
  // The compressor owns its settings: it is never copied.
  TCompressor(const TCompressor&) = delete;
  TCompressor& operator=(const TCompressor&) = delete;
  virtual ~TCompressor()
  {
    for (int i = mSettings.GetItemCount() - 1; i >= 0; --i) {
      auto* setting = static_cast<TSetting*>(mSettings.GetAt(i));
      mSettings.RemoveAt(i);
      delete setting;
    }
  }

  void SetName(const char* name) { mName = name; }
  const CString& GetName() const { return mName; }
  void SetInternalName(const char* name) { mInternalName = name; }
  const CString& GetInternalName() const { return mInternalName; }

  // The compressor takes ownership; RemoveSetting hands it back without deleting it.
  void AddSetting(TSetting* setting) { mSettings.Add(setting); }
  void RemoveSetting(TSetting* setting) { mSettings.Remove(setting); }
  int GetSettingCount() const { return mSettings.GetItemCount(); }
  TSetting* GetSetting(int index) const { return static_cast<TSetting*>(mSettings.GetAt(index)); }

protected:
  CPointerList mSettings;

private:
  CString mName;
  CString mInternalName;
};
