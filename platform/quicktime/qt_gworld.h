// Offscreen pictures that a movie draws its frames into, in a chosen pixel format.
#pragma once

#include "qt_types.h"

typedef struct OpaqueGrafPtr* CGrafPtr;
typedef CGrafPtr GWorldPtr;
typedef struct OpaqueGDevice** GDHandle;
typedef struct OpaqueColorTable** CTabHandle;
typedef uint32_t GWorldFlags;

// Rows run from the top; each row starts on a 16-byte boundary.
struct PixMap {
  Ptr baseAddr;
  long rowBytes;
  Rect bounds;
  OSType pixelFormat;
};
typedef PixMap* PixMapPtr;
typedef PixMapPtr* PixMapHandle;

enum : OSType {
  k16LE555PixelFormat = 'L555',
  k16LE565PixelFormat = 'L565',
  k24BGRPixelFormat = '24BG',
  k32RGBAPixelFormat = 'RGBA',
  k32ABGRPixelFormat = 'ABGR',
  k32BGRAPixelFormat = 'BGRA',
  kUYVY422PixelFormat = 'UYVY',
  kYUVSPixelFormat = 'yuvs',
  kYVYU422PixelFormat = 'YVYU'
};

// cDepthErr for a pixel format the layer cannot draw, paramErr for an empty rectangle.
OSErr QTNewGWorld(GWorldPtr* offscreen, OSType pixelFormat, const Rect* bounds, CTabHandle colours, GDHandle device,
                  GWorldFlags flags);
void DisposeGWorld(GWorldPtr offscreen);
PixMapHandle GetGWorldPixMap(GWorldPtr offscreen);
Boolean LockPixels(PixMapHandle pixels);
void UnlockPixels(PixMapHandle pixels);
Ptr GetPixBaseAddr(PixMapHandle pixels);
long QTGetPixMapHandleRowBytes(PixMapHandle pixels);
