/*
 * Checks the raster operations set with SetROP2, on a window outside its paint handler and on a
 * bitmap in a memory context. The window test paints a known white and grey picture, draws an
 * outline over it through GetDC, and compares grabbed images before, during and after. Inverting
 * and XOR drawing undo themselves when repeated, which is what drag indicators rely on, so the
 * picture must come back exactly.
 */
#include "windows.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Paints white with a grey band over rows 0 to 19, giving the tests two known backgrounds. The
// stock brush belongs to the system and is not deleted, while the grey one is made for each
// painting and must be.
LRESULT WhitePaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HBRUSH grey = CreateSolidBrush(RGB(100, 100, 100));
    RECT band{0, 0, client.right, 20};
    FillRect(dc, &band, grey);
    DeleteObject(grey);
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// Grabbing makes the widget render itself, so an outline drawn earlier appears only if it survives
// that. The fixed pixel format makes whole images comparable; an unknown window gives a null
// image.
QImage Grab(HWND window)
{
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->property("qzHwnd").value<quintptr>() == quintptr(window))
      return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  return QImage();
}

// An outline drawn with the inverting pen on the window outside painting, as drag
// indicators draw themselves.
void Outline(HWND window, int mode, COLORREF colour)
{
  HDC dc = GetDC(window);
  // SetROP2 returns the previous mode, so this also checks that a context from GetDC starts with
  // plain copying, whatever mode the last outline used.
  EXPECT_EQ(SetROP2(dc, mode), R2_COPYPEN);
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  // Right and bottom are exclusive: the edges run along columns 10 and 49 and rows 10 and 39,
  // hence the sample at (49, 39). The null brush leaves the inside untouched.
  EXPECT_TRUE(Rectangle(dc, 10, 10, 50, 40));
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  ReleaseDC(window, dc);
}

TEST(DrawModeTest, InvertingOutsidePaintingFlipsPixelsAndASecondDrawingRestoresThem)
{
  QzEnsureApplication();
  WNDCLASS wc{};
  wc.lpfnWndProc = WhitePaint;
  wc.lpszClassName = "DrawModeWindow";
  RegisterClass(&wc);
  HWND window = CreateWindowEx(0, "DrawModeWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 80, 60, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  QImage before = Grab(window);
  ASSERT_EQ(before.pixel(10, 30), qRgb(255, 255, 255));

  // R2_NOT inverts what is there and ignores the pen, so red leaves no trace: white turns black
  // and grey 100 becomes 255 - 100 = 155.
  Outline(window, R2_NOT, RGB(255, 0, 0));
  QImage drawn = Grab(window);
  EXPECT_EQ(drawn.pixel(10, 30), qRgb(0, 0, 0));           // white inverted
  EXPECT_EQ(drawn.pixel(10, 10), qRgb(155, 155, 155));     // the grey band inverted
  EXPECT_EQ(drawn.pixel(30, 30), qRgb(255, 255, 255));     // inside the outline
  EXPECT_EQ(drawn.pixel(49, 39), qRgb(0, 0, 0));
  Outline(window, R2_NOT, RGB(255, 0, 0));
  EXPECT_EQ(Grab(window), before);

  // XOR does use the pen: white with red gives 255 ^ 255 = 0 for red and 255 ^ 0 = 255 for green
  // and blue.
  Outline(window, R2_XORPEN, RGB(255, 0, 0));
  EXPECT_EQ(Grab(window).pixel(10, 30), qRgb(0, 255, 255));
  Outline(window, R2_XORPEN, RGB(255, 0, 0));
  EXPECT_EQ(Grab(window), before);
  DestroyWindow(window);
  QzProcessPendingMessages();
}

TEST(DrawModeTest, TheModeAppliesToDrawingOnBitmaps)
{
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 8, 8};
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 200));
  // Filled before the mode changes, so the background is a plain copy of the brush colour.
  FillRect(dc, &all, blue);
  EXPECT_EQ(SetROP2(dc, R2_XORPEN), R2_COPYPEN);
  EXPECT_EQ(GetROP2(dc), R2_XORPEN);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 200));
  SelectObject(dc, pen);
  MoveToEx(dc, 0, 3, nullptr);
  // LineTo leaves out its end point, so ending at 8 covers columns 0 to 7, the full width. At (4,
  // 3) the pen (255, 0, 200) over (0, 0, 200) gives (255, 0, 0), and the second line brings the
  // blue back.
  LineTo(dc, 8, 3);
  EXPECT_EQ(GetPixel(dc, 4, 3), RGB(255, 0, 0));
  MoveToEx(dc, 0, 3, nullptr);
  LineTo(dc, 8, 3);
  EXPECT_EQ(GetPixel(dc, 4, 3), RGB(0, 0, 200));
  // 0 is not a valid mode, and the call reports failure by returning 0.
  EXPECT_EQ(SetROP2(dc, 0), 0);
  SelectObject(dc, old);
  DeleteObject(pen);
  DeleteObject(blue);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

} // namespace
