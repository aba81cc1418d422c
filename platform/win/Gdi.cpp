/*
 * Carries out GDI calls with Qt: device contexts, bitmaps, pens, brushes, fonts, blits, shapes and
 * text. Handles are object addresses, looked up in two sets under one lock before they are used. A
 * drawing call turns the DC's state into Qt pens, brushes and fonts and gives Draw a lambda, which
 * Draw runs on the window's painter or on the selected bitmap. Blits first fetch the source as a
 * picture with its top row first, then copy its rows or paint it. Each bitmap counts the DCs it is
 * selected into, and creating, selecting, restoring and deleting must keep that count exact,
 * because DeleteObject relies on it.
 */
#include "DrawMode.h"
#include "GdiObject.h"
#include "X11Desktop.h"
#include "WindowObject.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstring>
#include <mutex>
#include <strings.h>
#include <sys/mman.h>
#include <unordered_set>

namespace {

// Handles are checked against the live objects: the GDI is used from streaming threads too.
std::mutex& Lock()
{
  // The lock and both sets are local statics, so they are built on first use and are ready even
  // for handles made during static initialisation.
  static std::mutex lock;
  return lock;
}

std::unordered_set<const void*>& LiveObjects()
{
  static std::unordered_set<const void*> objects;
  return objects;
}

std::unordered_set<const void*>& LiveDcs()
{
  static std::unordered_set<const void*> dcs;
  return dcs;
}

// The object becomes a valid handle only here. ObjectOf refuses an address that was never tracked,
// so each creation path has to end in Track or MakeStock.
template <class T> T* Track(T* object)
{
  std::lock_guard<std::mutex> guard(Lock());
  LiveObjects().insert(object);
  return object;
}

HDC TrackDc(HDC dc)
{
  std::lock_guard<std::mutex> guard(Lock());
  LiveDcs().insert(dc);
  return dc;
}

// Null, deleted and foreign handles all come back as null. The lock covers the lookup alone, so
// the caller must keep the object alive while it uses the result.
QzGdiObject* ObjectOf(HGDIOBJ handle)
{
  std::lock_guard<std::mutex> guard(Lock());
  return handle && LiveObjects().count(handle) ? static_cast<QzGdiObject*>(handle) : nullptr;
}

HBITMAP BitmapOf(HGDIOBJ handle)
{
  QzGdiObject* object = ObjectOf(handle);
  return object && object->type == OBJ_BITMAP ? static_cast<HBITMAP>(static_cast<QzGdiObject*>(object)) : nullptr;
}

// DCs have a set of their own, so a DC handle is never taken for a GDI object, or the other way
// round.
HDC DcOf(HDC dc)
{
  std::lock_guard<std::mutex> guard(Lock());
  return dc && LiveDcs().count(dc) ? dc : nullptr;
}

// Bytes in a row, rounded up to a multiple of alignment. Three pixels of 24 bits are 72 bits: 12
// bytes at alignment 4 (DIB rows), 10 at alignment 2 (device-dependent rows) and 9 at alignment 1
// (the pixels without padding).
int Stride(int width, int bitCount, int alignment)
{
  int64_t bits = int64_t(width) * bitCount;
  return int((bits + alignment * 8 - 1) / (alignment * 8) * alignment);
}

// Only the red mask is looked at, to tell 5-6-5 from 5-5-5 in 16-bit pixels; zero masks therefore
// mean 5-5-5. The masks pointer must not be null for 16 bits.
QImage::Format FormatOf(int bitCount, const DWORD* masks)
{
  switch (bitCount) {
  case 1:
    return QImage::Format_Mono;
  case 8:
    return QImage::Format_Indexed8;
  case 16:
    return masks[0] == 0xF800 ? QImage::Format_RGB16 : QImage::Format_RGB555;
  case 24:
    return QImage::Format_BGR888;
  case 32:
    return QImage::Format_RGB32;
  default:
    return QImage::Format_Invalid;
  }
}

// The largest bitmap the layer makes; sizes come from files and must not overflow.
const int64_t kMaxBitmapBytes = int64_t(1) << 31;

// The pixels live in storage, and image is a view onto the same bytes in memory order. In a
// bottom-up bitmap that view is upside down, which is why other code goes through Picture and
// SetPicture or turns the row number itself. Returns null for an empty size, an unknown depth, a
// bitmap over the limit or a failed allocation.
HBITMAP NewBitmap(int width, int height, int bitCount, bool bottomUp, bool isDib, const DWORD* masks,
                  const RGBQUAD* colours, int colourCount)
{
  if (width <= 0 || height <= 0)
    return nullptr;
  DWORD defaultMasks[3] = {0, 0, 0};
  // 16-bit pixels without a red mask become 5-5-5. The local array is enough, since the masks are
  // copied into the bitmap below.
  if (bitCount == 16 && (!masks || !masks[0]))
    masks = (defaultMasks[0] = 0x7C00, defaultMasks[1] = 0x03E0, defaultMasks[2] = 0x001F, defaultMasks);
  if (!masks)
    masks = defaultMasks;
  QImage::Format format = FormatOf(bitCount, masks);
  if (format == QImage::Format_Invalid)
    return nullptr;
  int stride = Stride(width, bitCount, 4);
  // The product is taken in 64 bits because stride times height can pass the range of int.
  if (int64_t(stride) * height > kMaxBitmapBytes)
    return nullptr;
  auto* bitmap = new HBITMAP__;
  bitmap->width = width;
  bitmap->height = height;
  bitmap->bitCount = bitCount;
  bitmap->bottomUp = bottomUp;
  bitmap->isDib = isDib;
  std::memcpy(bitmap->masks, masks, sizeof(bitmap->masks));
  bitmap->compression = bitCount == 16 && masks[0] == 0xF800 ? BI_BITFIELDS : BI_RGB;
  bitmap->stride = stride;
  bitmap->storage = QzNewBitmapBits(bitmap->ImageSize());
  if (!bitmap->storage) {
    delete bitmap;
    return nullptr;
  }
  // QImage neither copies nor frees a buffer passed in like this, so storage has to live as long
  // as the image does.
  bitmap->image = QImage(bitmap->storage.get(), width, height, stride, format);
  if (bitCount == 1)
    bitmap->image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  if (bitCount == 8) {
    QList<QRgb> table;
    // Indexes without a given colour become greys: with 16 colours supplied, index 20 turns into
    // (20, 20, 20). With no colours at all the table is a plain grey ramp.
    for (int i = 0; i < 256; ++i)
      table.append(i < colourCount && colours ? qRgb(colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue)
                                              : qRgb(i, i, i));
    bitmap->image.setColorTable(table);
  }
  return Track(bitmap);
}

// The one-pixel monochrome bitmap that each memory DC starts with. It is shared by all of them,
// and being 1 bit deep it makes Draw refuse until a real bitmap is selected.
HBITMAP StockBitmap()
{
  static HBITMAP bitmap = [] {
    HBITMAP b = NewBitmap(1, 1, 1, false, false, nullptr, nullptr, 0);
    b->stock = true;
    return b;
  }();
  return bitmap;
}

template <class T> T* MakeStock(T* object)
{
  object->stock = true;
  return Track(object);
}

// The brush is not tracked yet, so the caller can finish it, as CreatePatternBrush does, before
// its handle becomes valid. NewPen and NewFont leave tracking to their callers too.
HBRUSH NewBrush(UINT style, COLORREF colour)
{
  auto* brush = new HBRUSH__;
  brush->logBrush.lbStyle = style;
  brush->logBrush.lbColor = colour;
  return brush;
}

HPEN NewPen(UINT style, int width, COLORREF colour)
{
  auto* pen = new HPEN__;
  pen->logPen.lopnStyle = style;
  pen->logPen.lopnWidth.x = width;
  pen->logPen.lopnColor = colour;
  return pen;
}

HFONT NewFont(const LOGFONT& logFont)
{
  auto* font = new HFONT__;
  font->logFont = logFont;
  return font;
}

LOGFONT SystemLogFont()
{
  LOGFONT logFont{};
  logFont.lfHeight = -13;
  logFont.lfWeight = FW_NORMAL;
  logFont.lfCharSet = ANSI_CHARSET;
  std::strcpy(logFont.lfFaceName, "System");
  return logFont;
}

HGDIOBJ Stock(int index)
{
  // The position in the array is the GDI stock index: WHITE_BRUSH is 0, BLACK_PEN is 7 and
  // SYSTEM_FONT is 13. Entries must keep their places, and the indexes this layer does not provide
  // stay null.
  static HGDIOBJ objects[18] = {
      MakeStock(NewBrush(BS_SOLID, RGB(255, 255, 255))), MakeStock(NewBrush(BS_SOLID, RGB(192, 192, 192))),
      MakeStock(NewBrush(BS_SOLID, RGB(128, 128, 128))), MakeStock(NewBrush(BS_SOLID, RGB(64, 64, 64))),
      MakeStock(NewBrush(BS_SOLID, RGB(0, 0, 0))),       MakeStock(NewBrush(BS_NULL, 0)),
      MakeStock(NewPen(PS_SOLID, 1, RGB(255, 255, 255))), MakeStock(NewPen(PS_SOLID, 1, 0)),
      MakeStock(NewPen(PS_NULL, 1, 0)),                  nullptr,
      nullptr,                                           nullptr,
      nullptr,                                           MakeStock(NewFont(SystemLogFont())),
      nullptr,                                           nullptr,
      nullptr,                                           MakeStock(NewFont(SystemLogFont())),
  };
  return index >= 0 && index < 18 ? objects[index] : nullptr;
}

// A memory DC has a bitmap from the start and other kinds never have one. SelectObject and
// RestoreDC rely on this when they use the current bitmap without a null test.
HDC NewDc(HDC__::Kind kind)
{
  auto* dc = new HDC__;
  dc->kind = kind;
  dc->state.bitmap = kind == HDC__::kMemory ? StockBitmap() : nullptr;
  if (dc->state.bitmap)
    dc->state.bitmap->selectedCount++;
  dc->state.pen = static_cast<HPEN>(Stock(BLACK_PEN));
  dc->state.brush = static_cast<HBRUSH>(Stock(WHITE_BRUSH));
  dc->state.font = static_cast<HFONT>(Stock(SYSTEM_FONT));
  return TrackDc(dc);
}

// A width of 0 is drawn as one pixel, and styles other than null, dash and dot come out solid.
// Flat caps keep a thick line from running past its end points.
QPen PenOf(HDC dc)
{
  const LOGPEN& pen = static_cast<HPEN__*>(dc->state.pen)->logPen;
  if (pen.lopnStyle == PS_NULL)
    return QPen(Qt::NoPen);
  QPen qpen(QzColour(pen.lopnColor));
  qpen.setWidth(std::max<int>(1, pen.lopnWidth.x));
  qpen.setStyle(pen.lopnStyle == PS_DASH ? Qt::DashLine : pen.lopnStyle == PS_DOT ? Qt::DotLine : Qt::SolidLine);
  qpen.setCapStyle(Qt::FlatCap);
  qpen.setJoinStyle(Qt::MiterJoin);
  return qpen;
}

QBrush BrushOf(HBRUSH brush)
{
  // ObjectOf has to come first: a brush handle may be a small system-colour number, which must not
  // be dereferenced. QzBrushColour handles those numbers, and a null brush paints nothing.
  if (ObjectOf(brush) && !static_cast<HBRUSH__*>(brush)->pattern.isNull())
    return QBrush(static_cast<HBRUSH__*>(brush)->pattern);
  QColor colour;
  return QzBrushColour(brush, &colour) ? QBrush(colour) : QBrush(Qt::NoBrush);
}

// Runs a drawing operation on the DC's target: the widget while it paints, or the selected
// bitmap, seen top row first (a bottom-up bitmap is drawn on a turned copy and turned back).
bool Draw(HDC dc, const std::function<void(QPainter&)>& operation)
{
  if (!DcOf(dc))
    return false;
  // A window DC without a painter exists outside a paint pass, so its drawing is handed to
  // QzDrawInverted.
  if (dc->kind == HDC__::kWindow) {
    if (!dc->painter)
      return QzDrawInverted(dc, operation);
    // The painter is shared by successive calls, so save and restore keep one operation's pen,
    // clip and composition mode out of the next.
    dc->painter->save();
    QzApplyDrawMode(*dc->painter, dc->state.drawMode);
    operation(*dc->painter);
    dc->painter->restore();
    return true;
  }
  HBITMAP bitmap = dc->state.bitmap;
  // Bitmaps of 1 and 8 bits are not drawn on, which includes the stock bitmap of a fresh memory
  // DC.
  if (dc->kind != HDC__::kMemory || !bitmap || bitmap->bitCount < 16)
    return false;
  if (!bitmap->bottomUp) {
    QPainter painter(&bitmap->image);
    QzApplyDrawMode(painter, dc->state.drawMode);
    operation(painter);
    return true;
  }
  QImage picture = bitmap->Picture(QRect(0, 0, bitmap->width, bitmap->height));
  {
    // The painter must be gone before the picture is stored, so it gets a scope of its own. This
    // path copies the whole bitmap twice for each operation, however small the drawing is.
    QPainter painter(&picture);
    QzApplyDrawMode(painter, dc->state.drawMode);
    operation(painter);
  }
  bitmap->SetPicture(picture);
  return true;
}

// A null image means that nothing could be read: an invalid DC, an area outside the bitmap, a
// failed grab or a window DC, which is not a source here.
QImage SourcePicture(HDC source, const QRect& area)
{
  if (!DcOf(source))
    return QImage();
  if (source->kind == HDC__::kMemory)
    return source->state.bitmap ? source->state.bitmap->Picture(area) : QImage();
  if (source->kind == HDC__::kDisplay) {
    // The X display is read on a connection of its own, so a streaming thread may grab it.
    if (X11Desktop* desktop = X11Desktop::Get()) {
      QImage picture(area.size(), QImage::Format_RGB32);
      if (picture.isNull() || !desktop->Grab(area.x(), area.y(), area.width(), area.height(), picture.bits(),
                                             int(picture.bytesPerLine())))
        return QImage();
      return picture;
    }
    // Without an X desktop the screen is read through Qt, which needs a running application
    // object.
    QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage() : QImage();
  }
  return QImage();
}

// Leaves mode unset for an unknown code, so the result has to be tested before mode is used.
bool CompositionFor(DWORD rop, QPainter::CompositionMode* mode)
{
  switch (rop) {
  case SRCCOPY:
    *mode = QPainter::CompositionMode_Source;
    return true;
  case SRCPAINT:
    *mode = QPainter::RasterOp_SourceOrDestination;
    return true;
  case SRCAND:
    *mode = QPainter::RasterOp_SourceAndDestination;
    return true;
  case SRCINVERT:
    *mode = QPainter::RasterOp_SourceXorDestination;
    return true;
  case NOTSRCCOPY:
    *mode = QPainter::RasterOp_NotSource;
    return true;
  default:
    return false;
  }
}

// Copies a plain source picture row by row into a memory bitmap; false when that does not apply.
bool CopyRows(HDC target, int x, int y, const QImage& picture)
{
  HBITMAP bitmap = target->kind == HDC__::kMemory ? target->state.bitmap : nullptr;
  if (!bitmap || bitmap->bitCount < 16)
    return false;
  // The rows are copied as raw bytes, so both sides must have the same pixel format first.
  QImage source = picture.format() == bitmap->image.format() ? picture : picture.convertToFormat(bitmap->image.format());
  // Clipping moves the source start as well. A picture 10 pixels wide placed at x = -3 keeps 7
  // columns, written from column 0 and read from column 0 - (-3) = 3.
  QRect area = QRect(x, y, source.width(), source.height()).intersected(QRect(0, 0, bitmap->width, bitmap->height));
  // Nothing visible counts as done, so Blit does not go on to the painter.
  if (area.isEmpty())
    return true;
  int bytesPerPixel = bitmap->bitCount / 8;
  for (int row = area.top(); row <= area.bottom(); ++row) {
    // Rows count from the top on screen. In a bottom-up bitmap 100 rows high, screen row 0 is
    // memory row 99.
    int memoryRow = bitmap->bottomUp ? bitmap->height - 1 - row : row;
    std::memcpy(bitmap->Bits() + size_t(memoryRow) * bitmap->stride + size_t(area.left()) * bytesPerPixel,
                source.constScanLine(row - y) + size_t(area.left() - x) * bytesPerPixel,
                size_t(area.width()) * bytesPerPixel);
  }
  return true;
}

// The common path of BitBlt and StretchBlt. The sign of a width or height carries the mirroring;
// the areas themselves are normalised before pixels are read or written.
bool Blit(HDC target, const QRect& targetArea, HDC source, const QRect& sourceArea, DWORD rop, bool smooth)
{
  if (!DcOf(target))
    return false;
  // These operations use no source picture, so they are sent off before source is looked at and it
  // may be null.
  if (rop == BLACKNESS || rop == WHITENESS || rop == PATCOPY || rop == PATINVERT || rop == DSTINVERT)
    return PatBlt(target, targetArea.x(), targetArea.y(), targetArea.width(), targetArea.height(), rop);
  QPainter::CompositionMode mode;
  if (!CompositionFor(rop, &mode))
    return false;
  QRect normal = sourceArea.normalized();
  QImage picture = SourcePicture(source, normal);
  if (picture.isNull())
    return false;
  // A direction is mirrored only when exactly one side is reversed; two reversals cancel out.
  picture = picture.mirrored((sourceArea.width() < 0) != (targetArea.width() < 0),
                             (sourceArea.height() < 0) != (targetArea.height() < 0));
  QRect area = targetArea.normalized();
  if (area.size() != picture.size())
    picture = picture.scaled(area.size(), Qt::IgnoreAspectRatio, smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
  // Plain copies into a memory bitmap skip the painter, which saves the two whole-bitmap copies
  // Draw makes for a bottom-up target. When CopyRows does not apply, the same copy is painted.
  if (rop == SRCCOPY && CopyRows(target, area.x(), area.y(), picture))
    return true;
  return Draw(target, [&](QPainter& painter) {
    painter.setCompositionMode(mode);
    painter.drawImage(area.topLeft(), picture);
  });
}

void PutPixels(QPainter& painter, const QVector<QPoint>& points, const QColor& colour)
{
  painter.setPen(QPen(colour, 1));
  painter.drawPoints(points.constData(), int(points.size()));
}

// The line's pixels from `from` up to, not including, `to`.
QVector<QPoint> LinePixels(QPoint from, QPoint to)
{
  // Bresenham's algorithm in whole numbers, for any direction. From (0,0) to (3,1) the error
  // starts at 3 - 1 = 2 and the pixels are (0,0), (1,0) and (2,1). Equal end points give no
  // pixels. Leaving out the end lets joined segments draw their shared point once, which matters
  // in draw modes that invert.
  QVector<QPoint> points;
  int dx = std::abs(to.x() - from.x()), dy = -std::abs(to.y() - from.y());
  int sx = from.x() < to.x() ? 1 : -1, sy = from.y() < to.y() ? 1 : -1;
  int error = dx + dy;
  QPoint p = from;
  while (p != to) {
    points.append(p);
    int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      p.rx() += sx;
    }
    if (twice <= dx) {
      error += dx;
      p.ry() += sy;
    }
  }
  return points;
}

// Vertical centring and bottom alignment count only together with DT_SINGLELINE; other text starts
// at the top. Unless DT_NOPREFIX is set, an ampersand marks the next letter for underlining.
int TextFlags(UINT format)
{
  int flags = 0;
  flags |= format & DT_CENTER ? Qt::AlignHCenter : format & DT_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
  if (format & DT_SINGLELINE)
    flags |= format & DT_VCENTER ? Qt::AlignVCenter : format & DT_BOTTOM ? Qt::AlignBottom : Qt::AlignTop;
  else
    flags |= Qt::AlignTop;
  if (format & DT_WORDBREAK)
    flags |= Qt::TextWordWrap;
  if (format & DT_SINGLELINE)
    flags |= Qt::TextSingleLine;
  if (!(format & DT_NOPREFIX))
    flags |= Qt::TextShowMnemonic;
  return flags;
}

QFont FontOf(HDC dc)
{
  return QzFontFromLogFont(static_cast<HFONT__*>(dc->state.font)->logFont);
}

// GetObject's answer for a logical record: its size alone without a buffer, 0 when the
// buffer is too small.
template <class T> int CopyRecord(const T& record, int size, LPVOID buffer)
{
  if (!buffer)
    return int(sizeof(T));
  if (size < int(sizeof(T)))
    return 0;
  std::memcpy(buffer, &record, sizeof(T));
  return int(sizeof(T));
}

// A negative length means that the text ends at its zero; otherwise exactly length bytes are read
// and no zero is needed.
QString TextOf(LPCSTR text, int length)
{
  return QString::fromUtf8(text, length < 0 ? qsizetype(std::strlen(text)) : qsizetype(length));
}

}  // namespace

