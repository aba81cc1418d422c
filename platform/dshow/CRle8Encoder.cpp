/*
 * Turns packed BGR pictures into RLE8 packets against a fixed colour cube of 252 entries. Open
 * allocates the frame and the row buffer, the caller fills the picture that Frame returns, and
 * Encode dithers each row into palette indices in m_Row before coding its runs. The palette and
 * Encode use the same index formula, so a change to the cube's layout must reach both.
 */
#include "CRle8Encoder.h"

#include <array>

namespace {

// The colour cube: six levels of red and blue, seven of green (the eye sees green finest).
constexpr int kRedLevels = 6;
constexpr int kGreenLevels = 7;
constexpr int kBlueLevels = 6;
constexpr int kLongestRun = 255;
constexpr int kDitherSteps = 16;

// The 4 x 4 ordered-dither thresholds, 0 to 15.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

struct SPalette {
  std::array<RGBQUAD, CRle8Encoder::kPaletteSize> colours{};

  SPalette()
  {
    for (int r = 0; r < kRedLevels; ++r)
      for (int g = 0; g < kGreenLevels; ++g)
        for (int b = 0; b < kBlueLevels; ++b) {
          // Red varies slowest and blue fastest, so the highest index is (5 * 7 + 6) * 6 + 5 =
          // 251; entries 252 to 255 stay zero.
          RGBQUAD& colour = colours[size_t((r * kGreenLevels + g) * kBlueLevels + b)];
          colour.rgbRed = BYTE(r * 255 / (kRedLevels - 1));
          colour.rgbGreen = BYTE(g * 255 / (kGreenLevels - 1));
          colour.rgbBlue = BYTE(b * 255 / (kBlueLevels - 1));
        }
  }
};

// The cube level of a value under a dither threshold: the value's place between two levels
// decides how often the upper one is taken.
struct SLevels {
  std::array<std::array<BYTE, 256>, kDitherSteps> level{};

  explicit SLevels(int levels)
  {
    for (int step = 0; step < kDitherSteps; ++step)
      for (int value = 0; value < 256; ++value) {
        // Value 128 with six levels scales to 10240: step 7 adds 1912 and stays at 12152 / 4080 =
        // 2, while step 8 adds 2167 and reaches 3. The largest offset, 3952, is below 4080, so
        // value 0 keeps level 0 at every step.
        int scaled = value * (levels - 1) * kDitherSteps + (2 * step + 1) * 255 / 2;
        level[size_t(step)][size_t(value)] = BYTE(std::min(scaled / (255 * kDitherSteps), levels - 1));
      }
  }
};

} // namespace

CRle8Encoder::~CRle8Encoder()
{
  Close();
}

const RGBQUAD* CRle8Encoder::Palette()
{
  static const SPalette palette;
  return palette.colours.data();
}

bool CRle8Encoder::Open(LONG width, LONG height)
{
  Close();
  if (width <= 0 || height <= 0)
    return false;
  m_pFrame = av_frame_alloc();
  if (!m_pFrame)
    return false;
  m_pFrame->format = AV_PIX_FMT_BGR24;
  m_pFrame->width = width;
  m_pFrame->height = height;
  if (av_frame_get_buffer(m_pFrame, 0) < 0) {
    Close();
    return false;
  }
  m_Row.resize(size_t(width));
  return true;
}

void CRle8Encoder::Close()
{
  av_frame_free(&m_pFrame);
}

AVFrame* CRle8Encoder::Frame()
{
  return m_pFrame && av_frame_make_writable(m_pFrame) >= 0 ? m_pFrame : nullptr;
}

LONG CRle8Encoder::LargestFrame(LONG width, LONG height)
{
  // The top row's end mark takes the place of a row end, so Encode stays two bytes below this
  // bound.
  return 2 * width * height + 2 * height + 2;
}

bool CRle8Encoder::Encode(std::vector<BYTE>* packet)
{
  if (!m_pFrame)
    return false;
  static const SLevels red(kRedLevels);
  static const SLevels green(kGreenLevels);
  static const SLevels blue(kBlueLevels);
  packet->clear();
  packet->reserve(size_t(LargestFrame(m_pFrame->width, m_pFrame->height)));
  for (int y = m_pFrame->height - 1; y >= 0; --y) {
    const BYTE* pixel = m_pFrame->data[0] + ptrdiff_t(y) * m_pFrame->linesize[0];
    for (int x = 0; x < m_pFrame->width; ++x, pixel += 3) {
      size_t step = size_t(kBayer[y & 3][x & 3]);
      int r = red.level[step][pixel[2]];
      int g = green.level[step][pixel[1]];
      int b = blue.level[step][pixel[0]];
      m_Row[size_t(x)] = BYTE((r * kGreenLevels + g) * kBlueLevels + b);
    }
    for (size_t x = 0; x < m_Row.size();) {
      size_t run = 1;
      // The count must fit one byte, and a count of zero is the escape code, so 300 equal pixels
      // become runs of 255 and 45.
      while (x + run < m_Row.size() && run < kLongestRun && m_Row[x + run] == m_Row[x])
        ++run;
      packet->push_back(BYTE(run));
      packet->push_back(m_Row[x]);
      x += run;
    }
    // End of the row, and after the top row the end of the picture.
    packet->push_back(0);
    packet->push_back(y == 0 ? 1 : 0);
  }
  return true;
}
