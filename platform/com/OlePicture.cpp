/*
 * Turns BMP, JPEG or GIF data from a stream into a COM picture object that owns a 32-bit bitmap.
 * The public loaders differ only in the room they ask for; LoadPicture reads the bytes, recognizes
 * the format by its leading bytes, rejects incomplete JPEGs, decodes and wraps the result. Decode
 * prefers the direct JPEG path and otherwise uses Qt's image readers, which work at full size
 * here. Ownership of the bitmap passes from Decode to LoadPicture and then to the OlePicture,
 * whose destructor deletes it.
 */
#include "com_picture.h"

#include "JpegDecoder.h"
#include "com_answer.h"
#include "com_object.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstring>
#include <new>

namespace {

class OlePicture : public TComObject<IPicture, IID_IPicture> {
public:
  OlePicture(HBITMAP bitmap, int width, int height) : mBitmap(bitmap), mWidth(width), mHeight(height) {}

  // The handle is lent, not given: the picture still deletes the bitmap, so use it only while
  // holding a reference.
  STDMETHODIMP get_Handle(OLE_HANDLE* handle) override
  {
    return QzAnswer(handle, reinterpret_cast<OLE_HANDLE>(mBitmap));
  }
  STDMETHODIMP get_Type(SHORT* type) override { return QzAnswer(type, SHORT(PICTYPE_BITMAP)); }
  STDMETHODIMP get_Width(OLE_XSIZE_HIMETRIC* width) override { return QzAnswer(width, ToHimetric(mWidth)); }
  STDMETHODIMP get_Height(OLE_YSIZE_HIMETRIC* height) override { return QzAnswer(height, ToHimetric(mHeight)); }

protected:
  ~OlePicture() override { DeleteObject(mBitmap); }

private:
  // An inch is 2540 hundredths of a millimetre and 96 pixels. Adding 48 rounds to the nearest
  // unit: 100 pixels give 254048 / 96 = 2646.
  static LONG ToHimetric(int pixels) { return LONG((int64_t(pixels) * 2540 + 48) / 96); }

  HBITMAP mBitmap;
  int mWidth;
  int mHeight;
};

bool ReadStream(LPSTREAM stream, LONG size, QByteArray& bytes)
{
  ULONGLONG wanted = ULONGLONG(size);
  if (size <= 0) {
    STATSTG stat{};
    ULARGE_INTEGER here{};
    // Seeking by 0 from the current position only reports where the stream stands, so just the
    // rest is wanted: 100 bytes at position 30 leave 70.
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || FAILED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &here)))
      return false;
    wanted = stat.cbSize.QuadPart > here.QuadPart ? stat.cbSize.QuadPart - here.QuadPart : 0;
  }
  if (wanted == 0 || wanted > ULONGLONG(INT32_MAX))
    return false;
  bytes.resize(qsizetype(wanted));
  ULONG read = 0;
  // A short read fails too, so a given size that runs past the end of the stream is refused.
  if (FAILED(stream->Read(bytes.data(), ULONG(wanted), &read)) || read != wanted)
    return false;
  return true;
}

const char* FormatOf(const QByteArray& bytes)
{
  if (bytes.startsWith("BM"))
    return "bmp";
  if (bytes.startsWith("\xFF\xD8\xFF"))
    return "jpeg";
  if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
    return "gif";
  return nullptr;
}

bool IsRestartMarker(uint8_t marker)
{
  return marker >= 0xD0 && marker <= 0xD7;
}

// The JPEG decoder fills a cut-off picture with grey and reports success; a picture is
// accepted only when its segments run whole up to the end-of-image marker.
bool JpegIsComplete(const QByteArray& bytes)
{
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
  // Starts after the two-byte start-of-image marker, which FormatOf has already matched.
  size_t size = size_t(bytes.size()), at = 2;
  for (;;) {
    if (at >= size || data[at] != 0xFF)
      return false;
    while (at < size && data[at] == 0xFF)
      at++;
    if (at >= size)
      return false;
    uint8_t marker = data[at++];
    if (marker == 0xD9)
      return true;
    if (marker == 0x01 || IsRestartMarker(marker))
      continue;
    if (at + 2 > size)
      return false;
    // The big-endian length counts its own two bytes but not the marker: 00 10 means 16, two for
    // the length and 14 of payload.
    size_t length = size_t(data[at]) << 8 | data[at + 1];
    if (length < 2 || at + length > size)
      return false;
    at += length;
    // Only a start-of-scan segment is followed by coded data; after another segment the next
    // marker must come at once.
    if (marker != 0xDA)
      continue;
    // Entropy-coded data runs to the next marker that is neither a stuffed byte nor a restart.
    while (at + 1 < size && !(data[at] == 0xFF && data[at + 1] != 0x00 && !IsRestartMarker(data[at + 1])))
      at++;
    if (at + 1 >= size)
      return false;
  }
}