QzBitmapBits QzNewBitmapBits(size_t size)
{
  // The heap's own threshold for mapping a block.
  const size_t kMapped = 128 * 1024;
  // Both ways give zeroed memory, so a new bitmap starts with all its pixel bytes at zero. Large
  // blocks are mapped directly and go back to the system as soon as they are freed.
  if (size < kMapped)
    return QzBitmapBits(static_cast<uint8_t*>(std::calloc(size, 1)));
  void* bits = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // mmap reports failure with MAP_FAILED, not null, so it is turned into an empty pointer that
  // NewBitmap can test. The size travels in the deleter because munmap needs it, and a non-zero
  // size also tells the deleter which way to free.
  return bits == MAP_FAILED ? QzBitmapBits() : QzBitmapBits(static_cast<uint8_t*>(bits), QzFreeBits{size});
}

void QzFreeBits::operator()(uint8_t* bits) const
{
  if (mapped)
    munmap(bits, mapped);
  else
    std::free(bits);
}

// Returns a copy with the top row first, whatever the memory order, so drawing on it leaves the
// bitmap untouched until SetPicture. The area is clipped to the bitmap, and the result is null
// when nothing is left.
QImage HBITMAP__::Picture(const QRect& area) const
{
  QRect clipped = area.intersected(QRect(0, 0, width, height));
  if (clipped.isEmpty())
    return QImage();
  if (!bottomUp)
    return image.copy(clipped);
  // The rows wanted are found from the other end: with height 100, an area at y = 10 that is 20
  // high lies at memory row 100 - 10 - 20 = 70. The copy is then flipped upright.
  QRect memoryArea(clipped.x(), height - clipped.y() - clipped.height(), clipped.width(), clipped.height());
  return image.copy(memoryArea).mirrored(false, true);
}

