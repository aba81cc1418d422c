// OLE pictures: the picture object and its loader, which decodes BMP, JPEG and GIF data
// (the first frame) into a 32-bit DIB section at the picture's own size.
#pragma once

#include "com_stream.h"
#include "win_gdi.h"

// Handles are pointer-wide in this layer, so the picture's handle type is too.
typedef UINT_PTR OLE_HANDLE;
typedef LONG OLE_XSIZE_HIMETRIC;
typedef LONG OLE_YSIZE_HIMETRIC;

#define PICTYPE_UNINITIALIZED (-1)
#define PICTYPE_NONE 0
#define PICTYPE_BITMAP 1
#define PICTYPE_METAFILE 2
#define PICTYPE_ICON 3
#define PICTYPE_ENHMETAFILE 4

// The data is not a picture of a format the loader decodes.
#define CTL_E_INVALIDPICTURE ((HRESULT)0x800A01E1)

// Pictures past these are refused before any pixel is decoded.
#define QZ_PICTURE_MAX_SIDE 16384
#define QZ_PICTURE_MAX_PIXELS 256000000LL

DEFINE_GUID(IID_IPicture, 0x7bf80980, 0xbf32, 0x101a, 0x8b, 0xbb, 0x00, 0xaa, 0x00, 0x30, 0x0c, 0xab);

// The picture owns its bitmap and deletes it when its last reference goes.
struct IPicture : public IUnknown {
  STDMETHOD(get_Handle)(OLE_HANDLE* handle) PURE;
  STDMETHOD(get_Type)(SHORT* type) PURE;
  // The size in hundredths of a millimetre at 96 pixels per inch.
  STDMETHOD(get_Width)(OLE_XSIZE_HIMETRIC* width) PURE;
  STDMETHOD(get_Height)(OLE_YSIZE_HIMETRIC* height) PURE;

protected:
  ~IPicture() = default;
};
typedef IPicture* LPPICTURE;

// Reads size bytes of the stream (0: up to its end) and decodes them. Safe on any thread.
// CTL_E_INVALIDPICTURE for data that is empty, of another format, too large or damaged.
HRESULT OleLoadPicture(LPSTREAM stream, LONG size, BOOL runMode, REFIID iid, LPVOID* picture);
// As OleLoadPicture, for a picture that will be shown no larger than width x height: a
// JPEG may decode at a reduced scale that still covers that size on both axes, and the
// picture then has that reduced size. 0 x 0 decodes at full size.
HRESULT QzOleLoadPictureCovering(LPSTREAM stream, LONG size, LONG width, LONG height, REFIID iid, LPVOID* picture);
// As QzOleLoadPictureCovering, for a picture shown with its own shape fitted into width x
// height: the reduced scale need only cover the size the picture is fitted at.
HRESULT QzOleLoadPictureFitting(LPSTREAM stream, LONG size, LONG width, LONG height, REFIID iid, LPVOID* picture);
