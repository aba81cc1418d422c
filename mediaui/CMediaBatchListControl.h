// The jobs of a media batch: every file with sound becomes a job, each row with the
// source's name, the output's name, duration and sound format.
#pragma once

#include "CMediaBatch.h"
#include "CMediaListControl.h"

class CMediaBatchListControl : public CMediaListControl {
public:
  CMediaBatchListControl();
  ~CMediaBatchListControl() override = default;

  CPersistList* GetList(CPersistObject* object) override;

protected:
  bool GetMedia(CPersistObject* object, SMedia& media) override;
  bool AppendItem(CFilePlaybackAdministrator& player) override;

private:
  static const SKind kKind;
};
