// The files of an audio conversion: every file with sound, each row with the file's name,
// its target, duration and sound format; cells tell their whole text as tool tips.
#pragma once

#include "CAudioConverterSetting.h"
#include "CMediaListControl.h"

class CMediaFileListControl : public CMediaListControl {
public:
  CMediaFileListControl();
  ~CMediaFileListControl() override = default;

  CPersistList* GetList(CPersistObject* object) override;

protected:
  explicit CMediaFileListControl(const SKind& kind);

  // Any conversion file: the picture size too when it is a video file.
  bool GetMedia(CPersistObject* object, SMedia& media) override;
  bool AppendItem(CFilePlaybackAdministrator& player) override;
  // The file's path, containers, compressions, duration and sound format.
  static void Fill(CMediaFile& file, CFilePlaybackAdministrator& player);

  DECLARE_MESSAGE_MAP()

private:
  static const SKind kKind;
};
