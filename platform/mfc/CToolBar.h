// A row of picture buttons, one per command, drawn from one bitmap strip. Its buttons follow
// the frame's command handlers: a command nobody takes is shown disabled.
#pragma once

#include "CControlBar.h"
#include "CGdiObject.h"

#include <vector>

#define RT_TOOLBAR MAKEINTRESOURCE(241)

#define TBSTYLE_FLAT 0x0800
#define TBSTYLE_TRANSPARENT 0x8000

// A tool bar resource: WORDs in a row, version (1), button width, button height, item count,
// then the items' command ids (ID_SEPARATOR for a gap). The bitmap of the same id holds the
// pictures of the buttons side by side, in the order of the commands.
struct CToolBarData {
  WORD wVersion;
  WORD wWidth;
  WORD wHeight;
  WORD wItemCount;
};

class CToolBar : public CControlBar {
  DECLARE_DYNAMIC(CToolBar)

public:
  CToolBar() = default;

  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
  BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                CRect borders = CRect(0, 0, 0, 0), UINT id = AFX_IDW_TOOLBAR);
  BOOL LoadToolBar(UINT resourceId);

  int GetCount() const { return int(mButtons.size()); }
  UINT GetItemID(int index) const;
  void GetItemRect(int index, LPRECT rect) const;
  // The index of the button under the point (client coordinates), or -1.
  int HitTest(CPoint point) const;
  BOOL IsButtonEnabled(int index) const;
  BOOL IsButtonChecked(int index) const;

  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

protected:
  afx_msg void OnPaint();
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  struct Button {
    UINT id;
    int image;
    bool enabled;
    bool checked;
  };
  friend class CToolCmdUI;
  void SetHot(int index);
  void DrawButton(CDC& dc, CDC& strip, int index) const;

  DWORD mCtrlStyle = TBSTYLE_FLAT;
  CSize mButtonSize{16, 15};
  CBitmap mStrip;
  std::vector<Button> mButtons;
  int mHot = -1;
  int mPressed = -1;
};
