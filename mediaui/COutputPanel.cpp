/*
 * Shows one video type on a panel whose lower part changes with the splitter type. SetVideoType
 * hands the type's parts to the pages and the file type controller. After that, a splitter type
 * broadcast or a tab selection runs DisplayWindow, which chooses the visible page, so the pages
 * follow the type itself and not the combo box.
 */
#include "COutputPanel.h"

#include "CVideoType.h"
#include "UMonitorUtils.h"
#include "UTabPages.h"
#include "UWindowsUtils.h"

BEGIN_MESSAGE_MAP(COutputPanel, CPanel)
ON_CBN_SELCHANGE(kFileTypeId, OnFileType)
ON_NOTIFY(TCN_SELCHANGE, kTabId, OnSelchangeTab)
ON_WM_SIZE()
END_MESSAGE_MAP()

COutputPanel::COutputPanel(CWnd* parent)
  : CPanel(kTemplate, parent), mFileTypeController(false), mWindowsMediaPage(false, nullptr)
{
}

void COutputPanel::SetVideoType(CVideoType* type)
{
  if (type == mVideoType)
    return;
  // No other line here stores the new type, so this must come before DisplayWindow, which reads
  // mVideoType.
  UMonitorUtils::Bind(this, mVideoType, type);
  mFileTypeController.SetMediaInfo(type);
  // With a null type each page is given null too, so none keeps a part of the previous type.
  mVideoPage.SetVideoCodec(type ? &type->GetVideoCodec() : nullptr);
  mVideoPage.SetVideoOutput(type ? &type->GetVideoOutput() : nullptr);
  mAudioPage.SetAudioCodec(type ? &type->GetAudioCodec() : nullptr);
  mWindowsMediaPage.SetWmCodec(type ? &type->GetWmCodec() : nullptr);
  DisplayWindow();
}

void COutputPanel::DisplayWindow()
{
  if (!mVideoType)
    return;
  switch (mVideoType->GetSplitterType()) {
  case kSplitterAvi:
    UWindowsUtils::ShowWindow(&mWindowsMediaPage, false);
    UWindowsUtils::ShowWindow(&mTab, true);
    UTabPages::Display(mTab, mVideoPage, mAudioPage);
    break;
  case kSplitterWindowsMedia:
    UWindowsUtils::ShowWindow(&mTab, false);
    UWindowsUtils::ShowWindow(&mWindowsMediaPage, true);
    break;
  // Other splitter types leave the visible page as it was.
  default:
    break;
  }
}

bool COutputPanel::ListenToMessage(long message, const void* p, const void* q)
{
  if (message == 0)
    UMonitorUtils::Forget(p, mVideoType);
  return CListener::ListenToMessage(message, p, q);
}

bool COutputPanel::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  if (what == CMediaInfo::kSplitterTypeChanged) {
    DisplayWindow();
    return true;
  }
  return CListener::Respond(what, broadcaster, a, b);
}

void COutputPanel::DoDataExchange(CDataExchange* dx)
{
  CPanel::DoDataExchange(dx);
  DDX_Control(dx, kTabId, mTab);
  DDX_Control(dx, kFileTypeId, mFileType);
}

BOOL COutputPanel::OnInitDialog()
{
  // The base call runs DoDataExchange, which attaches mTab and mFileType before they are used
  // below.
  CPanel::OnInitDialog();
  mFileTypeController.SetControls(&mFileType);
  UTabPages::Create(mTab, "Video", mVideoPage, "Audio", mAudioPage);
  mWindowsMediaPage.CreateInWindow(this);
  // A panel created at its template's size is not sized again.
  FitPages();
  return TRUE;
}

void COutputPanel::OnFileType()
{
  mFileTypeController.EnterFileType();
}

void COutputPanel::OnSelchangeTab(NMHDR*, LRESULT* result)
{
  DisplayWindow();
  *result = 0;
}

void COutputPanel::OnSize(UINT type, int width, int height)
{
  CPanel::OnSize(type, width, height);
  FitPages();
}

void COutputPanel::FitPages()
{
  // A size message can arrive before the tab control is attached; OnInitDialog fits the pages
  // later.
  if (!mTab.m_hWnd)
    return;
  CRect client, area;
  GetClientRect(&client);
  UWindowsUtils::GetInParentRect(&mTab, &area);
  // Only the tab's top left corner is kept: with the tab at 10, 40 in a client area of 400 by 300,
  // the area becomes 10, 40, 400, 300.
  area.right = client.right;
  area.bottom = client.bottom;
  mTab.MoveWindow(&area, TRUE);
  mWindowsMediaPage.MoveWindow(&area, TRUE);
  UTabPages::FitPages(mTab, mVideoPage, mAudioPage);
}
