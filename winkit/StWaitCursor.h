// Scope guards that show a system cursor and put back the one from before when they go.
#pragma once

#include "afx.h"

class StWaitCursor {
public:
  StWaitCursor();
  StWaitCursor(const StWaitCursor&) = delete;
  StWaitCursor& operator=(const StWaitCursor&) = delete;
  ~StWaitCursor();

private:
  HCURSOR mPrevious;
};

// The four-headed move cursor, while the user picks a screen rectangle.
class StSelectCursor {
public:
  StSelectCursor();
  StSelectCursor(const StSelectCursor&) = delete;
  StSelectCursor& operator=(const StSelectCursor&) = delete;
  ~StSelectCursor();

private:
  HCURSOR mPrevious;
};
