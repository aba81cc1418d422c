/*
 * Runs a press, drag and release gesture. The press captures the mouse and creates the outline,
 * each move looks up the window under the mouse, and the release takes a last reading, ends the
 * capture and broadcasts. The move and release handlers take the existence of mOutline as the sign
 * of a running drag, while mTracking keeps a second StartTracking from overwriting the saved
 * cursor.
 */
#include "CWindowPicker.h"

BEGIN_MESSAGE_MAP(CWindowPicker, CWnd)
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_PAINT()
END_MESSAGE_MAP()

CWindowPicker::CWindowPicker()
{
  if (HINSTANCE module = QzGetResourceModule(kResourceModule)) {
    mIcon = ::LoadIcon(module, MAKEINTRESOURCE(kIconId));
    mCursor = ::LoadCursor(module, MAKEINTRESOURCE(kCursorId));
  }
}

CWindowPicker::~CWindowPicker()
{
  Reset();
  if (mIcon)
    ::DestroyIcon(mIcon);
  if (mCursor)
    ::DestroyCursor(mCursor);
}

void CWindowPicker::StartTracking()
{
  if (mTracking)
    return;
  // Without its own cursor the picker shows the arrow rather than no cursor at all.
  mPreviousCursor = ::SetCursor(mCursor ? mCursor : ::LoadCursor(nullptr, IDC_ARROW));
  mTracking = true;
  // Capture keeps the moves and the release coming to this control while the mouse is over other
  // windows.
  SetCapture();
  if (mOutline)
    return;
  mOutline = std::make_unique<CDragIndicator>(::GetDesktopWindow());
  CPoint position;
  ::GetCursorPos(&position);
  // The first lookup happens at once, so a press without any movement still picks and outlines a
  // window.
  ProcessDrag(position);
}

void CWindowPicker::ProcessDrag(CPoint& screenPoint)
{
  mPicked = ::WindowFromPoint(screenPoint);
  if (!mOutline || !mPicked || ::IsZoomed(mPicked))
    return;
  CRect rect;
  if (::GetWindowRect(mPicked, &rect))
    mOutline->Move(short(rect.left), short(rect.top), short(rect.right), short(rect.bottom));
}

void CWindowPicker::Reset()
{
  if (!mOutline)
    return;
  mOutline->Undraw();
  mOutline.reset();
}

void CWindowPicker::OnLButtonDown(UINT flags, CPoint point)
{
  StartTracking();
  CWnd::OnLButtonDown(flags, point);
}

void CWindowPicker::DragTo(CPoint clientPoint)
{
  // Under capture the point stays relative to this control and may be negative, but
  // WindowFromPoint expects screen coordinates.
  ClientToScreen(&clientPoint);
  ProcessDrag(clientPoint);
}

void CWindowPicker::OnMouseMove(UINT flags, CPoint point)
{
  if (mOutline)
    DragTo(point);
  CWnd::OnMouseMove(flags, point);
}

void CWindowPicker::OnLButtonUp(UINT flags, CPoint point)
{
  if (mOutline) {
    // This must come before Reset, because ProcessDrag needs the outline to move it.
    DragTo(point);
    Reset();
    ::ReleaseCapture();
    mTracking = false;
    ::SetCursor(mPreviousCursor);
    // Sent last, so a listener finds the final window in GetWindow and the tracking state already
    // cleared.
    Broadcast(kWindowPicked, this, nullptr);
  }
  CWnd::OnLButtonUp(flags, point);
}

void CWindowPicker::OnPaint()
{
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.Draw3dRect(&client, RGB(255, 255, 255), RGB(0x20, 0x20, 0x20));
  if (mIcon)
    ::DrawIcon(dc.GetSafeHdc(), (client.Width() - 32) / 2, (client.Height() - 32) / 2, mIcon);
}
