// A label and a duration combo box on their own template; it binds nothing.
#pragma once

#include "CPanel.h"

class CSlideShowPanel : public CPanel {
public:
  enum { kTemplate = 11033 };

  explicit CSlideShowPanel(CWnd* parent = nullptr);
};
