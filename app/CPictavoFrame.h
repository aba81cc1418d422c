// The main window: menu, tool bar in a rebar, status bar, and the main panel as its pane.
// Commands go to the panel first; the caption names the program, its version and the
// open document.
#pragma once

#include "CListener.h"
#include "CPictavoPanel.h"
#include "afx.h"

class CPictavoFrame : public CFrameWnd, public CListener {
  DECLARE_DYNAMIC(CPictavoFrame)

public:
  // Told by the panel's top panel that the document's file changed.
  static const long kDocumentFileChanged = 1222321;

  CPictavoFrame() = default;

  // "Quorvane Pictavo <major.minor.build>", and " - <file name>" while a document is named.
  static CString BuildCaption(const char* modulePath, const char* documentPath);

  // Hands the document path to the main panel. A document that cannot be read is named in
  // a message, and the program goes on with an empty show and no document path.
  void LoadData(const char* path);
  CString GetDocumentPath() { return mPanel.GetFilePath(); }
  CPictavoPanel& GetPanel() { return mPanel; }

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

  // The frame's only pane; it is offered every command first.
  CPictavoPanel mPanel;
};
