/*
 * Keeps offscreen pictures, each a single record that owns its pixels and the PixMap describing
 * them. Handles given out point into that record, so they and the base address are good only until
 * DisposeGWorld deletes it.
 */
#include "FrameDrawer.h"
#include "GWorldRecord.h"

#include <new>

namespace {

int BytesPerPixel(OSType format)
{
  switch (format) {
  case k24BGRPixelFormat:
    return 3;
  case k32RGBAPixelFormat:
  case k32ABGRPixelFormat:
  case k32BGRAPixelFormat:
    return 4;
  default:
    // Serves the 16-bit and the packed 4:2:2 formats; QTNewGWorld has turned unknown ones away
    // before asking.
    return 2;
  }
}

} // namespace

OSErr QTNewGWorld(GWorldPtr* offscreen, OSType pixelFormat, const Rect* bounds, CTabHandle, GDHandle, GWorldFlags)
{
  if (!offscreen || !bounds)
    return paramErr;
  *offscreen = nullptr;
  if (!CanDrawPixelFormat(pixelFormat))
    return cDepthErr;
  long width = long(bounds->right) - bounds->left, height = long(bounds->bottom) - bounds->top;
  if (width <= 0 || height <= 0)
    return paramErr;
  auto* world = new (std::nothrow) OpaqueGrafPtr;
  if (!world)
    return memFullErr;
  // Rows on 16-byte boundaries, as offscreen pictures are laid out for speed.
  long rowBytes = (width * BytesPerPixel(pixelFormat) + 15) / 16 * 16;
  try {
    // A row of 6 pixels at 3 bytes needs 18 bytes and takes 32. The vector reports lack of memory
    // by throwing, hence a catch here beside the null test above.
    world->pixels.assign(size_t(rowBytes * height), 0);
  } catch (const std::bad_alloc&) {
    delete world;
    return memFullErr;
  }
  world->map = {reinterpret_cast<Ptr>(world->pixels.data()), rowBytes, *bounds, pixelFormat};
  world->mapPointer = &world->map;
  *offscreen = world;
  return noErr;
}

void DisposeGWorld(GWorldPtr offscreen)
{
  delete offscreen;
}

PixMapHandle GetGWorldPixMap(GWorldPtr offscreen)
{
  return offscreen ? &offscreen->mapPointer : nullptr;
}

// The pixels never move, so locking always holds them.
Boolean LockPixels(PixMapHandle pixels)
{
  return pixels && *pixels;
}

void UnlockPixels(PixMapHandle) {}

Ptr GetPixBaseAddr(PixMapHandle pixels)
{
  return pixels && *pixels ? (*pixels)->baseAddr : nullptr;
}

long QTGetPixMapHandleRowBytes(PixMapHandle pixels)
{
  return pixels && *pixels ? (*pixels)->rowBytes : 0;
}
