// A combo box that commits its text as one event: it broadcasts
// CEntryField::kEntryCommitted, with the combo box itself as first argument, when the user
// presses Enter in it or leaves it.
#pragma once

#include "CBroadcaster.h"
#include "afx.h"

class CEntryCombo : public CComboBox, public CBroadcaster {
public:
  CEntryCombo() = default;
  CEntryCombo(const CEntryCombo&) = delete;
  CEntryCombo& operator=(const CEntryCombo&) = delete;

protected:
  afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
  afx_msg void OnKillFocus(CWnd* newWindow);
  afx_msg void OnKillfocus();
  DECLARE_MESSAGE_MAP()
};
