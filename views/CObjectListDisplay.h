// The child display of one row of a list control.
#pragma once

#include "CObjectControlDisplay.h"

class CObjectListDisplay : public CObjectControlDisplay {
public:
  explicit CObjectListDisplay(CObjectDisplay* parent) : CObjectControlDisplay(parent) {}
  ~CObjectListDisplay() override = default;
};
