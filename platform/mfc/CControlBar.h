// Control bars: windows that a frame docks along its sides or floats in a small frame of
// their own. A bar sits in a dock bar (one per side of the frame, or the floating frame's);
// its dock context leads the drags that move it between them.
#pragma once

#include "CWnd.h"
#include "afxres.h"

#include <vector>

// Bar styles
#define CBRS_FLOATING 0x00000001L
#define CBRS_SIZE_FIXED 0x00000002L
#define CBRS_SIZE_DYNAMIC 0x00000004L
#define CBRS_HIDE_INPLACE 0x00000008L
#define CBRS_TOOLTIPS 0x00000010L
#define CBRS_FLYBY 0x00000020L
#define CBRS_FLOAT_MULTI 0x00000040L
#define CBRS_BORDER_3D 0x00000080L
#define CBRS_BORDER_LEFT 0x00000100L
#define CBRS_BORDER_TOP 0x00000200L
#define CBRS_BORDER_RIGHT 0x00000400L
#define CBRS_BORDER_BOTTOM 0x00000800L
#define CBRS_BORDER_ANY 0x00000F00L
#define CBRS_ALIGN_LEFT 0x00001000L
#define CBRS_ALIGN_TOP 0x00002000L
#define CBRS_ALIGN_RIGHT 0x00004000L
#define CBRS_ALIGN_BOTTOM 0x00008000L
#define CBRS_ALIGN_ANY 0x0000F000L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ALL 0x0040FFFFL
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)

// Layout modes of CalcDynamicLayout
#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40

// The dock bars' ids
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_REBAR 0xE804

class CDockBar;
class CDockContext;
class CFrameWnd;

class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)

public:
  CControlBar() = default;
  ~CControlBar() override;

  // The bar's size when docked (stretch: as long as the side allows) or floating.
  virtual CSize CalcFixedLayout(BOOL stretch, BOOL horz);
  virtual CSize CalcDynamicLayout(int length, DWORD mode);
  virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) = 0;

  // The sides the bar may dock to (CBRS_ALIGN_*); the bar gets its dock context.
  void EnableDocking(DWORD dockStyle);
  BOOL IsFloating() const;
  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD style) { m_dwStyle = style; }
  CFrameWnd* GetDockingFrame() const;
  // Fills the bar's frame (what lies outside its client area) with the button face.
  void EraseNonClient();

  // Asks the frame's command handlers about the bar's items now; the bar does so by itself
  // every little while, as the program idles.
  void UpdateCmdUI();

  DWORD m_dwStyle = 0;
  DWORD m_dwDockStyle = 0;
  CFrameWnd* m_pDockSite = nullptr;
  CDockBar* m_pDockBar = nullptr;
  CDockContext* m_pDockContext = nullptr;

protected:
  // The bar styles (CBRS_*) of the style go to the bar, the rest to its window.
  BOOL CreateBar(CWnd* parent, DWORD style, UINT id);
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()
};

// One side of a frame, or the inside of a floating frame: its bars one after another.
class CDockBar : public CControlBar {
  DECLARE_DYNAMIC(CDockBar)

public:
  explicit CDockBar(BOOL floating = FALSE) : m_bFloating(floating) {}
  // Its bars no longer sit anywhere.
  ~CDockBar() override;

  BOOL Create(CWnd* parent, DWORD style, UINT id);
  // Across the side: the sum of the visible bars' depths; along it, the frame's.
  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

  // Takes the bar in, at the end, as a child of this window.
  void DockControlBar(CControlBar* bar);
  void RemoveControlBar(CControlBar* bar);
  int GetDockedVisibleCount() const;
  BOOL IsHorizontal() const;
  // Lays the bars out over the client area.
  void LayOutBars();

  BOOL m_bFloating;
  std::vector<CControlBar*> m_arrBars;

private:
  CSize BarSize(CControlBar* bar) const;
};
