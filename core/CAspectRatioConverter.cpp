/*
 * Works out crop and placement rectangles from two displayed ratios and the pixel sizes. The
 * setters pass ratios through ValidAspectRatio, so the queries can divide by them. Pan and scan
 * and letterbox shrink one axis and centre it, while the inclusive query matches the region's
 * shape to the target first and then places each axis through PlaceAxis.
 */
#include "CAspectRatioConverter.h"

#include "UMathUtils.h"

#include <cmath>
#include <limits>

namespace {

// Round of a size; one that is not finite or out of range is never converted as it is.
unsigned int RoundSize(double x)
{
  // The negated test also sends NaN to 0.
  if (!(x >= 0))
    return 0;
  if (x >= double(std::numeric_limits<unsigned int>::max()))
    return std::numeric_limits<unsigned int>::max();
  return static_cast<unsigned int>(UMathUtils::Round64(x));
}

// One axis of the inclusive rectangles: the share f of the original that the region
// fills, its centre c, the original length n and the target length t.
void PlaceAxis(double f, unsigned int c, unsigned int n, unsigned int t, unsigned int& inStart,
               unsigned int& inLength, unsigned int& outStart, unsigned int& outLength)
{
  // A share above 1 asks for more than the original has, so the whole axis is read and the output
  // shrinks instead: f = 1.25 and t = 1000 give length 800 and start 100.
  if (f > 1) {
    inStart = 0;
    inLength = n;
    outLength = RoundSize(t / f);
    outStart = (t - outLength) / 2;
    return;
  }
  outStart = 0;
  outLength = t;
  inLength = RoundSize(f * n);
  // Centres the window on c but keeps it inside the original: with n = 720 and length 360, c = 100
  // starts at 0 and c = 700 starts at 360.
  if (c + inLength / 2 < n)
    inStart = c >= inLength / 2 ? c - inLength / 2 : 0;
  else
    inStart = n - inLength;
}

} // namespace

double CAspectRatioConverter::ValidAspectRatio(double aspect)
{
  return std::isfinite(aspect) && aspect > 0 ? aspect : 4.0 / 3.0;
}

void CAspectRatioConverter::SetOriginalRect(double aspect, unsigned int width, unsigned int height)
{
  mOriginalAspectRatio = ValidAspectRatio(aspect);
  mOriginalWidth = width;
  mOriginalHeight = height;
}

void CAspectRatioConverter::SetTargetRect(double aspect, unsigned int width, unsigned int height)
{
  mTargetAspectRatio = ValidAspectRatio(aspect);
  mTargetWidth = width;
  mTargetHeight = height;
}

bool CAspectRatioConverter::GetPanScanInputRect(CArea& area) const
{
  if (!mOriginalWidth || !mTargetWidth)
    return false;
  double a = mOriginalAspectRatio, b = mTargetAspectRatio;
  area = CArea();
  area.SetWidth(mOriginalWidth);
  area.SetHeight(mOriginalHeight);
  // A wider original loses equal strips left and right: 16:9 into 4:3 at width 720 gives left 0.25
  // * 360 = 90 and width 540.
  if (a > b) {
    unsigned int left = RoundSize((1 - b / a) * (mOriginalWidth / 2));
    area.SetLeft(left);
    area.SetWidth(mOriginalWidth - 2 * left);
  } else if (a != b) {
    unsigned int top = RoundSize((1 - a / b) * (mOriginalHeight / 2));
    area.SetTop(top);
    area.SetHeight(mOriginalHeight - 2 * top);
  }
  return true;
}

bool CAspectRatioConverter::GetLetterBoxOutputRect(CArea& area) const
{
  if (!mOriginalWidth || !mTargetWidth)
    return false;
  double a = mOriginalAspectRatio, b = mTargetAspectRatio;
  area = CArea();
  area.SetWidth(mTargetWidth);
  area.SetHeight(mTargetHeight);
  if (a > b) {
    // 16:9 into 4:3 at target height 480 gives height 360 and top 60.
    unsigned int height = RoundSize(mTargetHeight / (a / b));
    area.SetHeight(height);
    area.SetTop((mTargetHeight - height) / 2);
  } else if (a != b) {
    unsigned int width = RoundSize(mTargetWidth / (b / a));
    area.SetWidth(width);
    area.SetLeft((mTargetWidth - width) / 2);
  }
  return true;
}

bool CAspectRatioConverter::GetInclusiveIoRect(const CArea& area, CArea& input, CArea& output) const
{
  if (!mOriginalWidth || !mTargetWidth || !mOriginalHeight)
    return false;
  double a = mOriginalAspectRatio, b = mTargetAspectRatio;
  double fx = double(area.GetWidth()) / mOriginalWidth;
  double fy = double(area.GetHeight()) / mOriginalHeight;
  // Raises the smaller share, so the whole region stays in view: with a = b, fx = 0.5 and fy =
  // 0.25, fy becomes 0.5. Testing fy first avoids dividing by 0.
  if (fy > 0 && fx / fy * a > b)
    fy = fx * (a / b);
  else
    fx = fy * (b / a);
  unsigned int inStart, inLength, outStart, outLength;
  PlaceAxis(fx, area.GetXCenter(), mOriginalWidth, mTargetWidth, inStart, inLength, outStart, outLength);
  input.SetLeft(inStart);
  input.SetWidth(inLength);
  output.SetLeft(outStart);
  output.SetWidth(outLength);
  PlaceAxis(fy, area.GetYCenter(), mOriginalHeight, mTargetHeight, inStart, inLength, outStart, outLength);
  input.SetTop(inStart);
  input.SetHeight(inLength);
  output.SetTop(outStart);
  output.SetHeight(outLength);
  return true;
}
