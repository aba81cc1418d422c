// The layer's GDI objects behind the handles, shared by the GDI and the window parts of plwin.
#pragma once

#include "win_drawmode.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

struct QzGdiObject {
  explicit QzGdiObject(DWORD type) : type(type) {}
  virtual ~QzGdiObject() = default;
  DWORD type;
  bool stock = false;
};

// Zeroed pixels of a bitmap. A large block is mapped from the system, as the platform maps
// a section's, so it arrives as fresh zero pages and goes back whole with the bitmap
// (through the heap, the blocks of frames decoded on passing threads linger in its arenas);
// small ones come from the heap.
struct QzFreeBits {
  size_t mapped = 0;
  void operator()(uint8_t* bits) const;
};
using QzBitmapBits = std::unique_ptr<uint8_t[], QzFreeBits>;
QzBitmapBits QzNewBitmapBits(size_t size);

// Pixels in the Windows memory layout: rows padded to 4 bytes, bottom row first unless the
// bitmap is top-down. `image` wraps the same bytes in memory order.
struct HBITMAP__ : QzGdiObject {
  HBITMAP__() : QzGdiObject(OBJ_BITMAP) {}
  int width = 0;
  int height = 0;
  int bitCount = 0;
  bool bottomUp = false;
  bool isDib = false;
  DWORD compression = BI_RGB;
  DWORD masks[3] = {0, 0, 0};
  int stride = 0;
  QzBitmapBits storage;
  QImage image;
  int selectedCount = 0;

  uint8_t* Bits() const { return storage.get(); }
  size_t ImageSize() const { return size_t(stride) * size_t(height); }
  // The pixels top row first, as a picture.
  QImage Picture(const QRect& area) const;
  // Stores a picture of the bitmap's size, top row first.
  void SetPicture(const QImage& picture);
};

struct HPEN__ : QzGdiObject {
  HPEN__() : QzGdiObject(OBJ_PEN) {}
  LOGPEN logPen{};
};

struct HBRUSH__ : QzGdiObject {
  HBRUSH__() : QzGdiObject(OBJ_BRUSH) {}
  LOGBRUSH logBrush{};
  // The tile of a pattern brush, top row first.
  QImage pattern;
};

struct HFONT__ : QzGdiObject {
  HFONT__() : QzGdiObject(OBJ_FONT) {}
  // The Qt font is made from it when text is drawn: fonts need the Qt application.
  LOGFONT logFont{};
};

struct QzDcState {
  HBITMAP bitmap = nullptr;
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  COLORREF textColour = 0;
  COLORREF backColour = 0xFFFFFF;
  int backMode = OPAQUE;
  int stretchMode = BLACKONWHITE;
  int drawMode = R2_COPYPEN;
  POINT position{0, 0};
};

// A memory DC draws into its bitmap; a window DC draws onto its widget while it paints
// (painter set) and otherwise only answers questions; the display DC reads the screen.
struct HDC__ {
  enum Kind { kMemory, kWindow, kDisplay };
  Kind kind = kMemory;
  HWND window = nullptr;
  // A window DC reaches the whole window (GetWindowDC), not only its client area.
  bool wholeWindow = false;
  QPainter* painter = nullptr;
  QzDcState state;
  std::vector<QzDcState> saved;
};

QFont QzFontFromLogFont(const LOGFONT& logFont);
QColor QzColour(COLORREF colour);
COLORREF QzColourRef(const QColor& colour);
// The brush's colour, also for the (HBRUSH)(COLOR_xxx + 1) form of a system colour.
bool QzBrushColour(HBRUSH brush, QColor* colour);
HDC QzCreateWindowDC(HWND window, QPainter* painter);
// Runs a drawing operation on the DC's target seen top row first: the widget while it
// paints, or the bitmap selected into a memory DC. False when the DC has no such target.
bool QzDrawOnDc(HDC dc, const std::function<void(QPainter&)>& operation);
void QzDeleteWindowDC(HDC dc);
