// The display of one row of the slide list.
#pragma once

#include "CObjectListDisplay.h"

class CBitmapFileListDisplay : public CObjectListDisplay {
public:
  explicit CBitmapFileListDisplay(CObjectDisplay* parent) : CObjectListDisplay(parent) {}
  ~CBitmapFileListDisplay() override = default;
};
