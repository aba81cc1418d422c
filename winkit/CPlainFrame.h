// A frame without a border or a sunken client edge, made through its run-time class.
#pragma once

#include "afx.h"

class CPlainFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CPlainFrame)

public:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
  DECLARE_MESSAGE_MAP()
};