// Expects the top row first and a picture at least as wide as the bitmap, since the row length
// comes from the bitmap. A shorter picture leaves the remaining rows as they were.
void HBITMAP__::SetPicture(const QImage& picture)
{
  QImage source = picture.format() == image.format() ? picture : picture.convertToFormat(image.format());
  // The length without padding: the picture and the bitmap may pad their rows differently.
  size_t rowBytes = size_t(Stride(width, bitCount, 1));
  for (int row = 0; row < height && row < source.height(); ++row)
    std::memcpy(Bits() + size_t(bottomUp ? height - 1 - row : row) * stride, source.constScanLine(row), rowBytes);
}

QColor QzColour(COLORREF colour)
{
  return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

COLORREF QzColourRef(const QColor& colour)
{
  return RGB(colour.red(), colour.green(), colour.blue());
}

bool QzBrushColour(HBRUSH brush, QColor* colour)
{
  auto value = reinterpret_cast<uintptr_t>(brush);
  // Windows lets a system colour plus one stand in for a brush handle, so value 1 is colour 0.
  // Such numbers must be caught before the handle is looked up as an object.
  if (value > 0 && value <= 31) {
    *colour = QzColour(GetSysColor(int(value) - 1));
    return true;
  }
  QzGdiObject* object = ObjectOf(brush);
  if (!object || object->type != OBJ_BRUSH)
    return false;
  const LOGBRUSH& logBrush = static_cast<HBRUSH__*>(object)->logBrush;
  // A null brush has no colour. False tells the caller to paint nothing, just as it does for an
  // invalid handle.
  if (logBrush.lbStyle == BS_NULL)
    return false;
  *colour = QzColour(logBrush.lbColor);
  return true;
}

QFont QzFontFromLogFont(const LOGFONT& logFont)
{
  // This face maps to the dialog font as it stands; the height, weight and style in the record are
  // not applied.
  if (strncasecmp(logFont.lfFaceName, "MS Sans Serif", LF_FACESIZE) == 0)
    return QzDialogFont();
  QFont font;
  // "System" and an empty name keep Qt's default family.
  if (logFont.lfFaceName[0] && std::strcmp(logFont.lfFaceName, "System") != 0)
    font.setFamily(QString::fromUtf8(logFont.lfFaceName, qsizetype(strnlen(logFont.lfFaceName, LF_FACESIZE))));
  font.setStyleHint(logFont.lfPitchAndFamily & FIXED_PITCH ? QFont::Monospace : QFont::SansSerif);
  int height = logFont.lfHeight;
  // A negative height is the character size itself, so -13 becomes 13 pixels.
  if (height < 0) {
    font.setPixelSize(-height);
  } else if (height > 0) {
    // A positive height is the cell height: ascent and descent together.
    font.setPixelSize(100);
    // The cell is measured at 100 pixels and scaled. If ascent and descent add up to 120 there, a
    // height of 24 gives 24 * 100 / 120 = 20 pixels. The inner max avoids a division by zero.
    QFontMetrics metrics(font);
    font.setPixelSize(std::max(1, int(std::lround(height * 100.0 / std::max(1, metrics.ascent() + metrics.descent())))));
  } else {
    font.setPixelSize(13);
  }
  // Weight 0 means no preference and becomes normal. QFont accepts weights from 1 to 1000, hence
  // the clamp.
  font.setWeight(QFont::Weight(std::clamp<int>(logFont.lfWeight ? logFont.lfWeight : FW_NORMAL, 1, 1000)));
  font.setItalic(logFont.lfItalic);
  font.setUnderline(logFont.lfUnderline);
  font.setStrikeOut(logFont.lfStrikeOut);
  return font;
}

bool QzDrawOnDc(HDC dc, const std::function<void(QPainter&)>& operation)
{
  return Draw(dc, operation);
}

// The DC borrows the painter, which must stay valid while the DC draws. It may be null for a DC
// used outside painting. The DC's font is set on the painter at once, so the two agree from the
// start.
HDC QzCreateWindowDC(HWND window, QPainter* painter)
{
  HDC dc = NewDc(HDC__::kWindow);
  dc->window = window;
  dc->painter = painter;
  if (painter)
    painter->setFont(FontOf(dc));
  return dc;
}

void QzDeleteWindowDC(HDC dc)
{
  DeleteDC(dc);
}

HWND WindowFromDC(HDC dc)
{
  return DcOf(dc) ? dc->window : nullptr;
}

// The reference DC is ignored: the new DC holds the stock bitmap, and drawing needs a bitmap of 16
// bits or more to be selected first.
HDC CreateCompatibleDC(HDC)
{
  return NewDc(HDC__::kMemory);
}

HDC CreateDC(LPCSTR driver, LPCSTR, LPCSTR, const void*)
{
  if (!driver || strcasecmp(driver, "DISPLAY") != 0)
    return nullptr;
  return NewDc(HDC__::kDisplay);
}

BOOL DeleteDC(HDC dc)
{
  if (!DcOf(dc))
    return FALSE;
  // Giving the bitmap up here lets it be deleted or selected elsewhere afterwards.
  if (dc->state.bitmap)
    dc->state.bitmap->selectedCount--;
  {
    std::lock_guard<std::mutex> guard(Lock());
    // The handle leaves the set before its memory is freed, so a lookup cannot find an address
    // that is already gone.
    LiveDcs().erase(dc);
  }
  delete dc;
  return TRUE;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD)
{
  // Cleared first, so each failure below leaves the caller with a null pointer.
  if (bits)
    *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
    return nullptr;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  if (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS)
    return nullptr;
  DWORD masks[3] = {0, 0, 0};
  if (header.biCompression == BI_BITFIELDS) {
    if (header.biBitCount != 16 && header.biBitCount != 32)
      return nullptr;
    // For BI_BITFIELDS the three colour masks follow directly after the basic header, where the
    // palette would otherwise begin.
    std::memcpy(masks, reinterpret_cast<const uint8_t*>(info) + sizeof(BITMAPINFOHEADER), sizeof(masks));
    // Only the layouts that FormatOf can name are taken: 8-8-8 in 32 bits, and 5-6-5 or 5-5-5 in
    // 16 bits.
    if (header.biBitCount == 32 && (masks[0] != 0xFF0000 || masks[1] != 0xFF00 || masks[2] != 0xFF))
      return nullptr;
    if (header.biBitCount == 16 && !((masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F) ||
                                     (masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x001F)))
      return nullptr;
  }
  // Zero used colours means the full palette of 256, and larger counts are cut to 256. Other
  // depths take no colours from the caller.
  int colourCount = header.biBitCount == 8 ? (header.biClrUsed ? int(std::min<DWORD>(header.biClrUsed, 256)) : 256) : 0;
  int64_t height = header.biHeight;
  // This value has no positive counterpart in an int, so it cannot be turned into a row count.
  if (height == INT32_MIN)
    return nullptr;
  // A positive height in the header means that the bottom row is stored first; a negative one
  // means top first.
  HBITMAP bitmap = NewBitmap(header.biWidth, int(std::llabs(height)), header.biBitCount, height > 0, true, masks,
                             info->bmiColors, colourCount);
  if (!bitmap)
    return nullptr;
  // NewBitmap records bit fields for 5-6-5 alone. The caller's own value is kept so that GetObject
  // and GetDIBits report what was asked for.
  bitmap->compression = header.biCompression;
  // The caller gets the live pixels: what is written there shows in later drawing without another
  // call.
  if (bits)
    *bits = bitmap->Bits();
  return bitmap;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
  // The depth follows the selected bitmap, so a fresh memory DC, which still holds the stock
  // bitmap, yields a 1-bit bitmap. Any other DC, null included, gives 32 bits.
  int bitCount = DcOf(dc) && dc->kind == HDC__::kMemory && dc->state.bitmap ? dc->state.bitmap->bitCount : 32;
  return NewBitmap(width, height, bitCount, false, false, nullptr, nullptr, 0);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits)
{
  if (planes != 1)
    return nullptr;
  HBITMAP bitmap = NewBitmap(width, height, int(bitCount), false, false, nullptr, nullptr, 0);
  // The size uses the same 2-byte row padding that SetBitmapBits divides by, so all rows are
  // copied.
  if (bitmap && bits)
    SetBitmapBits(bitmap, DWORD(Stride(width, int(bitCount), 2) * height), bits);
  return bitmap;
}

// Device-dependent bits have rows padded to 2 bytes.
LONG SetBitmapBits(HBITMAP handle, DWORD size, const void* bits)
{
  HBITMAP bitmap = BitmapOf(handle);
  if (!bitmap || !bits)
    return 0;
  int rowBytes = Stride(bitmap->width, bitmap->bitCount, 2);
  // Only whole rows are taken. For 3 pixels of 24 bits a row is 10 bytes, so a size of 25 sets 2
  // rows and returns 20; 9 bytes of each row are pixels.
  int rows = std::min<int64_t>(bitmap->height, size / std::max(1, rowBytes));
  size_t copy = size_t(Stride(bitmap->width, bitmap->bitCount, 1));
  for (int row = 0; row < rows; ++row)
    std::memcpy(bitmap->Bits() + size_t(bitmap->bottomUp ? bitmap->height - 1 - row : row) * bitmap->stride,
                static_cast<const uint8_t*>(bits) + size_t(row) * rowBytes, copy);
  return LONG(rows * rowBytes);
}

// The reverse of SetBitmapBits, with the same 2-byte rows, top row first whatever the memory
// order. The padding bytes in the caller's buffer are not written.
LONG GetBitmapBits(HBITMAP handle, LONG size, LPVOID bits)
{
  HBITMAP bitmap = BitmapOf(handle);
  if (!bitmap || !bits || size <= 0)
    return 0;
  int rowBytes = Stride(bitmap->width, bitmap->bitCount, 2);
  int rows = std::min<int64_t>(bitmap->height, size / std::max(1, rowBytes));
  size_t copy = size_t(Stride(bitmap->width, bitmap->bitCount, 1));
  for (int row = 0; row < rows; ++row)
    std::memcpy(static_cast<uint8_t*>(bits) + size_t(row) * rowBytes,
                bitmap->Bits() + size_t(bitmap->bottomUp ? bitmap->height - 1 - row : row) * bitmap->stride, copy);
  return LONG(rows * rowBytes);
}

// Works in three ways: without bits and with a zero bit count it fills in the bitmap's format,
// without bits but with a depth it sets the image size and returns the height, and with bits it
// converts and copies lines. Zero means failure.
int GetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage)
{
  HBITMAP bitmap = BitmapOf(handle);
  if (!bitmap || !info || usage != DIB_RGB_COLORS || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
    return 0;
  BITMAPINFOHEADER& header = info->bmiHeader;
  // The masks sit right behind the header, so a caller whose format uses BI_BITFIELDS must leave
  // room for three DWORDs there.
  auto* masks = reinterpret_cast<DWORD*>(reinterpret_cast<uint8_t*>(info) + sizeof(BITMAPINFOHEADER));
  if (!bits && header.biBitCount == 0) {
    // The format query: the bitmap's own format.
    header.biWidth = bitmap->width;
    // Only a top-down DIB section reports a negative height. A device-dependent bitmap is stored
    // top first too, but reports a positive one.
    header.biHeight = bitmap->isDib && !bitmap->bottomUp ? -bitmap->height : bitmap->height;
    header.biPlanes = 1;
    header.biBitCount = WORD(bitmap->bitCount);
    header.biCompression = bitmap->compression;
    header.biSizeImage = DWORD(bitmap->ImageSize());
    header.biXPelsPerMeter = header.biYPelsPerMeter = 0;
    header.biClrUsed = header.biClrImportant = 0;
    if (bitmap->compression == BI_BITFIELDS)
      std::memcpy(masks, bitmap->masks, sizeof(bitmap->masks));
    return 1;
  }
  int bitCount = header.biBitCount;
  DWORD wantedMasks[3] = {0, 0, 0};
  if (header.biCompression == BI_BITFIELDS)
    std::memcpy(wantedMasks, masks, sizeof(wantedMasks));
  // Output exists for 16, 24 and 32 bits only, and the line width must equal the bitmap's, as
  // lines are never scaled.
  QImage::Format format = bitCount >= 16 ? FormatOf(bitCount, wantedMasks) : QImage::Format_Invalid;
  if (format == QImage::Format_Invalid || header.biWidth != bitmap->width)
    return 0;
  int height = std::abs(header.biHeight);
  int stride = Stride(bitmap->width, bitCount, 4);
  header.biSizeImage = DWORD(int64_t(stride) * height);
  if (!bits)
    return int(height);
  bool bottomUp = header.biHeight > 0;
  QImage picture = bitmap->Picture(QRect(0, 0, bitmap->width, bitmap->height)).convertToFormat(format);
  int copied = 0;
  for (UINT i = 0; i < lines; ++i) {
    int line = int(start + i);
    if (line >= height || line >= bitmap->height)
      break;
    int pictureRow = bottomUp ? bitmap->height - 1 - line : line;
    std::memcpy(static_cast<uint8_t*>(bits) + size_t(i) * stride, picture.constScanLine(pictureRow),
                size_t(Stride(bitmap->width, bitCount, 1)));
    ++copied;
  }
  return copied;
}

// Reads the whole bitmap, replaces the chosen lines in the caller's format and writes everything
// back, so lines outside the range keep their content. Returns the number of lines replaced.
int SetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
  HBITMAP bitmap = BitmapOf(handle);
  if (!bitmap || !bits || !info || usage != DIB_RGB_COLORS)
    return 0;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  DWORD masks[3] = {0, 0, 0};
  if (header.biCompression == BI_BITFIELDS)
    std::memcpy(masks, reinterpret_cast<const uint8_t*>(info) + sizeof(BITMAPINFOHEADER), sizeof(masks));
  QImage::Format format = header.biBitCount >= 16 ? FormatOf(header.biBitCount, masks) : QImage::Format_Invalid;
  if (format == QImage::Format_Invalid || header.biWidth != bitmap->width)
    return 0;
  int height = std::abs(header.biHeight);
  int stride = Stride(header.biWidth, header.biBitCount, 4);
  bool bottomUp = header.biHeight > 0;
  QImage picture = bitmap->Picture(QRect(0, 0, bitmap->width, bitmap->height)).convertToFormat(format);
  int copied = 0;
  for (UINT i = 0; i < lines; ++i) {
    int line = int(start + i);
    if (line >= height || line >= bitmap->height)
      break;
    std::memcpy(picture.scanLine(bottomUp ? bitmap->height - 1 - line : line),
                static_cast<const uint8_t*>(bits) + size_t(i) * stride, size_t(Stride(header.biWidth, header.biBitCount, 1)));
    ++copied;
  }
  bitmap->SetPicture(picture);
  return copied;
}

