/*
 * Shows an input page and an output page behind one tab control. The records go straight to the
 * two pages, while UTabPages creates them, switches between them and fits them to the panel.
 */
#include "CVideoConvertPanel.h"

#include "UTabPages.h"

BEGIN_MESSAGE_MAP(CVideoConvertPanel, CPanel)
ON_NOTIFY(TCN_SELCHANGE, kTabId, OnSelchangeTab)
ON_WM_SIZE()
END_MESSAGE_MAP()

CVideoConvertPanel::CVideoConvertPanel(CWnd* parent) : CPanel(kTemplate, parent) {}

void CVideoConvertPanel::SetVideoInput(CVideoInput* input)
{
  mInputPanel.SetVideoInput(input);
}

void CVideoConvertPanel::SetVideoType(CVideoType* type)
{
  mOutputPanel.SetVideoType(type);
}

void CVideoConvertPanel::DisplayWindow()
{
  UTabPages::Display(mTab, mInputPanel, mOutputPanel);
}

void CVideoConvertPanel::DoDataExchange(CDataExchange* dx)
{
  CPanel::DoDataExchange(dx);
  DDX_Control(dx, kTabId, mTab);
}

BOOL CVideoConvertPanel::OnInitDialog()
{
  CPanel::OnInitDialog();
  // Needs mTab attached, which the base OnInitDialog does through DoDataExchange.
  UTabPages::Create(mTab, "Input", mInputPanel, "Output", mOutputPanel);
  DisplayWindow();
  // A panel created at its template's size is not sized again.
  UTabPages::FillPanel(*this, mTab, mInputPanel, mOutputPanel);
  return TRUE;
}

void CVideoConvertPanel::OnSelchangeTab(NMHDR*, LRESULT* result)
{
  // TCN_SELCHANGE is sent after the selection has moved, so the tab control already reports the
  // new tab.
  DisplayWindow();
  *result = 0;
}

void CVideoConvertPanel::OnSize(UINT type, int width, int height)
{
  CPanel::OnSize(type, width, height);
  UTabPages::FillPanel(*this, mTab, mInputPanel, mOutputPanel);
}
