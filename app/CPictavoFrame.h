// The main window: menu, tool bar in a rebar, status bar, and the main panel as its pane.
// Commands go to the panel first; the caption names the program, its version and the
// open document.
#pragma once

#include "CListener.h"
#include "afx.h"

#include <string>

class CPictavoFrame : public CFrameWnd, public CListener {
  DECLARE_DYNAMIC(CPictavoFrame)

public:
  // Told by the panel's top panel that the document's file changed.
  static const long kDocumentFileChanged = 1222321;

  CPictavoFrame() = default;

  // "Quorvane Pictavo <major.minor.build>", and " - <file name>" while a document is named.
  static CString BuildCaption(const char* modulePath, const char* documentPath);

  // Hands the document path to the main panel.
  void LoadData(const char* path);
  const std::string& GetDocumentPath() const { return mDocumentPath; }

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  bool ListenToMessage(long message, const void* p, const void* q) override;

  CStatusBar m_wndStatusBar;
  CToolBar m_wndToolBar;
  CReBar m_wndReBar;

protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnSetFocus(CWnd* oldWindow);
  afx_msg void OnSize(UINT type, int width, int height);
  DECLARE_MESSAGE_MAP()

private:
  void UpdateCaption();

  // The main panel's place: a plain window at the frame's first pane until the panel
  // stands; it is offered every command first.
  CWnd m_wndPanel;
  std::string mDocumentPath;
};
