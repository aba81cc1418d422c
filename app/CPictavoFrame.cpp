/*
 * The frame puts the panel into the window and keeps the caption in step with it. OnCreate makes
 * the panel and the bars and registers the frame as the panel's listener; from then on a
 * file-changed message makes the caption again from the panel's current path. Focus given to the
 * frame is passed on to the panel.
 */
#include "CPictavoFrame.h"

#include "CVersion.h"
#include "UFileUtils.h"
#include "resource.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CPictavoFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CPictavoFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_SETFOCUS()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

}  // namespace

CString CPictavoFrame::BuildCaption(const char* modulePath, const char* documentPath)
{
  CString caption("Quorvane Pictavo ");
  if (const char* text = CVersion(modulePath).GetSimpleVersionText())
    caption += text;
  if (documentPath && *documentPath)
    caption += (" - " + UFileUtils::GetFileNameOnly(documentPath)).c_str();
  return caption;
}

void CPictavoFrame::LoadData(const char* path)
{
  // The panel is called for a null or empty path too, with an empty string. Its failure is then
  // nothing to report: only a path that was really given leads to the message.
  if (mPanel.LoadData(path ? path : "") || !path || !*path)
    return;
  CString text;
  text.Format("The file %s could not be opened.", path);
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

void CPictavoFrame::UpdateCaption()
{
  char modulePath[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, modulePath, MAX_PATH);
  SetWindowText(BuildCaption(modulePath, mPanel.GetFilePath()));
}

BOOL CPictavoFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
  if (mPanel.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CPictavoFrame::PreCreateWindow(CREATESTRUCT& cs)
{
  if (!CFrameWnd::PreCreateWindow(cs))
    return FALSE;
  cs.dwExStyle &= ~DWORD(WS_EX_CLIENTEDGE);
  // Style 0 means no redraw styles and no background brush; the panel and the bars cover the
  // client area.
  cs.lpszClass = AfxRegisterWndClass(0);
  return TRUE;
}

bool CPictavoFrame::ListenToMessage(long message, const void* p, const void* q)
{
  if (message != kDocumentFileChanged)
    return CListener::ListenToMessage(message, p, q);
  UpdateCaption();
  return true;
}

int CPictavoFrame::OnCreate(LPCREATESTRUCT createStruct)
{
  if (CFrameWnd::OnCreate(createStruct) == -1)
    return -1;
  if (!mPanel.CreateInWindow(this))
    return -1;
  // The frame's layout gives the child with this id the space that the bars leave; under another
  // id the panel would not follow the window's size.
  mPanel.SetDlgCtrlID(AFX_IDW_PANE_FIRST);
  mPanel.ShowWindow(SW_SHOW);
  mPanel.AddListener(this);
  if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, 0x50002000, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
      !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
    return -1;
  if (!m_wndReBar.Create(this, RBS_BANDBORDERS, 0x56002800, AFX_IDW_REBAR) ||
      !m_wndReBar.AddBar(&m_wndToolBar, nullptr, nullptr, RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP))
    return -1;
  if (!m_wndStatusBar.Create(this, 0x50008200, AFX_IDW_STATUS_BAR) ||
      !m_wndStatusBar.SetIndicators(kIndicators, int(std::size(kIndicators))))
    return -1;
  m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
  SetMessageText(AFX_IDS_IDLEMESSAGE);
  // No file-changed message need have come yet, so the first caption is set here.
  UpdateCaption();
  return 0;
}

void CPictavoFrame::OnSetFocus(CWnd*)
{
  mPanel.SetFocus();
}

void CPictavoFrame::OnSize(UINT type, int width, int height)
{
  CFrameWnd::OnSize(type, width, height);
}