int GetObject(HGDIOBJ handle, int size, LPVOID buffer)
{
  QzGdiObject* object = ObjectOf(handle);
  if (!object)
    return 0;
  switch (object->type) {
  case OBJ_BITMAP: {
    auto* bitmap = static_cast<HBITMAP__*>(object);
    BITMAP info{};
    info.bmWidth = bitmap->width;
    info.bmHeight = bitmap->height;
    // Device-dependent bitmaps report rows padded to 2 bytes, to match SetBitmapBits and
    // GetBitmapBits, although storage pads them to 4. A DIB section reports its real stride,
    // because the caller can reach its bits.
    info.bmWidthBytes = bitmap->isDib ? bitmap->stride : Stride(bitmap->width, bitmap->bitCount, 2);
    info.bmPlanes = 1;
    info.bmBitsPixel = WORD(bitmap->bitCount);
    info.bmBits = bitmap->isDib ? bitmap->Bits() : nullptr;
    if (!buffer)
      return bitmap->isDib ? int(sizeof(DIBSECTION)) : int(sizeof(BITMAP));
    // A DIB section fills the larger record when the buffer has room for it and the plain BITMAP
    // otherwise. The returned size tells the caller which one was written.
    if (bitmap->isDib && size >= int(sizeof(DIBSECTION))) {
      DIBSECTION section{};
      section.dsBm = info;
      section.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
      section.dsBmih.biWidth = bitmap->width;
      section.dsBmih.biHeight = bitmap->bottomUp ? bitmap->height : -bitmap->height;
      section.dsBmih.biPlanes = 1;
      section.dsBmih.biBitCount = WORD(bitmap->bitCount);
      section.dsBmih.biCompression = bitmap->compression;
      section.dsBmih.biSizeImage = DWORD(bitmap->ImageSize());
      std::memcpy(section.dsBitfields, bitmap->masks, sizeof(section.dsBitfields));
      std::memcpy(buffer, &section, sizeof(section));
      return int(sizeof(section));
    }
    if (size < int(sizeof(BITMAP)))
      return 0;
    std::memcpy(buffer, &info, sizeof(info));
    return int(sizeof(info));
  }
  case OBJ_PEN:
    return CopyRecord(static_cast<HPEN__*>(object)->logPen, size, buffer);
  case OBJ_BRUSH:
    return CopyRecord(static_cast<HBRUSH__*>(object)->logBrush, size, buffer);
  case OBJ_FONT:
    return CopyRecord(static_cast<HFONT__*>(object)->logFont, size, buffer);
  default:
    return 0;
  }
}

