// Converts the video files of a batch video converter setting one after the other into
// video files, in the picture the setting gives or in each file's own.
#pragma once

#include "CAudioConvertLoop.h"

class CBatchVideoConverterSetting;
class CConversionVideoFile;

class CVideoConvertLoop : public CAudioConvertLoop {
public:
  CVideoConvertLoop() = default;
  ~CVideoConvertLoop() override = default;

  CDirectShowAdministrator* CreateAdministrator() override;
  bool ProcessItem() override;
  CAudioConverterSetting* GetAudioSetting() const override { return nullptr; }
  // Null unless the setting is a batch video converter setting.
  virtual CBatchVideoConverterSetting* GetVideoSetting() const;

  CConversionVideoFile* CurrentVideo() const;

protected:
  int GetItemCount() const override;
  CConversionMediaFile* GetItem(int index) const override;
  int GetItemIndex(const CConversionMediaFile* item) const override;
};
