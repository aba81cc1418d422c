// The line of panes along the bottom of a frame: the message pane first, then indicators
// whose texts show while their commands are enabled (the keyboard's lock states).
#pragma once

#include "CControlBar.h"

#include <vector>

#define ID_INDICATOR_EXT 0xE700
#define ID_INDICATOR_CAPS 0xE701
#define ID_INDICATOR_NUM 0xE702
#define ID_INDICATOR_SCRL 0xE703
#define ID_INDICATOR_OVR 0xE704
#define ID_INDICATOR_REC 0xE705

#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT 0x0200
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

class CStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CStatusBar)

public:
  CStatusBar() = default;

  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
  // One pane per id; an indicator's text is the string of its id, the separator's is empty
  // and it takes the room the others leave.
  BOOL SetIndicators(const UINT* ids, int count);

  int GetCount() const { return int(mPanes.size()); }
  UINT GetItemID(int index) const;
  void GetItemRect(int index, LPRECT rect) const;
  BOOL SetPaneText(int index, LPCSTR text, BOOL update = TRUE);
  CString GetPaneText(int index) const;
  UINT GetPaneStyle(int index) const;
  void SetPaneStyle(int index, UINT style);

  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

protected:
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int width, int height);
  DECLARE_MESSAGE_MAP()

private:
  struct Pane {
    UINT id;
    UINT style;
    CString text;
    int width;
  };
  friend class CStatusCmdUI;

  std::vector<Pane> mPanes;
};
