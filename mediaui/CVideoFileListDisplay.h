// The display of one row of the video list: its texts also follow the file's aspect ratios.
#pragma once

#include "CMediaFileListDisplay.h"

class CVideoFileListDisplay : public CMediaFileListDisplay {
public:
  explicit CVideoFileListDisplay(CObjectDisplay* parent) : CMediaFileListDisplay(parent) {}
  ~CVideoFileListDisplay() override = default;

  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;
};
