// The screen recorder's four pages in a tab control of a shown main window, each made in
// the tab control and bound to one recorder setting, as the recorder's window holds them.
#pragma once

#include "CScreenCaptureAudioPanel.h"
#include "CScreenCaptureFrontPanel.h"
#include "CScreenCaptureHotKeyPanel.h"
#include "CScreenCaptureVideoPanel.h"
#include "CScreenRecorderSetting.h"
#include "CatalogueEnvironment.h"
#include "ControlHost.h"

#include <gtest/gtest.h>

#include <vector>

class ScreenCapturePagesTest : public ::testing::Test {
protected:
  // The template size of every page, in dialog units.
  static const short kPageWidth = 261;
  static const short kPageHeight = 111;

  void SetUp() override;
  void TearDown() override;

  // Creates the pages in the tab control and binds them; none is shown yet.
  void OpenPages();
  // Shows the one page, as the owner does when its tab is chosen.
  void ShowPage(CScreenCapturePage& page);
  std::vector<CScreenCapturePage*> Pages() { return {&mFront, &mVideo, &mAudio, &mHotKeys}; }

  static CWnd& Item(CWnd& page, int id) { return *page.GetDlgItem(id); }
  static CButton& Button(CWnd& page, int id) { return static_cast<CButton&>(Item(page, id)); }
  static CComboBox& Combo(CWnd& page, int id) { return static_cast<CComboBox&>(Item(page, id)); }
  // Where the window lies in its parent's client area.
  static CRect InParent(CWnd& window);
  // A rectangle of dialog units in pixels, as the dialog manager maps it.
  static CRect Pixels(short x, short y, short cx, short cy);

  CControlHost mHost;
  CTabCtrl mTab;
  CScreenRecorderSetting mSetting;
  CScreenCaptureFrontPanel mFront;
  CScreenCaptureVideoPanel mVideo;
  CScreenCaptureAudioPanel mAudio;
  CScreenCaptureHotKeyPanel mHotKeys;
};
