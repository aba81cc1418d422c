// Two pages on the two tabs of a tab control, as the converter panels hold them: the page
// of the selected tab shows and the other hides, and both fill the display area.
#pragma once

#include "CPanel.h"

class UTabPages {
public:
  // Adds the two tabs and creates both pages, hidden, inside the tab control.
  static void Create(CTabCtrl& tab, const char* firstText, CPanel& first, const char* secondText, CPanel& second);
  // Tab 1 shows the second page; any other tab the first.
  static void Display(CTabCtrl& tab, CWnd& first, CWnd& second);
  static void FitPages(CTabCtrl& tab, CPanel& first, CPanel& second);
  // The tab control takes the whole client area of its panel, its pages following;
  // nothing before the pages exist.
  static void FillPanel(CWnd& panel, CTabCtrl& tab, CPanel& first, CPanel& second);
};
