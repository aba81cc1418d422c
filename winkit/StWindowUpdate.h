// Keeps a window from drawing for a scope. The platform locks one window at a time, so
// these guards do not nest.
#pragma once

#include "afx.h"

class StWindowUpdate {
public:
  explicit StWindowUpdate(CWnd* window);
  StWindowUpdate(const StWindowUpdate&) = delete;
  StWindowUpdate& operator=(const StWindowUpdate&) = delete;
  ~StWindowUpdate();

private:
  CWnd* mWindow;
};
