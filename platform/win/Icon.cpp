/*
 * Turns the pointer shown on the display into cursor handles, splits icons and cursors into mask
 * and colour bitmaps, and draws them. GetCursorInfo asks the X11 desktop first and the layer's own
 * cursor functions when there is no desktop. The icon and cursor overloads of GetIconInfo and
 * DrawIcon share one helper each and differ in the handle's picture, hot spot and icon flag.
 */
#include "CursorObject.h"
#include "GdiObject.h"
#include "X11Desktop.h"
#include "win_icon.h"

#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace {

// Each cursor the display has shown, by its serial. Like the system's shared cursors, the
// handles stay valid for the program's life, so a caller may keep one.
HCURSOR DisplayCursor(const X11Desktop::CursorImage& image)
{
  static std::mutex lock;
  // A std::map never moves its elements when others are inserted, so the addresses returned below
  // stay good as the cache grows.
  static std::map<unsigned long, HCURSOR__> cursors;
  std::lock_guard guard(lock);
  auto known = cursors.find(image.serial);
  if (known != cursors.end())
    return &known->second;
  QImage picture(image.width, image.height, QImage::Format_ARGB32_Premultiplied);
  // The pixel count is checked before the copy, as the rows below read width times height values
  // from argb.
  if (picture.isNull() || image.argb.size() < size_t(image.width) * size_t(image.height))
    return nullptr;
  for (int row = 0; row < image.height; ++row)
    std::memcpy(picture.scanLine(row), image.argb.data() + size_t(row) * image.width, size_t(image.width) * 4);
  HCURSOR__& cursor = cursors[image.serial];
  cursor.image = picture;
  cursor.system = true;
  cursor.hotSpot = QPoint(image.hotSpot.x, image.hotSpot.y);
  return &cursor;
}

// Device-dependent rows, as CreateBitmap takes them, are padded to 2 bytes.
int MaskStride(int width)
{
  // Rounds up to whole 16-bit words: a width of 17 gives 32 / 16 * 2 = 4 bytes.
  return (width + 15) / 16 * 2;
}

BOOL IconInfoOf(const QImage& image, QPoint hotSpot, BOOL isIcon, PICONINFO info)
{
  if (!info || image.isNull())
    return FALSE;
  QImage picture = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int width = picture.width(), height = picture.height(), stride = MaskStride(width);
  // A set mask bit marks a fully transparent pixel, with the leftmost pixel in the high bit. Pixel
  // 10 of a row is bit 0x20 of byte 1.
  std::vector<uint8_t> mask(size_t(stride) * height, 0);
  for (int y = 0; y < height; ++y) {
    auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < width; ++x)
      if (qAlpha(pixels[x]) == 0)
        mask[size_t(y) * stride + x / 8] |= uint8_t(0x80 >> (x % 8));
  }
  HBITMAP maskBitmap = CreateBitmap(width, height, 1, 1, mask.data());
  HBITMAP colourBitmap = CreateBitmap(width, height, 1, 32, picture.constBits());
  // Nothing is written to info until both bitmaps exist, so a failure leaves the caller's
  // structure as it was.
  if (!maskBitmap || !colourBitmap) {
    DeleteObject(maskBitmap);
    DeleteObject(colourBitmap);
    return FALSE;
  }
  info->fIcon = isIcon;
  // A negative hot spot stands for the centre, so a picture 32 wide gets 16.
  info->xHotspot = DWORD(hotSpot.x() < 0 ? width / 2 : hotSpot.x());
  info->yHotspot = DWORD(hotSpot.y() < 0 ? height / 2 : hotSpot.y());
  info->hbmMask = maskBitmap;
  info->hbmColor = colourBitmap;
  return TRUE;
}

BOOL DrawPicture(HDC dc, int x, int y, const QImage& picture)
{
  if (picture.isNull())
    return FALSE;
  return QzDrawOnDc(dc, [&](QPainter& painter) {
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(x, y, picture);
  });
}

} // namespace

BOOL GetCursorInfo(PCURSORINFO info)
{
  // The caller must fill in cbSize beforehand; any other size is refused.
  if (!info || info->cbSize != sizeof(CURSORINFO))
    return FALSE;
  POINT point{};
  HCURSOR cursor = nullptr;
  if (X11Desktop* desktop = X11Desktop::Get()) {
    X11Desktop::CursorImage image;
    if (!desktop->GetPointer(&point) || !desktop->GetCursorImage(&image))
      return FALSE;
    cursor = DisplayCursor(image);
  } else if (GetCursorPos(&point)) {
    cursor = GetCursor();
  }
  if (!cursor)
    return FALSE;
  info->flags = CURSOR_SHOWING;
  info->hCursor = cursor;
  info->ptScreenPos = point;
  return TRUE;
}

BOOL GetIconInfo(HICON icon, PICONINFO info)
{
  // An icon has no hot spot of its own, and -1 makes IconInfoOf use the centre.
  return icon && IconInfoOf(icon->image, QPoint(-1, -1), TRUE, info);
}

BOOL GetIconInfo(HCURSOR cursor, PICONINFO info)
{
  return cursor && IconInfoOf(cursor->image, cursor->hotSpot, FALSE, info);
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
  return icon && DrawPicture(dc, x, y, icon->image);
}

BOOL DrawIcon(HDC dc, int x, int y, HCURSOR cursor)
{
  return cursor && DrawPicture(dc, x, y, cursor->image);
}
