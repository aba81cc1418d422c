// A top-level frame with a menu. Its menus ask the command handlers which items are enabled
// before they open; a command no handler takes is disabled.
#pragma once

#include "CControlBar.h"
#include "CWnd.h"

#include <memory>
#include <vector>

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
  // Title (the string's text up to its first '\n'), menu, accelerators and icon from
  // resources of that id.
  virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                         void* context = nullptr);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Once; FALSE when the frame has a table already or the chain has none of that name.
  BOOL LoadAccelTable(LPCSTR resourceName);
  // Keys pressed in the frame or any of its children go through its accelerator table.
  BOOL PreTranslateMessage(MSG* message) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The frame goes with its window, once every handler of the frame on the stack has returned.
  void PostNcDestroy() override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // Lays the pane (the child AFX_IDW_PANE_FIRST) over the client area.
  virtual void RecalcLayout(BOOL notify = TRUE);
  void ActivateFrame(int command = -1);

  // Docking: a dock bar along each side the style names (CBRS_ALIGN_*), between the frame's
  // edges and its pane.
  void EnableDocking(DWORD dockStyle);
  // Into that dock bar, or the first side both the bar and the frame allow.
  void DockControlBar(CControlBar* bar, UINT dockBarId = 0, LPCRECT rect = nullptr);
  // Into a floating frame whose top-left corner is at the point on the screen.
  void FloatControlBar(CControlBar* bar, CPoint point, DWORD style = CBRS_ALIGN_TOP);
  void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
  // The dock bars, and the frame's own bars and the bars in them, by their ids.
  CControlBar* GetControlBar(UINT id);

  // Into the message pane of the status bar (AFX_IDW_STATUS_BAR); by id, the string's text
  // up to its '\n'.
  void SetMessageText(LPCSTR text);
  void SetMessageText(UINT id);
  CWnd* GetMessageBar();
  // Asks the command handlers about the items of every bar of the frame.
  void UpdateControlBars();

  BOOL m_bInRecalcLayout = FALSE;

  BOOL m_bAutoMenuEnable = TRUE;
  UINT m_nIDHelp = 0;
  HACCEL m_hAccelTable = nullptr;

protected:
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg void OnClose();
  afx_msg void OnInitMenuPopup(CMenu* popup, UINT index, BOOL systemMenu);
  // The view commands of the bars: show or hide the bar of the command's id.
  afx_msg BOOL OnBarCheck(UINT id);
  afx_msg void OnUpdateControlBarMenu(CCmdUI* state);
  afx_msg void OnUpdateKeyIndicator(CCmdUI* state);
  DECLARE_MESSAGE_MAP()

private:
  // The control bars that are the frame's own children, dock bars aside.
  std::vector<CControlBar*> ChildBars() const;

  HMENU mMenu = nullptr;
  std::unique_ptr<CDockBar> mDockBars[4];
  int mHandling = 0;
  bool mWindowGone = false;
};
