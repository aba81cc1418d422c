// The files of a batch video conversion: movies only, each row with the file's name, its
// target, duration, picture size, sample rate and sample size.
#pragma once

#include "CBatchVideoConverterSetting.h"
#include "CMediaFileListControl.h"

class CVideoFileListControl : public CMediaFileListControl {
public:
  CVideoFileListControl();
  ~CVideoFileListControl() override = default;

  // Name, target, duration, "width x height", kilohertz, bits.
  CString GetObjectText(CPersistObject* object, int column, bool toolTip) override;

  CPersistList* GetList(CPersistObject* object) override;
  CObjectDisplay* CreateChildDisplay(CPersistObject* object) override;

protected:
  bool AppendItem(CFilePlaybackAdministrator& player) override;

private:
  static const SColumn kColumns[5];
  static const SKind kKind;
};