DWORD GetObjectType(HGDIOBJ handle)
{
  // DCs are tested first because ObjectOf does not know them.
  if (DcOf(static_cast<HDC>(handle)))
    return static_cast<HDC>(handle)->kind == HDC__::kMemory ? OBJ_MEMDC : OBJ_DC;
  QzGdiObject* object = ObjectOf(handle);
  return object ? object->type : 0;
}

// Returns the object it replaces so the caller can select it back later, or null when nothing
// changed.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ handle)
{
  QzGdiObject* object = ObjectOf(handle);
  if (!DcOf(dc) || !object)
    return nullptr;
  QzDcState& state = dc->state;
  switch (object->type) {
  case OBJ_BITMAP: {
    auto* bitmap = static_cast<HBITMAP__*>(object);
    if (dc->kind != HDC__::kMemory)
      return nullptr;
    // A bitmap can be selected into one memory DC at a time.
    if (bitmap != state.bitmap && bitmap->selectedCount > 0 && !bitmap->stock)
      return nullptr;
    // A memory DC always holds a bitmap, so previous is never null. Selecting the same bitmap
    // again lowers and raises its count, which ends unchanged.
    HBITMAP previous = state.bitmap;
    previous->selectedCount--;
    bitmap->selectedCount++;
    state.bitmap = bitmap;
    return previous;
  }
  case OBJ_PEN:
    return std::exchange(state.pen, static_cast<HPEN>(static_cast<HPEN__*>(object)));
  case OBJ_BRUSH:
    return std::exchange(state.brush, static_cast<HBRUSH>(static_cast<HBRUSH__*>(object)));
  case OBJ_FONT: {
    HFONT previous = std::exchange(state.font, static_cast<HFONT>(static_cast<HFONT__*>(object)));
    // The painter keeps a font of its own and has to follow the DC's.
    if (dc->painter)
      dc->painter->setFont(FontOf(dc));
    return previous;
  }
  default:
    return nullptr;
  }
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
  if (!DcOf(dc))
    return nullptr;
  switch (type) {
  case OBJ_BITMAP:
    return dc->state.bitmap;
  case OBJ_PEN:
    return dc->state.pen;
  case OBJ_BRUSH:
    return dc->state.brush;
  case OBJ_FONT:
    return dc->state.font;
  default:
    return nullptr;
  }
}

