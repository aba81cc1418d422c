#include "CBitmapLoader.h"

#include <new>

namespace {

// Room for the header and the three colour masks of a 16-bit format.
union BitmapFormat {
  BITMAPINFO info;
  unsigned char bytes[sizeof(BITMAPINFOHEADER) + 3 * sizeof(DWORD)];
};

// Fills in the bitmap's own format as a display device context reports it.
bool QueryFormat(HBITMAP bitmap, HDC display, BitmapFormat& format)
{
  format = BitmapFormat{};
  format.info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  return GetDIBits(display, bitmap, 0, 0, nullptr, &format.info, DIB_RGB_COLORS) != 0;
}

// Reads the whole file into a movable block; null when it is missing, empty or unreadable.
HGLOBAL ReadFileToBlock(const char* path, DWORD& size)
{
  HANDLE file = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return nullptr;
  HGLOBAL memory = nullptr;
  DWORD high = 0;
  size = GetFileSize(file, &high);
  if (size != 0 && size != INVALID_FILE_SIZE && high == 0) {
    memory = GlobalAlloc(GMEM_MOVEABLE, size);
    void* data = memory ? GlobalLock(memory) : nullptr;
    DWORD read = 0;
    bool complete = data && ReadFile(file, data, size, &read, nullptr) && read == size;
    if (data)
      GlobalUnlock(memory);
    if (!complete && memory)
      memory = GlobalFree(memory);
  }
  CloseHandle(file);
  return memory;
}

} // namespace

CBitmapLoader::~CBitmapLoader()
{
  CBitmapLoader::Detach();
}

bool CBitmapLoader::Load(const char* path)
{
  Detach();
  if (!path)
    return false;
  DWORD size = 0;
  HGLOBAL memory = ReadFileToBlock(path, size);
  if (!memory)
    return false;
  // The stream must not free the block: it is freed once, here.
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(memory, FALSE, &stream))) {
    GlobalFree(memory);
    return false;
  }
  HRESULT loaded = (mFit ? QzOleLoadPictureFitting : QzOleLoadPictureCovering)(
      stream, LONG(size), mRoomWidth, mRoomHeight, IID_IPicture, reinterpret_cast<void**>(&mPicture));
  stream->Release();
  bool result = false;
  OLE_HANDLE handle = 0;
  if (SUCCEEDED(loaded) && mPicture && SUCCEEDED(mPicture->get_Handle(&handle))) {
    mBitmap = reinterpret_cast<HBITMAP>(handle);
    BITMAP object{};
    result = mBitmap && GetObject(mBitmap, sizeof(object), &object) != 0 && GetObjectType(mBitmap) == OBJ_BITMAP;
  }
  GlobalFree(memory);
  return result;
}

void CBitmapLoader::Detach()
{
  mBitmap = nullptr;
  if (mPicture)
    mPicture->Release();
  mPicture = nullptr;
}

int CBitmapLoader::GetWidth()
{
  BITMAP object{};
  return mBitmap && GetObject(mBitmap, sizeof(object), &object) ? object.bmWidth : 0;
}

int CBitmapLoader::GetHeight()
{
  BITMAP object{};
  return mBitmap && GetObject(mBitmap, sizeof(object), &object) ? object.bmHeight : 0;
}

EColorFormat CBitmapLoader::GetColor()
{
  if (!mBitmap)
    return colorNone;
  HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  BitmapFormat format;
  bool known = display && QueryFormat(mBitmap, display, format);
  if (display)
    DeleteDC(display);
  if (!known)
    return colorNone;
  const DWORD* masks = reinterpret_cast<const DWORD*>(format.bytes + sizeof(BITMAPINFOHEADER));
  switch (format.info.bmiHeader.biBitCount) {
  case 8:
    return color8Bit;
  case 16:
    return masks[0] == 0xF800 ? colorRgb565 : colorRgb555;
  case 24:
    return colorRgb24;
  case 32:
    return colorRgb32;
  default:
    return colorNone;
  }
}

unsigned char* CBitmapLoader::GetData()
{
  if (!mBitmap)
    return nullptr;
  HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  if (!display)
    return nullptr;
  BitmapFormat format;
  unsigned char* data = nullptr;
  if (QueryFormat(mBitmap, display, format) && format.info.bmiHeader.biSizeImage) {
    BITMAPINFOHEADER& header = format.info.bmiHeader;
    data = new (std::nothrow) unsigned char[header.biSizeImage];
    // The bitmap's own format, so the copy fills exactly the measured bytes; bottom row
    // first, as the display hands out a picture's bits.
    UINT lines = UINT(header.biHeight < 0 ? -int64_t(header.biHeight) : header.biHeight);
    header.biHeight = LONG(lines);
    if (data && GetDIBits(display, mBitmap, 0, lines, data, &format.info, DIB_RGB_COLORS) != int(lines)) {
      delete[] data;
      data = nullptr;
    }
  }
  DeleteDC(display);
  return data;
}