// Decodes into a new section. JPEGs go straight into it at the scale their room needs;
// other pictures are read whole and converted into it.
HBITMAP Decode(const QByteArray& bytes, const char* format, const SPictureRoom& room, QSize& decoded)
{
  HBITMAP bitmap = nullptr;
  if (std::strcmp(format, "jpeg") == 0) {
    EJpegDecode result = QzDecodeJpeg(bytes, room, &bitmap, &decoded);
    // Only kUnsupported falls through to the general readers; a JPEG found invalid is not tried
    // again.
    if (result != EJpegDecode::kUnsupported)
      return result == EJpegDecode::kDecoded ? bitmap : nullptr;
  }
  // The readers' own cap (256 MB by default) would refuse pictures within ours.
  static const bool sLimitRaised = [] {
    // The limit is in megabytes and holds for the whole process. 256000000 * 4 / 1048576 is 976 in
    // whole numbers, and the added 1 covers the dropped remainder.
    QImageReader::setAllocationLimit(int(QZ_PICTURE_MAX_PIXELS * 4 / (1024 * 1024)) + 1);
    return true;
  }();
  (void)sLimitRaised;
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly))
    return nullptr;
  QImageReader reader(&buffer, format);
  reader.setAutoTransform(false);
  reader.setDecideFormatFromContent(false);
  QSize announced = reader.size();
  // Where the reader can announce a size, an oversized picture is refused before its pixels are
  // decoded. The check after reading covers readers that announce none.
  if (announced.isValid() && !PictureSizeAllowed(announced))
    return nullptr;
  QImage image;
  if (!reader.read(&image) || image.isNull() || !PictureSizeAllowed(image.size()))
    return nullptr;
  decoded = image.size();
  // As blue, green, red, unused.
  QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  void* bits = nullptr;
  if (rgb.isNull() || !(bitmap = NewPictureSection(decoded, &bits)))
    return nullptr;
  const size_t row = size_t(decoded.width()) * 4;
  for (int y = 0; y < decoded.height(); ++y)
    std::memcpy(static_cast<uint8_t*>(bits) + size_t(decoded.height() - 1 - y) * row, rgb.constScanLine(y), row);
  return bitmap;
}

HRESULT LoadPicture(LPSTREAM stream, LONG size, const SPictureRoom& room, REFIID iid, LPVOID* picture)
{
  if (!picture)
    return E_POINTER;
  *picture = nullptr;
  if (!stream)
    return E_POINTER;
  QByteArray bytes;
  if (!ReadStream(stream, size, bytes))
    return CTL_E_INVALIDPICTURE;
  const char* format = FormatOf(bytes);
  if (!format || (std::strcmp(format, "jpeg") == 0 && !JpegIsComplete(bytes)))
    return CTL_E_INVALIDPICTURE;
  QSize decoded;
  HBITMAP bitmap = Decode(bytes, format, room, decoded);
  if (!bitmap)
    return CTL_E_INVALIDPICTURE;
  auto* created = new (std::nothrow) OlePicture(bitmap, decoded.width(), decoded.height());
  if (!created) {
    DeleteObject(bitmap);
    return E_OUTOFMEMORY;
  }
  // The object starts with one reference. QueryInterface adds the caller's and Release drops the
  // first, so a refused iid destroys the object and its bitmap here.
  HRESULT result = created->QueryInterface(iid, picture);
  created->Release();
  return result;
}

} // namespace

HRESULT OleLoadPicture(LPSTREAM stream, LONG size, BOOL, REFIID iid, LPVOID* picture)
{
  return QzOleLoadPictureCovering(stream, size, 0, 0, iid, picture);
}

HRESULT QzOleLoadPictureCovering(LPSTREAM stream, LONG size, LONG width, LONG height, REFIID iid, LPVOID* picture)
{
  return LoadPicture(stream, size, {QSize(int(width), int(height)), false}, iid, picture);
}

HRESULT QzOleLoadPictureFitting(LPSTREAM stream, LONG size, LONG width, LONG height, REFIID iid, LPVOID* picture)
{
  return LoadPicture(stream, size, {QSize(int(width), int(height)), true}, iid, picture);
}
