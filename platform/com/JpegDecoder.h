// The OLE picture loader's JPEG path: the picture is decoded straight into a new bottom-up
// 32-bit DIB section, at the smallest scale of eighths (1/8 ... 8/8) at which it still covers
// the size it is shown at, so that a photo shown small never exists whole in memory.
#pragma once

#include "win_gdi.h"

#include <QByteArray>
#include <QSize>

// The room a picture is shown in: a size it must cover, or a box it is fitted into with its
// shape kept. An empty size asks for the whole picture.
struct SPictureRoom {
  QSize size;
  bool fit;

  // The size a picture of that size must cover; invalid for a whole decode.
  QSize CoverFor(const QSize& picture) const;
};

// Within the pictures' cap on sides and pixels.
bool PictureSizeAllowed(const QSize& size);

// A bottom-up 32-bit section of that size and its pixels (zeroed), or null: the row order
// of a frame, so that frame makers can take the picture as it is.
HBITMAP NewPictureSection(const QSize& size, void** bits);

enum class EJpegDecode { kDecoded, kInvalid, kUnsupported };

// kDecoded with the section and its size; kInvalid for data that is no picture the cap
// allows; kUnsupported for colours the decoder does not turn into RGB (CMYK), which the
// general readers take.
EJpegDecode QzDecodeJpeg(const QByteArray& bytes, const SPictureRoom& room, HBITMAP* bitmap, QSize* decoded);
