// The splash picture of the toolkit: three slides on a strip of film over a blue night,
// in its own table of the library's resources.
#include "BitmapFileBytes.h"
#include "afx.h"

#include <vector>

namespace {

const int kWidth = 360;
const int kHeight = 200;
const int kStrip = 18;

COLORREF Mix(COLORREF from, COLORREF to, int step, int steps)
{
  auto channel = [&](BYTE a, BYTE b) { return BYTE(a + (int(b) - int(a)) * step / steps); };
  return RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
             channel(GetBValue(from), GetBValue(to)));
}

// The sprocket holes of the film's edges.
bool InStrip(int x, int y, COLORREF* colour)
{
  int stripY = y < kStrip ? y : y >= kHeight - kStrip ? y - (kHeight - kStrip) : -1;
  if (stripY < 0)
    return false;
  bool hole = stripY >= 5 && stripY < 13 && x % 24 >= 8 && x % 24 < 18;
  *colour = hole ? RGB(235, 235, 225) : RGB(18, 18, 22);
  return true;
}

// Three slides, each a picture of its own: a sunset, a meadow, a dusk sky.
bool InSlide(int x, int y, COLORREF* colour)
{
  const int slideWidth = 90, slideHeight = 68, top = 66, gap = 22;
  const int left = (kWidth - 3 * slideWidth - 2 * gap) / 2;
  if (y < top || y >= top + slideHeight || x < left)
    return false;
  int slide = (x - left) / (slideWidth + gap), sx = (x - left) % (slideWidth + gap), sy = y - top;
  if (slide > 2 || sx >= slideWidth)
    return false;
  if (sx < 3 || sy < 3 || sx >= slideWidth - 3 || sy >= slideHeight - 3) {
    *colour = RGB(250, 250, 245);
    return true;
  }
  static const COLORREF kSky[3][2] = {{RGB(255, 170, 60), RGB(200, 60, 90)},
                                      {RGB(120, 190, 240), RGB(230, 245, 255)},
                                      {RGB(60, 40, 120), RGB(220, 120, 160)}};
  static const COLORREF kGround[3] = {RGB(40, 30, 50), RGB(70, 150, 60), RGB(30, 30, 60)};
  // A hill whose top runs across the slide.
  int ground = slideHeight * 2 / 3 - (sx - slideWidth / 2) * (sx - slideWidth / 2) / 90;
  *colour = sy >= ground ? kGround[slide] : Mix(kSky[slide][0], kSky[slide][1], sy, slideHeight);
  if (slide == 0 && (sx - 60) * (sx - 60) + (sy - 30) * (sy - 30) < 64)
    *colour = RGB(255, 240, 180);
  return true;
}

COLORREF SplashPixel(int x, int y)
{
  COLORREF colour;
  if (InStrip(x, y, &colour) || InSlide(x, y, &colour))
    return colour;
  return Mix(RGB(16, 28, 74), RGB(58, 92, 168), y, kHeight);
}

const std::vector<BYTE> kSplash = BitmapFileBytes(kWidth, kHeight, SplashPixel);

const QZRESOURCE kResources[] = {
  {RT_BITMAP, 1023, kSplash.data(), DWORD(kSplash.size())},
};

const HINSTANCE sModule = QzRegisterResources("qzwinkit splash", kResources, int(std::size(kResources)));

}  // namespace
