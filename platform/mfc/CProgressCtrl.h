// Progress bars. Setting the position from code notifies no one.
#pragma once

#include "CWnd.h"

// Turns range and position calls into progress bar messages; the control itself holds the values.
class CProgressCtrl : public CWnd {
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
  {
    return CWnd::Create(PROGRESS_CLASS, nullptr, style, rect, parent, id);
  }
  // Both limits share one pair of 16-bit halves: 0 and 100 travel as 0x00640000. Wider limits need
  // SetRange32.
  void SetRange(short lower, short upper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(WORD(lower), WORD(upper))); }
  void SetRange32(int lower, int upper) { SendMessage(PBM_SETRANGE32, WPARAM(lower), LPARAM(upper)); }
  void GetRange(int& lower, int& upper) const
  {
    PBRANGE range{0, 0};
    SendMessage(PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
    lower = range.iLow;
    upper = range.iHigh;
  }
  // Answers the position before the change.
  int SetPos(int position) { return int(SendMessage(PBM_SETPOS, WPARAM(position))); }
  int GetPos() const { return int(SendMessage(PBM_GETPOS)); }
  // Also answers the earlier position, not the new one.
  int OffsetPos(int delta) { return int(SendMessage(PBM_DELTAPOS, WPARAM(delta))); }
};
