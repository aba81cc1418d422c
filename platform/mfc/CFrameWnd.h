// A top-level frame with a menu. Its menus ask the command handlers which items are enabled
// before they open; a command no handler takes is disabled.
#pragma once

#include "CWnd.h"

#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define AFX_IDW_PANE_FIRST 0xE900

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

public:
  CFrameWnd() = default;
  static const CRect rectDefault;

  virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style = WS_OVERLAPPEDWINDOW,
                      const RECT& rect = rectDefault, CWnd* parent = nullptr, LPCSTR menuName = nullptr,
                      DWORD exStyle = 0, void* context = nullptr);
  // Title (the string's text up to its first '\n'), menu and icon from resources of that id.
  virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                         void* context = nullptr);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void PostNcDestroy() override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // Lays the pane (the child AFX_IDW_PANE_FIRST) over the client area.
  virtual void RecalcLayout(BOOL notify = TRUE);
  void ActivateFrame(int command = -1);

  BOOL m_bAutoMenuEnable = TRUE;
  UINT m_nIDHelp = 0;

protected:
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg void OnClose();
  afx_msg void OnInitMenuPopup(CMenu* popup, UINT index, BOOL systemMenu);
  DECLARE_MESSAGE_MAP()

private:
  HMENU mMenu = nullptr;
};
