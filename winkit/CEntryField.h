// An edit field that commits its text as one event: it broadcasts kEntryCommitted, with
// the field itself as first argument, when the user presses Enter in it or leaves it.
#pragma once

#include "CBroadcaster.h"
#include "afx.h"

class CEntryField : public CEdit, public CBroadcaster {
public:
  static const long kEntryCommitted = 2275643;

  CEntryField() = default;
  CEntryField(const CEntryField&) = delete;
  CEntryField& operator=(const CEntryField&) = delete;

  // A flat border becomes a sunken client edge.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  static void SinkBorder(CREATESTRUCT& cs);

protected:
  afx_msg void OnKillFocus(CWnd* newWindow);
  afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()
};
