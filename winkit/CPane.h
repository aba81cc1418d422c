// A plain child window that keeps its children's areas out of its own painting.
#pragma once

#include "afx.h"

class CPane : public CWnd {
public:
  CPane() = default;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
  DECLARE_MESSAGE_MAP()
};
