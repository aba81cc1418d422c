/*
 * Polls an action from a timer rather than being told of its progress. Start creates the box if
 * needed, shows it and starts the ticks, which come back through ListenToMessage to
 * UpdateProgress. Cancelling, closing and destroying the box each stop the timer first. After a
 * cancel the window stays until End destroys it.
 */
#include "CProgressDialog.h"

#include <cstring>

namespace {

int Percent(double fraction)
{
  // The conversion cuts off decimals, so the half makes it round: 0.296 becomes 29.6, then 30.1,
  // and gives 30.
  return int(fraction * 100 + 0.5);
}

// The text is set only when it changed, so the box does not flicker at ten polls a second.
void ShowText(CStatic& control, const char* text)
{
  CString shown;
  control.GetWindowText(shown);
  if (std::strcmp(shown, text ? text : "") != 0)
    control.SetWindowText(text ? text : "");
}

}  // namespace

BEGIN_MESSAGE_MAP(CProgressDialog, CDialog)
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CProgressDialog::CProgressDialog(CWnd* parent) : CDialog(kTemplateId, parent)
{
  mTimer.AddListener(this);
}

void CProgressDialog::DoDataExchange(CDataExchange* dx)
{
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kDetailBar, mDetailBar);
  DDX_Control(dx, kDetailText, mDetailText);
  DDX_Control(dx, kProgressBar, mProgressBar);
  DDX_Control(dx, kProgressText, mProgressText);
}

BOOL CProgressDialog::OnInitDialog()
{
  CDialog::OnInitDialog();
  mProgressText.SetWindowText("");
  mProgressBar.SetRange(0, 100);
  mDetailText.SetWindowText("");
  mDetailText.ShowWindow(SW_HIDE);
  mDetailBar.SetRange(0, 100);
  mDetailBar.ShowWindow(SW_HIDE);
  return TRUE;
}

void CProgressDialog::Start()
{
  // A box that already has a window is reused; if creation fails, the timer is not started.
  if (!m_hWnd && !Create(kTemplateId, m_pParentWnd))
    return;
  ShowWindow(SW_SHOW);
  mTimer.Activate(100);
}

void CProgressDialog::End()
{
  mTimer.Deactivate();
  if (!m_hWnd)
    return;
  // EndDialog does not destroy a modeless box, so DestroyWindow has to follow.
  EndDialog(IDCANCEL);
  DestroyWindow();
}

void CProgressDialog::UpdateProgress()
{
  if (!mAction || !m_hWnd)
    return;
  ShowText(mProgressText, mAction->GetText());
  mProgressBar.SetPos(Percent(mAction->GetProgress()));
  double fraction = 0;
  // A null detail means there is no second line; it is then hidden and reset, so old values do not
  // show when it returns.
  if (const char* detail = mAction->GetDetail(fraction)) {
    ShowText(mDetailText, detail);
    mDetailText.ShowWindow(SW_SHOW);
    mDetailBar.SetPos(Percent(fraction));
    mDetailBar.ShowWindow(SW_SHOW);
  } else {
    mDetailText.ShowWindow(SW_HIDE);
    mDetailText.SetWindowText("");
    mDetailBar.SetPos(0);
    mDetailBar.ShowWindow(SW_HIDE);
  }
}

bool CProgressDialog::ListenToMessage(long message, const void* p, const void* q)
{
  if (message == CTimer::kTimerTick) {
    UpdateProgress();
    return true;
  }
  return CListener::ListenToMessage(message, p, q);
}

void CProgressDialog::OnCancel()
{
  // The base class is not called, because it would end the dialog here.
  mTimer.Deactivate();
  Broadcast(kProgressCancelled, this, nullptr);
}

void CProgressDialog::OnClose()
{
  mTimer.Deactivate();
  CDialog::OnClose();
}

void CProgressDialog::OnDestroy()
{
  mTimer.Deactivate();
  CDialog::OnDestroy();
}
