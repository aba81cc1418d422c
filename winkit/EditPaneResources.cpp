// The rich-text pane's tool buttons: bitmaps 1002 to 1019, three for each button (normal,
// pressed, checked), 23 by 22 pixels in 256 colours. They join the resource chain when the
// library loads.
#include "afx.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

const int kWidth = 23;
const int kHeight = 22;
// One byte a pixel makes 23 bytes, rounded up to the next multiple of four as BMP rows require.
const int kRowBytes = 24;
const int kGlyphSize = 14;

// Palette indices.
enum : BYTE { kInk, kShadow, kFace, kLight, kCheckedFace };

using Glyph = std::array<const char*, kGlyphSize>;

// Each glyph is 14 strings of 14 characters. A `#` becomes ink and any other character leaves the
// button's face as it is, so a shorter string would be read past its end.
const Glyph kBoldGlyph = {"..............", "..#########...", "...###...###..", "...###...###..",
                          "...###...###..", "...###..###...", "...#######....", "...###...###..",
                          "...###....###.", "...###....###.", "...###...###..", "..#########...",
                          "..............", ".............."};
const Glyph kItalicGlyph = {"..............", ".....######...", ".......##.....", ".......##.....",
                            "......##......", "......##......", "......##......", ".....##.......",
                            ".....##.......", ".....##.......", "....##........", "..######......",
                            "..............", ".............."};
const Glyph kUnderlineGlyph = {"..............", "..####..####..", "...##....##...", "...##....##...",
                               "...##....##...", "...##....##...", "...##....##...", "...##....##...",
                               "...##....##...", "....##..##....", ".....####.....", "..............",
                               "..##########..", ".............."};
// The three alignment glyphs alternate lines of 12 pixels with lines of 8; only the short ones
// differ, starting at column 1 for left, 3 for centre and 5 for right.
const Glyph kLeftGlyph = {"..............", ".############.", "..............", ".########.....",
                          "..............", ".############.", "..............", ".########.....",
                          "..............", ".############.", "..............", ".########.....",
                          "..............", ".............."};
const Glyph kCenterGlyph = {"..............", ".############.", "..............", "...########...",
                            "..............", ".############.", "..............", "...########...",
                            "..............", ".############.", "..............", "...########...",
                            "..............", ".............."};
const Glyph kRightGlyph = {"..............", ".############.", "..............", ".....########.",
                           "..............", ".############.", "..............", ".....########.",
                           "..............", ".############.", "..............", ".....########.",
                           "..............", ".............."};

enum class EState { kNormal, kPressed, kChecked };

// Pixels top row first: a raised face, or a sunken one (lighter and stippled when checked),
// with the glyph moved down and right by a pixel while the button is in.
std::vector<BYTE> Picture(const Glyph& glyph, EState state)
{
  std::vector<BYTE> pixels(size_t(kWidth * kHeight), kFace);
  bool sunken = state != EState::kNormal;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      BYTE& pixel = pixels[size_t(y * kWidth + x)];
      // Every second pixel in checkerboard order takes the lighter face. This comes first, so the
      // edges and the glyph are drawn over the pattern.
      if (state == EState::kChecked && (x + y) % 2)
        pixel = kCheckedFace;
      bool outerTopLeft = x == 0 || y == 0;
      bool outerBottomRight = x == kWidth - 1 || y == kHeight - 1;
      bool innerBottomRight = (x == kWidth - 2 || y == kHeight - 2) && x > 0 && y > 0;
      // The order of the tests settles the corners: pixel (22, 0) lies on both outer edges and
      // takes the bottom-right colour, ink when raised and light when sunken. A raised button has
      // its shadow line inside the bottom-right edge, a sunken one inside the top-left edge.
      if (outerBottomRight)
        pixel = sunken ? kLight : kInk;
      else if (outerTopLeft)
        pixel = sunken ? kInk : kLight;
      else if (innerBottomRight && !sunken)
        pixel = kShadow;
      else if (sunken && (x == 1 || y == 1))
        pixel = kShadow;
    }
  // The margin of 4 centres 14 pixels in a height of 22, and nearly so in a width of 23. Even when
  // shifted the glyph ends at 4 + 1 + 13 = 18, clear of the edges and inside the buffer.
  int offset = sunken ? 1 : 0;
  for (int y = 0; y < kGlyphSize; ++y)
    for (int x = 0; x < kGlyphSize; ++x)
      if (glyph[size_t(y)][x] == '#')
        pixels[size_t((4 + offset + y) * kWidth + 4 + offset + x)] = kInk;
  return pixels;
}

