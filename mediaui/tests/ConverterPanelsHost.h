// The converter panels as a program holds them: created inside a shown top-level window
// that is the program's main window, with ways to find their pages and to choose a tab as
// the user does.
#pragma once

#include "CPanel.h"
#include "afx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ConverterPanelsHost : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Created inside the host and shown.
  void Open(CPanel& panel);

  CWnd mHost;
};

CWnd& Item(CWnd& parent, int id);
CComboBox& Combo(CWnd& parent, int id);
CTabCtrl& Tabs(CWnd& parent, int id);
// The nearest window inside `window` of which a control with this id is a child: a page,
// a panel, or `window` itself.
CWnd* PageHolding(CWnd& window, int id);

// Where the window lies in the client area of another.
CRect RectIn(CWnd& window, CWnd& in);
CRect ClientOf(CWnd& window);
// The tab control's client area less its tab row and frame.
CRect DisplayArea(CTabCtrl& tabs);
// A template's rectangle in pixels, as the dialog manager maps it.
CRect Pixels(short x, short y, short cx, short cy);

std::vector<std::string> TabTexts(CTabCtrl& tabs);
// A click on the tab, as the pointer's press and release on it.
void UserClickTab(CTabCtrl& tabs, int index);
// The tab's rectangle in the tab control's client coordinates.
CRect TabRect(CTabCtrl& tabs, int index);