BOOL DeleteObject(HGDIOBJ handle)
{
  QzGdiObject* object = ObjectOf(handle);
  if (!object)
    return FALSE;
  // Stock objects are shared, so deleting one reports success but frees nothing.
  if (object->stock)
    return TRUE;
  // An object selected into a DC stays until it is deselected.
  if (object->type == OBJ_BITMAP && static_cast<HBITMAP__*>(object)->selectedCount > 0)
    return FALSE;
  {
    std::lock_guard<std::mutex> guard(Lock());
    // Removed from the set before it is freed, so that a later lookup refuses the handle.
    LiveObjects().erase(handle);
  }
  delete object;
  return TRUE;
}

HGDIOBJ GetStockObject(int index)
{
  return Stock(index);
}

BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop)
{
  return Blit(target, QRect(x, y, width, height), source, QRect(sourceX, sourceY, width, height), rop, false);
}

BOOL StretchBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop)
{
  if (!DcOf(target) || !width || !height || !sourceWidth || !sourceHeight)
    return FALSE;
  // A negative size reaches to the left or upwards and includes the starting pixel: left 14 with
  // width -5 covers columns 10 to 14.
  auto area = [](int left, int top, int w, int h) {
    return QRect(w < 0 ? left + w + 1 : left, h < 0 ? top + h + 1 : top, std::abs(w), std::abs(h));
  };
  QRect targetArea = area(x, y, width, height);
  QRect sourceArea = area(sourceX, sourceY, sourceWidth, sourceHeight);
  // When only one side is reversed, the target gets a negative width. That sign is how Blit learns
  // to mirror the picture.
  if ((width < 0) != (sourceWidth < 0))
    targetArea = QRect(targetArea.right(), targetArea.top(), -targetArea.width(), targetArea.height());
  if ((height < 0) != (sourceHeight < 0))
    targetArea = QRect(targetArea.left(), targetArea.bottom(), targetArea.width(), -targetArea.height());
  // HALFTONE asks for smooth scaling; the other modes pick the nearest pixels.
  return Blit(target, targetArea, source, sourceArea, rop, target->state.stretchMode == HALFTONE);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
  if (!DcOf(dc))
    return FALSE;
  QRect area = QRect(x, y, width, height).normalized();
  QBrush brush = BrushOf(dc->state.brush);
  // An inverting fill on a window outside its paint pass, as used for drag outlines and the like,
  // has its own route that takes the brush along.
  if (dc->kind == HDC__::kWindow && !dc->painter && rop == PATINVERT)
    return QzInvertOverWindow(dc, area, brush);
  return Draw(dc, [&](QPainter& painter) {
    switch (rop) {
    case BLACKNESS:
      painter.fillRect(area, Qt::black);
      break;
    case WHITENESS:
      painter.fillRect(area, Qt::white);
      break;
    case PATCOPY:
      painter.fillRect(area, brush);
      break;
    case PATINVERT:
      // Exclusive-or with the same brush a second time brings the old pixels back.
      painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      painter.fillRect(area, brush);
      break;
    default:
      painter.setCompositionMode(QPainter::RasterOp_NotDestination);
      painter.fillRect(area, Qt::black);
      break;
    }
  }) && (rop == BLACKNESS || rop == WHITENESS || rop == PATCOPY || rop == PATINVERT || rop == DSTINVERT);
}

