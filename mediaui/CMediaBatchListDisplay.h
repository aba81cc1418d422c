// A row display for the jobs of a media batch; the batch list shows its rows with
// CMediaFileListDisplay.
#pragma once

#include "CObjectListDisplay.h"

class CMediaBatchListDisplay : public CObjectListDisplay {
public:
  explicit CMediaBatchListDisplay(CObjectDisplay* parent) : CObjectListDisplay(parent) {}
  ~CMediaBatchListDisplay() override = default;
};