// The bytes are copied because offsets such as 2 and 10 in the file header are not aligned for a
// DWORD. The vector must already reach to at + 4; nothing here makes it grow.
void PutDword(std::vector<BYTE>& bytes, size_t at, DWORD value)
{
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

// A BMP file: its 14-byte file header, then the 1592 bytes of the bitmap itself (header,
// 256 palette entries, rows bottom-up padded to four bytes).
std::vector<BYTE> Bitmap(const Glyph& glyph, EState state)
{
  const size_t fileHeader = 14;
  // The pixels start at 14 + 40 + 1024 = 1078, and with 22 rows of 24 bytes the file has 1606
  // bytes.
  const size_t bits = fileHeader + sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
  // The zero fill also supplies the header's reserved fields, the unused palette entries and the
  // padding byte that ends each row.
  std::vector<BYTE> bytes(bits + size_t(kRowBytes * kHeight), 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutDword(bytes, 2, DWORD(bytes.size()));
  PutDword(bytes, 10, DWORD(bits));
  // A positive height tells readers of the bitmap that its rows run bottom-up, which the copy loop
  // below has to match.
  BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 8, BI_RGB, DWORD(kRowBytes * kHeight), 3780, 3780, 256, 0};
  std::memcpy(bytes.data() + fileHeader, &header, sizeof header);
  // The order must follow the palette enum, from kInk at 0 to kCheckedFace at 4, because the
  // pixels hold these indices.
  const RGBQUAD colours[] = {{0, 0, 0, 0}, {128, 128, 128, 0}, {192, 192, 192, 0}, {255, 255, 255, 0}, {232, 232, 232, 0}};
  std::memcpy(bytes.data() + fileHeader + sizeof header, colours, sizeof colours);
  std::vector<BYTE> pixels = Picture(glyph, state);
  // Rows are flipped on the way: the top row, y = 0, goes to file row 21, 504 bytes after the
  // start of the pixels.
  for (int y = 0; y < kHeight; ++y)
    std::memcpy(bytes.data() + bits + size_t((kHeight - 1 - y) * kRowBytes), pixels.data() + size_t(y * kWidth), kWidth);
  return bytes;
}

// The order fixes the resource ids, three to a glyph: bold has 1002 to 1004, italic 1005 to 1007,
// and so on to right alignment with 1017 to 1019. A glyph inserted in the middle would renumber
// those after it.
const Glyph* const kGlyphs[] = {&kBoldGlyph, &kItalicGlyph, &kUnderlineGlyph, &kLeftGlyph, &kCenterGlyph, &kRightGlyph};

const std::vector<std::vector<BYTE>> kBitmaps = [] {
  std::vector<std::vector<BYTE>> bitmaps;
  for (const Glyph* glyph : kGlyphs)
    for (EState state : {EState::kNormal, EState::kPressed, EState::kChecked})
      bitmaps.push_back(Bitmap(*glyph, state));
  return bitmaps;
}();

// The entries point into the buffers of kBitmaps, so that vector must be built earlier and stay
// unchanged. Objects in one source file are initialised from top to bottom, which makes the order
// of these definitions matter.
const std::vector<QZRESOURCE> kResources = [] {
  std::vector<QZRESOURCE> table;
  for (size_t i = 0; i < kBitmaps.size(); ++i)
    table.push_back({RT_BITMAP, WORD(1002 + i), kBitmaps[i].data(), DWORD(kBitmaps[i].size())});
  return table;
}();

// Initialising this constant is what registers the table, so it has to stay below kResources.
const HINSTANCE sModule = QzRegisterResources("qzwinkit", kResources.data(), int(kResources.size()));

}  // namespace