int SetStretchBltMode(HDC dc, int mode)
{
  if (!DcOf(dc))
    return 0;
  return std::exchange(dc->state.stretchMode, mode);
}

HPEN CreatePen(int style, int width, COLORREF colour)
{
  return Track(NewPen(UINT(style), width, colour));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
  HBITMAP pattern = BitmapOf(bitmap);
  if (!pattern)
    return nullptr;
  HBRUSH brush = NewBrush(BS_PATTERN, 0);
  // The pattern is a copy, so the bitmap may be changed or deleted afterwards without affecting
  // the brush.
  brush->pattern = pattern->Picture(QRect(0, 0, pattern->width, pattern->height)).convertToFormat(QImage::Format_RGB32);
  return Track(brush);
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
  return Track(NewBrush(BS_SOLID, colour));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCSTR faceName)
{
  LOGFONT logFont{};
  logFont.lfHeight = height;
  logFont.lfWidth = width;
  logFont.lfEscapement = escapement;
  logFont.lfOrientation = orientation;
  logFont.lfWeight = weight;
  logFont.lfItalic = BYTE(italic);
  logFont.lfUnderline = BYTE(underline);
  logFont.lfStrikeOut = BYTE(strikeOut);
  logFont.lfCharSet = BYTE(charSet);
  logFont.lfOutPrecision = BYTE(outPrecision);
  logFont.lfClipPrecision = BYTE(clipPrecision);
  logFont.lfQuality = BYTE(quality);
  logFont.lfPitchAndFamily = BYTE(pitchAndFamily);
  if (faceName)
    std::strncpy(logFont.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&logFont);
}

HFONT CreateFontIndirect(const LOGFONT* logFont)
{
  return logFont ? Track(NewFont(*logFont)) : nullptr;
}

int GetTextCharset(HDC dc)
{
  if (!DcOf(dc))
    return DEFAULT_CHARSET;
  BYTE charSet = static_cast<HFONT__*>(dc->state.font)->logFont.lfCharSet;
  // The default set is reported as ANSI, so a caller with a valid DC gets a concrete character
  // set.
  return charSet == DEFAULT_CHARSET ? ANSI_CHARSET : charSet;
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics)
{
  if (!DcOf(dc) || !metrics)
    return FALSE;
  QFont font = FontOf(dc);
  QFontMetrics fontMetrics(font);
  *metrics = TEXTMETRIC{};
  metrics->tmAscent = fontMetrics.ascent();
  metrics->tmDescent = fontMetrics.descent();
  metrics->tmHeight = metrics->tmAscent + metrics->tmDescent;
  // The part of the line height beyond the character size: ascent 15 and descent 4 with a 16-pixel
  // font give 3.
  metrics->tmInternalLeading = std::max(0, metrics->tmHeight - font.pixelSize());
  metrics->tmExternalLeading = std::max(0, fontMetrics.leading());
  metrics->tmAveCharWidth = fontMetrics.averageCharWidth();
  metrics->tmMaxCharWidth = fontMetrics.maxWidth();
  metrics->tmWeight = font.weight();
  metrics->tmItalic = font.italic();
  metrics->tmUnderlined = font.underline();
  metrics->tmStruckOut = font.strikeOut();
  metrics->tmCharSet = BYTE(GetTextCharset(dc));
  metrics->tmFirstChar = ' ';
  metrics->tmLastChar = '~';
  metrics->tmDefaultChar = '?';
  metrics->tmBreakChar = ' ';
  return TRUE;
}

BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int length, LPSIZE size)
{
  if (!DcOf(dc) || !text || !size)
    return FALSE;
  // The width is the advance, meaning where following text would start. The height is that of a
  // line in this font, whatever the text is.
  QFontMetrics metrics(FontOf(dc));
  size->cx = metrics.horizontalAdvance(TextOf(text, length));
  size->cy = metrics.height();
  return TRUE;
}

COLORREF SetTextColor(HDC dc, COLORREF colour)
{
  // Returns the old colour so that the caller can put it back. An invalid DC gives CLR_INVALID,
  // which no real colour equals.
  return DcOf(dc) ? std::exchange(dc->state.textColour, colour) : CLR_INVALID;
}

COLORREF GetTextColor(HDC dc)
{
  return DcOf(dc) ? dc->state.textColour : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF colour)
{
  return DcOf(dc) ? std::exchange(dc->state.backColour, colour) : CLR_INVALID;
}

COLORREF GetBkColor(HDC dc)
{
  return DcOf(dc) ? dc->state.backColour : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode)
{
  return DcOf(dc) ? std::exchange(dc->state.backMode, mode) : 0;
}

int GetBkMode(HDC dc)
{
  return DcOf(dc) ? dc->state.backMode : 0;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
  if (!DcOf(dc) || dc->kind != HDC__::kMemory || !dc->state.bitmap)
    return CLR_INVALID;
  HBITMAP bitmap = dc->state.bitmap;
  if (x < 0 || y < 0 || x >= bitmap->width || y >= bitmap->height)
    return CLR_INVALID;
  // Reads the image directly, so 1-bit and 8-bit bitmaps work too, through their colour tables.
  // The row is turned for bottom-up memory.
  return QzColourRef(QColor(bitmap->image.pixel(x, bitmap->bottomUp ? bitmap->height - 1 - y : y)));
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour)
{
  bool drawn = Draw(dc, [&](QPainter& painter) { PutPixels(painter, {QPoint(x, y)}, QzColour(colour)); });
  // Returns the colour asked for, not the one stored, which may differ after rounding to 16 bits
  // or under another draw mode.
  return drawn ? colour : CLR_INVALID;
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous)
{
  if (!DcOf(dc))
    return FALSE;
  if (previous)
    *previous = dc->state.position;
  dc->state.position = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
  if (!DcOf(dc))
    return FALSE;
  QPoint from(dc->state.position.x, dc->state.position.y), to(x, y);
  QPen pen = PenOf(dc);
  bool drawn = Draw(dc, [&](QPainter& painter) {
    // A null pen draws nothing but still counts as success.
    if (pen.style() == Qt::NoPen)
      return;
    // Thin solid lines are plotted pixel by pixel so that the end point stays out; wider and
    // dashed ones are left to Qt.
    if (pen.width() <= 1 && pen.style() == Qt::SolidLine) {
      PutPixels(painter, LinePixels(from, to), pen.color());
      return;
    }
    painter.setPen(pen);
    painter.drawLine(from, to);
  });
  // The position moves on even when the drawing failed, so the next line starts where the caller
  // expects.
  dc->state.position = POINT{x, y};
  return drawn;
}

BOOL Polyline(HDC dc, const POINT* points, int count)
{
  if (!DcOf(dc) || !points || count < 2)
    return FALSE;
  // The segments use LineTo and so move the current position. It is put back at the end, since a
  // polyline must not change it.
  POINT saved = dc->state.position;
  MoveToEx(dc, points[0].x, points[0].y, nullptr);
  bool drawn = true;
  // LineTo stands first in the condition, so the remaining segments are still drawn after one has
  // failed.
  for (int i = 1; i < count; ++i)
    drawn = LineTo(dc, points[i].x, points[i].y) && drawn;
  dc->state.position = saved;
  return drawn;
}

