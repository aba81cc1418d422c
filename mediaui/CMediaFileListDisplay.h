// The display of one row of a media list: the row's texts follow its file's target.
#pragma once

#include "CObjectListDisplay.h"

class CMediaFileListDisplay : public CObjectListDisplay {
public:
  explicit CMediaFileListDisplay(CObjectDisplay* parent) : CObjectListDisplay(parent) {}
  ~CMediaFileListDisplay() override = default;

  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;
};
