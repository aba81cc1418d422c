/*
 * Shows a bitmap in a borderless popup that closes on a timer or a click. Splash loads the bitmap
 * and creates the window; OnCreate then sizes and centres it, and OnPaint copies the picture. Both
 * ways out meet in Close, which destroys the window and with it the object.
 */
#include "CSplashWindow.h"

IMPLEMENT_DYNCREATE(CSplashWindow, CFrameWnd)

BEGIN_MESSAGE_MAP(CSplashWindow, CFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_LBUTTONUP()
ON_WM_TIMER()
END_MESSAGE_MAP()

void CSplashWindow::SplashWindow(unsigned int bitmapId, long seconds)
{
  auto* splash = static_cast<CSplashWindow*>(RUNTIME_CLASS(CSplashWindow)->CreateObject());
  // The pointer is not kept, because the window deletes itself.
  splash->Splash(bitmapId, seconds);
}

void CSplashWindow::DefaultSplash()
{
  SplashWindow(kDefaultBitmap, 3);
}

bool CSplashWindow::Splash(unsigned int bitmapId, long seconds)
{
  // Must precede CreateEx, which runs OnCreate before it returns, and OnCreate takes the window's
  // size from the bitmap.
  mBitmap.LoadBitmap(bitmapId);
  if (!CreateEx(WS_EX_TOPMOST, nullptr, "Splash", WS_POPUP | WS_VISIBLE, 0, 0, 40, 23, nullptr, nullptr))
    return false;
  UpdateWindow();
  mTimer = SetTimer(kTimerId, UINT(seconds * 1000));
  return true;
}

BOOL CSplashWindow::PreCreateWindow(CREATESTRUCT& cs)
{
  if (!CFrameWnd::PreCreateWindow(cs))
    return FALSE;
  // Cleared after the base call so that a border style added there goes as well.
  cs.style &= ~LONG(WS_BORDER);
  cs.dwExStyle &= ~DWORD(WS_EX_CLIENTEDGE);
  return TRUE;
}

int CSplashWindow::OnCreate(LPCREATESTRUCT create)
{
  if (CFrameWnd::OnCreate(create) == -1)
    return -1;
  BITMAP bitmap{};
  if (mBitmap.m_hObject && mBitmap.GetBitmap(&bitmap)) {
    CRect desktop;
    ::GetClientRect(::GetDesktopWindow(), &desktop);
    // On a desktop 1920 wide, a bitmap 400 wide gets its left edge at 760.
    MoveWindow((desktop.Width() - bitmap.bmWidth) / 2, (desktop.Height() - bitmap.bmHeight) / 2, bitmap.bmWidth,
               bitmap.bmHeight, FALSE);
  }
  return 0;
}

void CSplashWindow::OnDestroy()
{
  // Zeroing mTimer in the same step keeps the timer from being killed twice when Close has already
  // done it.
  if (mTimer)
    KillTimer(std::exchange(mTimer, 0));
  CFrameWnd::OnDestroy();
}

void CSplashWindow::OnPaint()
{
  CPaintDC dc(this);
  BITMAP bitmap{};
  if (!mBitmap.m_hObject || !mBitmap.GetBitmap(&bitmap))
    return;
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  CBitmap* old = memory.SelectObject(&mBitmap);
  dc.BitBlt(0, 0, bitmap.bmWidth, bitmap.bmHeight, &memory, 0, 0, SRCCOPY);
  // The old bitmap goes back so that mBitmap is no longer selected when the memory DC is
  // destroyed.
  memory.SelectObject(old);
}

void CSplashWindow::Close()
{
  if (mTimer)
    KillTimer(std::exchange(mTimer, 0));
  // The object is deleted during this call, so no member may be touched after it.
  DestroyWindow();
}

void CSplashWindow::OnLButtonUp(UINT, CPoint)
{
  Close();
}

void CSplashWindow::OnTimer(UINT_PTR id)
{
  if (id == kTimerId)
    Close();
  else
    CFrameWnd::OnTimer(id);
}
