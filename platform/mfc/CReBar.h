// A strip of bands across the top of a frame; each band holds one control bar behind a
// gripper.
#pragma once

#include "CControlBar.h"

#include <vector>

#define RBS_BANDBORDERS 0x0400
#define RBBS_BREAK 0x0001
#define RBBS_FIXEDSIZE 0x0002
#define RBBS_CHILDEDGE 0x0004
#define RBBS_HIDDEN 0x0008
#define RBBS_FIXEDBMP 0x0020
#define RBBS_GRIPPERALWAYS 0x0080

class CReBar : public CControlBar {
  DECLARE_DYNAMIC(CReBar)

public:
  CReBar() = default;

  BOOL Create(CWnd* parent, DWORD ctrlStyle = RBS_BANDBORDERS,
              DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
              UINT id = AFX_IDW_REBAR);
  // The bar becomes the band's child window, laid out after its gripper.
  BOOL AddBar(CWnd* bar, LPCSTR text = nullptr, class CBitmap* background = nullptr,
              DWORD bandStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
  int GetBandCount() const { return int(mBands.size()); }
  DWORD GetBandStyle(int index) const;
  // The band's window, the bar it holds.
  CWnd* GetBandChild(int index) const;

  // The bands one under another; a band whose bar is hidden takes no room.
  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

protected:
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int width, int height);
  DECLARE_MESSAGE_MAP()

private:
  struct Band {
    CWnd* child;
    DWORD style;
  };
  CSize BandSize(const Band& band) const;
  void LayOutBands();

  DWORD mCtrlStyle = RBS_BANDBORDERS;
  std::vector<Band> mBands;
};
