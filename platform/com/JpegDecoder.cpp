/*
 * Decodes JPEG bytes through libjpeg straight into a 32-bit bitmap section, shrinking during the
 * decode when the room allows it. QzDecodeJpeg owns the decoder and its error state, Decode makes
 * the library calls in their required order, and ChooseScale sets the scale between reading the
 * header and starting output. Library errors jump back into Decode, which deletes a section
 * already made; the decoder is destroyed after Decode returns, whatever the result. The size check
 * and the section maker also serve the general picture loader.
 */
#include "JpegDecoder.h"

#include "com_picture.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdint>

#include <jpeglib.h>

namespace {

// manager must stay the first member: the library holds only a pointer to it, and LeaveDecode
// casts that pointer back to reach jump.
struct SJpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void LeaveDecode(j_common_ptr info)
{
  std::longjmp(reinterpret_cast<SJpegError*>(info->err)->jump, 1);
}

// Recoverable damage (extraneous bytes, a bad restart) is not worth a line on stderr.
void IgnoreMessage(j_common_ptr) {}

bool Covers(const jpeg_decompress_struct& info, const QSize& cover)
{
  return int(info.output_width) >= cover.width() && int(info.output_height) >= cover.height();
}

// The smallest scale of eighths whose output still covers the room, or the whole picture;
// the decoder rounds each side up.
void ChooseScale(jpeg_decompress_struct& info, const SPictureRoom& room)
{
  const QSize cover = room.CoverFor(QSize(int(info.image_width), int(info.image_height)));
  unsigned eighths = 8;
  info.scale_denom = 8;
  // Scales are tried upwards and the first that covers ends the loop. A 4000x2000 picture with a
  // cover of 1000x500 fails at 1/8 (500x250) and stops at 2/8 (1000x500).
  for (unsigned tried = 1; cover.isValid() && tried < eighths; ++tried) {
    info.scale_num = tried;
    jpeg_calc_output_dimensions(&info);
    if (Covers(info, cover))
      eighths = tried;
  }
  info.scale_num = eighths;
}

// Kept apart from anything with a destructor: the decoder's errors leave through longjmp.
EJpegDecode Decode(jpeg_decompress_struct& info, SJpegError& error, const QByteArray& bytes, const SPictureRoom& room,
                   HBITMAP* bitmap, QSize* decoded)
{
  // volatile because it changes after setjmp: an ordinary local would have an indeterminate value
  // once longjmp returns there.
  HBITMAP volatile section = nullptr;
  if (setjmp(error.jump)) {
    if (section)
      DeleteObject(section);
    return EJpegDecode::kInvalid;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
    return EJpegDecode::kUnsupported;
  if (!PictureSizeAllowed(QSize(int(info.image_width), int(info.image_height))))
    return EJpegDecode::kInvalid;
  // Four bytes per pixel in the section's own order, so rows need no conversion afterwards.
  info.out_color_space = JCS_EXT_BGRX;
  ChooseScale(info, room);
  jpeg_start_decompress(&info);
  const QSize size(int(info.output_width), int(info.output_height));
  void* bits = nullptr;
  section = NewPictureSection(size, &bits);
  if (!section) {
    jpeg_abort_decompress(&info);
    return EJpegDecode::kInvalid;
  }
  const size_t row = size_t(size.width()) * 4;
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[] = {static_cast<JSAMPROW>(bits) + size_t(info.output_height - 1 - info.output_scanline) * row};
    jpeg_read_scanlines(&info, rows, 1);
  }
  jpeg_finish_decompress(&info);
  *bitmap = section;
  *decoded = size;
  return EJpegDecode::kDecoded;
}

} // namespace

QSize SPictureRoom::CoverFor(const QSize& picture) const
{
  if (picture.isEmpty() || size.isEmpty())
    return QSize();
  if (!fit)
    return size;
  // The smaller ratio keeps the whole picture inside the box: 4000x2000 in 1000x1000 gives 0.25
  // and so 1000x500.
  double scale = std::min(double(size.width()) / picture.width(), double(size.height()) / picture.height());
  return QSize(int(std::ceil(picture.width() * scale)), int(std::ceil(picture.height() * scale)));
}

bool PictureSizeAllowed(const QSize& size)
{
  // Both limits matter: 16384x16384 passes the side limit, but its 268435456 pixels exceed the
  // pixel limit. The product is taken in 64 bits.
  return size.width() > 0 && size.height() > 0 && size.width() <= QZ_PICTURE_MAX_SIDE &&
         size.height() <= QZ_PICTURE_MAX_SIDE && int64_t(size.width()) * size.height() <= QZ_PICTURE_MAX_PIXELS;
}

HBITMAP NewPictureSection(const QSize& size, void** bits)
{
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = size.width();
  info.bmiHeader.biHeight = size.height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = DWORD(int64_t(size.width()) * size.height() * 4);
  *bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
  if (bitmap && !*bits) {
    DeleteObject(bitmap);
    bitmap = nullptr;
  }
  return bitmap;
}

EJpegDecode QzDecodeJpeg(const QByteArray& bytes, const SPictureRoom& room, HBITMAP* bitmap, QSize* decoded)
{
  jpeg_decompress_struct info{};
  SJpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = LeaveDecode;
  error.manager.output_message = IgnoreMessage;
  EJpegDecode result = Decode(info, error, bytes, room, bitmap, decoded);
  // Also after a failed creation: destroying what was never made does nothing.
  jpeg_destroy_decompress(&info);
  return result;
}
