/*
 * Shows a still picture of the screen and lets the mouse pick a rectangle on it. OnInitDialog
 * takes the picture and starts the tracker, and the mouse handlers feed it screen coordinates. The
 * button release stores the result and ends the dialog.
 */
#include "CDesktopDialog.h"

BEGIN_MESSAGE_MAP(CDesktopDialog, CDialog)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDesktopDialog::CDesktopDialog(CWnd* parent) : CDialog(kTemplateId, parent) {}

void CDesktopDialog::DoDataExchange(CDataExchange*) {}

BOOL CDesktopDialog::OnInitDialog()
{
  CDialog::OnInitDialog();
  mSnapshot.SetCapture(kCaptureScreen);
  mSnapshot.SetWantCursor(false);
  // Captured before the dialog is shown, so the picture does not contain the dialog itself.
  mSnapshot.Capture();
  int width = GetSystemMetrics(SM_CXSCREEN);
  int height = GetSystemMetrics(SM_CYSCREEN);
  // Preset to the whole screen, which stays the result when Release returns false.
  mWidth = static_cast<unsigned short>(width);
  mHeight = static_cast<unsigned short>(height);
  MoveWindow(0, 0, width, height, FALSE);
  StartTracking();
  mCursor = std::make_unique<StSelectCursor>();
  return TRUE;
}

void CDesktopDialog::StartTracking()
{
  mTracker.StartTracking(GetSafeHwnd());
}

void CDesktopDialog::Reset()
{
  mTracker.Reset();
}

void CDesktopDialog::OnLButtonDown(UINT flags, CPoint point)
{
  CPoint screenPoint = point;
  ClientToScreen(&screenPoint);
  mTracker.Press(GetSafeHwnd(), screenPoint);
  CDialog::OnLButtonDown(flags, point);
}

void CDesktopDialog::OnMouseMove(UINT, CPoint point)
{
  ClientToScreen(&point);
  mTracker.Move(point);
}

void CDesktopDialog::OnLButtonUp(UINT flags, CPoint point)
{
  CDialog::OnLButtonUp(flags, point);
  ClientToScreen(&point);
  RECT picked;
  if (mTracker.Release(point, picked)) {
    // Edges 100, 50, 300, 200 give X 100, Y 50, width 200 and height 150.
    mX = static_cast<unsigned short>(picked.left);
    mY = static_cast<unsigned short>(picked.top);
    mWidth = static_cast<unsigned short>(picked.right - picked.left);
    mHeight = static_cast<unsigned short>(picked.bottom - picked.top);
  }
  mCursor.reset();
  EndDialog(IDOK);
}

void CDesktopDialog::OnPaint()
{
  // Constructed before the early return, since its BeginPaint validates the window; otherwise
  // WM_PAINT would keep coming.
  CPaintDC dc(this);
  HBITMAP snapshot = mSnapshot.GetBitmap();
  if (!snapshot)
    return;
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  HGDIOBJ previous = ::SelectObject(memory.GetSafeHdc(), snapshot);
  dc.BitBlt(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), &memory, 0, 0, SRCCOPY);
  ::SelectObject(memory.GetSafeHdc(), previous);
}

BOOL CDesktopDialog::OnEraseBkgnd(CDC*)
{
  // OnPaint copies the snapshot over the whole window, so an erase would only add flicker.
  return TRUE;
}
