/*
 * Each ZoomTo call moves the four edges one damped step, clamps them to their halves of the frame
 * and stores them as left, top, width and height.
 */
#include "CCameraVelocity.h"

namespace {

int ClampLow(int edge, int length)
{
  // For length 640 the low edge stays in 0..319 and the high one in 320..639, so they cannot
  // cross.
  if (edge < 0)
    return 0;
  return edge >= length / 2 ? length / 2 - 1 : edge;
}

int ClampHigh(int edge, int length)
{
  if (edge >= length)
    return length - 1;
  return edge < length / 2 ? length / 2 : edge;
}

} // namespace

void CCameraVelocity::SetOriginalWidth(unsigned int width)
{
  mFrameWidth = width;
  SetWidth(width);
}

void CCameraVelocity::SetOriginalHeight(unsigned int height)
{
  mFrameHeight = height;
  SetHeight(height);
}

int CCameraVelocity::Move(int& velocity, int edge, int target)
{
  // From rest with 320 to go, the velocity becomes 320 >> 5 = 10; the next step adds (310 - 80) >>
  // 5 = 7, making 17.
  velocity += ((target - edge) - 8 * velocity) >> 5;
  return edge + velocity;
}

void CCameraVelocity::ZoomTo(int& x1, int& x2, int& y1, int& y2)
{
  // Right and bottom are derived from left, top and size, so all four edges are read before a
  // setter runs.
  int left = MoveX1(x1), top = MoveY1(y1), right = MoveX2(x2), bottom = MoveY2(y2);
  x1 = ClampLow(left, int(mFrameWidth));
  y1 = ClampLow(top, int(mFrameHeight));
  x2 = ClampHigh(right, int(mFrameWidth));
  y2 = ClampHigh(bottom, int(mFrameHeight));
  SetLeft(unsigned(x1));
  SetTop(unsigned(y1));
  SetWidth(unsigned(x2 - x1 + 1));
  SetHeight(unsigned(y2 - y1 + 1));
}
