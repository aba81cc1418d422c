/*
 * Passes the client size and a file path to a resizer and copies the resulting bitmap to the
 * window when it paints.
 */
#include "CBitmapWindow.h"

BEGIN_MESSAGE_MAP(CBitmapWindow, CWnd)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_CREATE()
END_MESSAGE_MAP()

void CBitmapWindow::TakeClientSize()
{
  CRect client;
  GetClientRect(&client);
  mResizer.SetBitmapWidth(static_cast<unsigned short>(client.Width()));
  mResizer.SetBitmapHeight(static_cast<unsigned short>(client.Height()));
}

void CBitmapWindow::Load(const char* path)
{
  TakeClientSize();
  mResizer.SetFilePath(path);
}

int CBitmapWindow::OnCreate(LPCREATESTRUCT create)
{
  if (CWnd::OnCreate(create) == -1)
    return -1;
  TakeClientSize();
  return 0;
}

void CBitmapWindow::OnSize(UINT type, int width, int height)
{
  CWnd::OnSize(type, width, height);
  mResizer.SetBitmapWidth(static_cast<unsigned short>(width));
  mResizer.SetBitmapHeight(static_cast<unsigned short>(height));
}

void CBitmapWindow::OnPaint()
{
  // Made before the early returns: it validates the window, and without that WM_PAINT would keep
  // coming.
  CPaintDC dc(this);
  int width = mResizer.GetBitmapWidth(), height = mResizer.GetBitmapHeight();
  if (!width || !height)
    return;
  HBITMAP bitmap = mResizer.GetBitmap();
  HDC source = mResizer.GetDc();
  if (!bitmap || !source)
    return;
  HGDIOBJ previous = SelectObject(source, bitmap);
  BitBlt(dc.m_hDC, 0, 0, width, height, source, 0, 0, SRCCOPY);
  // The bitmap must leave the DC again, since GDI can't delete a bitmap that is still selected.
  SelectObject(source, previous);
}
