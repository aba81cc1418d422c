// The IPv4 address control: four fields, first byte most significant.
#pragma once

#include "CWnd.h"

class CIPAddressCtrl : public CWnd {
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
  {
    return CWnd::Create(WC_IPADDRESS, nullptr, style, rect, parent, id);
  }
  void SetAddress(DWORD address) { SendMessage(IPM_SETADDRESS, 0, LPARAM(address)); }
  // The number of fields that are not blank.
  int GetAddress(DWORD& address) const { return int(SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address))); }
  void ClearAddress() { SendMessage(IPM_CLEARADDRESS); }
  BOOL IsBlank() const { return BOOL(SendMessage(IPM_ISBLANK)); }
};