BOOL Polygon(HDC dc, const POINT* points, int count)
{
  if (!DcOf(dc) || !points || count < 2)
    return FALSE;
  QPolygon polygon;
  for (int i = 0; i < count; ++i)
    polygon.append(QPoint(points[i].x, points[i].y));
  QPen pen = PenOf(dc);
  QBrush brush = BrushOf(dc->state.brush);
  return Draw(dc, [&](QPainter& painter) {
    painter.setPen(pen);
    painter.setBrush(brush);
    // With odd-even filling, a part that the outline encloses twice stays unfilled.
    painter.drawPolygon(polygon, Qt::OddEvenFill);
  });
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
  if (!DcOf(dc))
    return FALSE;
  QPen pen = PenOf(dc);
  QBrush brush = BrushOf(dc->state.brush);
  return Draw(dc, [&](QPainter& painter) {
    QRect area(left, top, right - left, bottom - top);
    // The right and bottom edges are exclusive. Qt's outline is one pixel larger than its
    // rectangle, so it is given one less: for 0 to 10 both the fill and the outline cover pixels 0
    // to 9.
    painter.fillRect(area, brush);
    if (pen.style() != Qt::NoPen) {
      painter.setPen(pen);
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
  });
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
  if (!DcOf(dc))
    return FALSE;
  QPen pen = PenOf(dc);
  QBrush brush = BrushOf(dc->state.brush);
  return Draw(dc, [&](QPainter& painter) {
    painter.setPen(pen);
    painter.setBrush(brush);
    // One less each way for the same reason: the outline adds a pixel, and the shape must stay
    // short of right and bottom.
    painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
  });
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
  QColor colour;
  // Both plain brushes and system-colour numbers work here. A null brush or an invalid handle
  // returns 0 with nothing drawn.
  if (!rect || !QzBrushColour(brush, &colour))
    return 0;
  return Draw(dc, [&](QPainter& painter) {
    painter.fillRect(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top), colour);
  });
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
  QColor colour;
  if (!rect || !QzBrushColour(brush, &colour))
    return 0;
  int width = rect->right - rect->left, height = rect->bottom - rect->top;
  if (width <= 0 || height <= 0)
    return 0;
  return Draw(dc, [&](QPainter& painter) {
    // The frame is four strips, one pixel thick and inside the rectangle. It is drawn with the
    // brush's colour, so the DC's pen plays no part.
    painter.fillRect(QRect(rect->left, rect->top, width, 1), colour);
    painter.fillRect(QRect(rect->left, rect->bottom - 1, width, 1), colour);
    painter.fillRect(QRect(rect->left, rect->top, 1, height), colour);
    painter.fillRect(QRect(rect->right - 1, rect->top, 1, height), colour);
  });
}

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length)
{
  if (!DcOf(dc) || !text)
    return FALSE;
  QString string = TextOf(text, length);
  QFont font = FontOf(dc);
  QzDcState state = dc->state;
  return Draw(dc, [&](QPainter& painter) {
    painter.setFont(font);
    QFontMetrics metrics(font);
    if (state.backMode == OPAQUE)
      painter.fillRect(QRect(x, y, metrics.horizontalAdvance(string), metrics.height()), QzColour(state.backColour));
    painter.setPen(QzColour(state.textColour));
    // The given y is the top of the text, while Qt wants the baseline, so the ascent is added.
    painter.drawText(QPoint(x, y + metrics.ascent()), string);
  });
}

int DrawText(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format)
{
  if (!DcOf(dc) || !text || !rect)
    return 0;
  QString string = TextOf(text, length);
  QFont font = FontOf(dc);
  QFontMetrics metrics(font);
  QRect area(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  int flags = TextFlags(format);
  // Pure measuring uses a huge square, so the rectangle's present size does not limit the result.
  // With word breaking the given width has to stay, because it decides where lines wrap.
  QRect bounds = metrics.boundingRect(format & DT_CALCRECT && !(format & DT_WORDBREAK) ? QRect(area.topLeft(), QSize(1 << 20, 1 << 20)) : area,
                                      flags, string);
  // Measuring only resizes the rectangle from its top left corner and draws nothing.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + bounds.width();
    rect->bottom = rect->top + bounds.height();
    return bounds.height();
  }
  QzDcState state = dc->state;
  bool drawn = Draw(dc, [&](QPainter& painter) {
    painter.setFont(font);
    // The clip needs no undoing, because it ends with Draw's restore or with its temporary
    // painter.
    if (!(format & DT_NOCLIP))
      painter.setClipRect(area);
    if (state.backMode == OPAQUE)
      painter.fillRect(bounds, QzColour(state.backColour));
    painter.setPen(QzColour(state.textColour));
    painter.drawText(area, flags, string);
  });
  return drawn ? bounds.height() : 0;
}

int GetDeviceCaps(HDC dc, int index)
{
  if (!DcOf(dc))
    return 0;
  QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
  // Without a screen a size of 1024 by 768 is assumed, so callers never divide by zero.
  QRect geometry = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  int screenBits = 32;
  // The screen that grabs read is the X display's, where there is one.
  if (X11Desktop* desktop = X11Desktop::Get()) {
    geometry = QRect(0, 0, desktop->GetWidth(), desktop->GetHeight());
    screenBits = desktop->GetBitsPerPixel();
  }
  switch (index) {
  case BITSPIXEL:
    // The stock bitmap's single bit says nothing about the DC's use, so a memory DC that still
    // holds it answers 32.
    if (dc->kind == HDC__::kMemory && dc->state.bitmap && !dc->state.bitmap->stock)
      return dc->state.bitmap->bitCount;
    return dc->kind == HDC__::kMemory ? 32 : screenBits;
  case PLANES:
    return 1;
  case HORZRES:
    return geometry.width();
  case VERTRES:
    return geometry.height();
  case LOGPIXELSX:
  case LOGPIXELSY:
    return 96;
  case NUMCOLORS:
    // Minus one is the GDI answer for a device with more than 8 bits per pixel.
    return -1;
  case SIZEPALETTE:
    return 0;
  default:
    return 0;
  }
}

int SaveDC(HDC dc)
{
  if (!DcOf(dc))
    return 0;
  dc->saved.push_back(dc->state);
  // The result is the new depth, counted from 1, because 0 means failure. It is the number
  // RestoreDC takes.
  return int(dc->saved.size());
}

BOOL RestoreDC(HDC dc, int saved)
{
  if (!DcOf(dc))
    return FALSE;
  int count = int(dc->saved.size());
  // Positive numbers count from the bottom of the stack and negative ones from the top: with three
  // saved states, both 3 and -1 mean index 2.
  int index = saved < 0 ? count + saved : saved - 1;
  if (index < 0 || index >= count)
    return FALSE;
  QzDcState state = dc->saved[size_t(index)];
  // The restored state and those saved after it are dropped, so their numbers become invalid.
  dc->saved.resize(size_t(index));
  // Saved states hold no count of their own. When the bitmap changes, the count moves from the
  // current one to the one coming back.
  if (dc->kind == HDC__::kMemory && state.bitmap != dc->state.bitmap) {
    dc->state.bitmap->selectedCount--;
    state.bitmap->selectedCount++;
  }
  dc->state = state;
  if (dc->painter)
    dc->painter->setFont(FontOf(dc));
  return TRUE;
}

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name)
{
  HRSRC resource = FindResource(instance, name, RT_BITMAP);
  if (!resource)
    return nullptr;
  auto* bytes = static_cast<const uchar*>(LockResource(LoadResource(instance, resource)));
  QImage picture = QImage::fromData(bytes, int(SizeofResource(instance, resource)), "BMP");
  if (picture.isNull())
    return nullptr;
  // The result always has 32 bits with the top row first, whatever depth the resource has, so it
  // can be drawn on at once.
  HBITMAP bitmap = NewBitmap(picture.width(), picture.height(), 32, false, false, nullptr, nullptr, 0);
  if (bitmap)
    bitmap->SetPicture(picture);
  return bitmap;
}
