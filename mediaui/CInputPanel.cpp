/*
 * Shows one video input on two tab pages. SetVideoInput gives each page its part of the input,
 * OnInitDialog creates the pages, and later tab and size notices go to the same helpers that set
 * up the first view.
 */
#include "CInputPanel.h"

#include "CVideoInput.h"
#include "UTabPages.h"

BEGIN_MESSAGE_MAP(CInputPanel, CPanel)
ON_NOTIFY(TCN_SELCHANGE, kTabId, OnSelchangeTab)
ON_WM_SIZE()
END_MESSAGE_MAP()

CInputPanel::CInputPanel(CWnd* parent) : CPanel(kTemplate, parent) {}

void CInputPanel::SetVideoInput(CVideoInput* input)
{
  // The parts are reached only through a non-null input; otherwise both pages get null.
  mVideoPage.SetVideoInfo(input ? &input->GetVideoInfo() : nullptr);
  mAudioPage.SetAudioInfo(input ? &input->GetAudioInfo() : nullptr);
}

void CInputPanel::DisplayWindow()
{
  UTabPages::Display(mTab, mVideoPage, mAudioPage);
}

void CInputPanel::DoDataExchange(CDataExchange* dx)
{
  CPanel::DoDataExchange(dx);
  DDX_Control(dx, kTabId, mTab);
}

BOOL CInputPanel::OnInitDialog()
{
  CPanel::OnInitDialog();
  UTabPages::Create(mTab, "Video", mVideoPage, "Audio", mAudioPage);
  // The tab control sends no change notice for its initial tab, so the first page is shown here,
  // after both have been created.
  DisplayWindow();
  // A panel created at its template's size is not sized again.
  UTabPages::FillPanel(*this, mTab, mVideoPage, mAudioPage);
  return TRUE;
}

void CInputPanel::OnSelchangeTab(NMHDR*, LRESULT* result)
{
  DisplayWindow();
  *result = 0;
}

void CInputPanel::OnSize(UINT type, int width, int height)
{
  CPanel::OnSize(type, width, height);
  UTabPages::FillPanel(*this, mTab, mVideoPage, mAudioPage);
}
