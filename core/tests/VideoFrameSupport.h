// Frames for the conversion tests, laid out here independently of the code under test,
// so that a wrong plane order or sample position shows.
#pragma once

#include "CVideoScaler.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

namespace video_test {

using Frame = std::vector<unsigned char>;

// A rectangle as (x, y, width, height), for comparing placements.
struct SRect {
  unsigned x, y, w, h;
  bool operator==(const SRect&) const = default;
};

inline std::ostream& operator<<(std::ostream& s, const SRect& r)
{
  return s << "(" << r.x << "," << r.y << "," << r.w << "," << r.h << ")";
}

using Sample = std::array<int, 3>;  // (R, G, B) or (Y, U, V)

// Buffer size of a whole frame. Only RGB24 pads its rows, to four bytes: width 5 takes 16. Planar
// sizes add both chroma planes to the luma, so 4 x 4 in 4:2:0 is 24 bytes. A format not listed
// counts as four bytes a pixel.
inline size_t Bytes(EColorFormat colour, unsigned w, unsigned h)
{
  switch (colour) {
  case colorRgb555:
  case colorRgb565:
  case colorUyvy:
  case colorYuy2:
  case colorYvyu:
    return size_t(2) * w * h;
  case colorRgb24:
    return size_t((3 * w + 3) & ~3u) * h;
  case colorIyuv:
  case colorYv12:
    return size_t(w) * h * 3 / 2;
  case colorYvu9:
    return size_t(w) * h * 9 / 8;
  case colorLuma:
    return size_t(w) * h;
  default:
    return size_t(4) * w * h;
  }
}

// For planar formats this is not the luma stride: YV12 at width 4 gives 6. Offsets therefore uses
// it only for packed layouts.
inline size_t RowBytes(EColorFormat colour, unsigned w)
{
  return Bytes(colour, w, 1);
}

// Byte offset of each of the three samples of pixel (x, y); -1 where the format has none.
inline std::array<long, 3> Offsets(EColorFormat colour, unsigned w, unsigned h, unsigned x, unsigned y)
{
  long row = long(y) * long(RowBytes(colour, w));
  switch (colour) {
  case colorRgb24:
    // RGB24 is stored blue first, so the red sample is the third byte.
    return {row + 3 * x + 2, row + 3 * x + 1, row + 3 * x};
  case colorRgba32:
    return {row + 4 * x, row + 4 * x + 1, row + 4 * x + 2};
  case colorAbgr32:
    return {row + 4 * x + 3, row + 4 * x + 2, row + 4 * x + 1};
  case colorArgb32:
  case colorRgb32:
    return {row + 4 * x + 2, row + 4 * x + 1, row + 4 * x};
  case colorAyuv:
    return {row + 4 * x + 1, row + 4 * x + 2, row + 4 * x + 3};
  case colorUyvy:
  case colorYuy2:
  case colorYvyu: {
    // Four bytes hold two pixels, which share U and V. In YUY2 pixel 3 lies in the group at 4,
    // with luma at 6, U at 5 and V at 7.
    long group = row + 4 * (x / 2);
    long luma = group + 2 * (x % 2) + (colour == colorUyvy ? 1 : 0);
    if (colour == colorUyvy)
      return {luma, group, group + 2};
    if (colour == colorYuy2)
      return {luma, group + 1, group + 3};
    return {luma, group + 3, group + 1};
  }
  case colorIyuv:
  case colorYv12:
  case colorYvu9: {
    // The side of the square of pixels that shares one chroma sample.
    unsigned s = colour == colorYvu9 ? 4 : 2;
    long lumaPlane = long(w) * h;
    long chroma = long(y / s) * (w / s) + x / s;
    // For a 4 x 4 YV12 frame the planes start at 0, 16 and 20. Pixel (3, 2) has chroma index 1 * 2
    // + 1 = 3, so its V is at 19 and its U at 23.
    long first = lumaPlane, second = lumaPlane + lumaPlane / (s * s);
    // Only IYUV stores U first; the other two store V first.
    long u = colour == colorIyuv ? first : second;
    long v = colour == colorIyuv ? second : first;
    return {long(y) * w + x, u + chroma, v + chroma};
  }
  case colorLuma:
    return {long(y) * w + x, -1, -1};
  default:
    // Get reads the first offset without testing it, so it must not be called for a format that
    // ends up here.
    return {-1, -1, -1};
  }
}

inline Sample Get(const Frame& f, EColorFormat colour, unsigned w, unsigned h, unsigned x, unsigned y)
{
  if (colour == colorRgb555 || colour == colorRgb565) {
    // The packed word is returned whole in the first place, with zeros after it, so it compares
    // directly with a table entry. Copying avoids any need for alignment.
    uint16_t word;
    std::memcpy(&word, f.data() + 2 * (size_t(y) * w + x), 2);
    return {int(word), 0, 0};
  }
  std::array<long, 3> o = Offsets(colour, w, h, x, y);
  // A format without chroma reads as neutral 128, so a luma frame compares as grey.
  return {f[o[0]], o[1] < 0 ? 128 : f[o[1]], o[2] < 0 ? 128 : f[o[2]]};
}

inline void Put(Frame& f, EColorFormat colour, unsigned w, unsigned h, unsigned x, unsigned y, Sample s)
{
  if (colour == colorRgb555 || colour == colorRgb565) {
    uint16_t word = uint16_t(s[0]);
    std::memcpy(f.data() + 2 * (size_t(y) * w + x), &word, 2);
    return;
  }
  std::array<long, 3> o = Offsets(colour, w, h, x, y);
  // Samples the format lacks are skipped. Where pixels share chroma, the last one written decides
  // it.
  for (int i = 0; i < 3; ++i)
    if (o[i] >= 0)
      f[o[i]] = static_cast<unsigned char>(s[i]);
}

// A frame of one colour; every byte the colour does not set stays at fill.
inline Frame Uniform(EColorFormat colour, unsigned w, unsigned h, Sample s, unsigned char fill = 0xEE)
{
  // What keeps the fill is the fourth byte of 32-bit RGB and AYUV pixels and the padding of RGB24
  // rows.
  Frame f(Bytes(colour, w, h), fill);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x)
      Put(f, colour, w, h, x, y, s);
  return f;
}

// The input half needs only the CVideoProcessor part of a scaler.
inline void SetInput(CVideoProcessor& p, EColorFormat colour, unsigned w, unsigned h, unsigned char* data)
{
  p.SetInputColor(colour);
  p.SetOriginalWidth(w);
  p.SetOriginalHeight(h);
  p.SetInputData(data);
}

inline void SetOutput(CVideoScaler& s, EColorFormat colour, unsigned w, unsigned h, unsigned char* data)
{
  s.SetOutputColor(colour);
  s.SetTargetWidth(w);
  s.SetTargetHeight(h);
  s.SetOutputData(data);
}

// Scales input into a fresh output frame filled with fill.
inline Frame Scale(CVideoScaler& s, EColorFormat in, unsigned inW, unsigned inH, Frame& input, EColorFormat out,
                   unsigned outW, unsigned outH, unsigned char fill = 0xEE)
{
  // The frame gets its full size before its address is taken, and both ends are set before the
  // scaler runs. Options such as SetColor belong to the caller's scaler and must be set before
  // this call.
  Frame output(Bytes(out, outW, outH), fill);
  SetInput(s, in, inW, inH, input.data());
  SetOutput(s, out, outW, outH, output.data());
  s.Scale();
  return output;
}

} // namespace video_test
