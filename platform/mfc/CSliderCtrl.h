// Track bars. Setting the range or the position from code notifies no one.
#pragma once

#include "CWnd.h"

// Wraps the common controls' track bar by turning calls into TBM_ messages, so the position and
// the range live in the control and not in this object.
class CSliderCtrl : public CWnd {
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
  {
    return CWnd::Create(TRACKBAR_CLASS, nullptr, style, rect, parent, id);
  }
  int GetPos() const { return int(SendMessage(TBM_GETPOS)); }
  void SetPos(int position) { SendMessage(TBM_SETPOS, TRUE, LPARAM(position)); }
  int GetRangeMin() const { return int(SendMessage(TBM_GETRANGEMIN)); }
  int GetRangeMax() const { return int(SendMessage(TBM_GETRANGEMAX)); }
  void GetRange(int& minimum, int& maximum) const
  {
    minimum = GetRangeMin();
    maximum = GetRangeMax();
  }
  void SetRange(int minimum, int maximum, BOOL redraw = FALSE)
  {
    // Both limits travel as 16-bit words in one LPARAM, so a maximum of 70000 would arrive as
    // 4464.
    SendMessage(TBM_SETRANGE, WPARAM(redraw), MAKELPARAM(WORD(minimum), WORD(maximum)));
  }
};
