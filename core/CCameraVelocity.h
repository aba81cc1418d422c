// The rectangle of a virtual camera inside the frame, whose four edges move towards
// their targets smoothly: each edge's velocity settles at an eighth of the distance left.
#pragma once

#include "CArea.h"

class CCameraVelocity : public CArea {
public:
  CCameraVelocity() = default;
  CCameraVelocity(const CCameraVelocity&) = default;
  CCameraVelocity& operator=(const CCameraVelocity&) = default;
  ~CCameraVelocity() override = default;

  void SetOriginalWidth(unsigned int width);
  void SetOriginalHeight(unsigned int height);
  unsigned int GetFrameWidth() const { return mFrameWidth; }
  unsigned int GetFrameHeight() const { return mFrameHeight; }
  int GetRight() const { return int(GetLeft() + GetWidth()) - 1; }
  int GetBottom() const { return int(GetTop() + GetHeight()) - 1; }

  // Each moves one edge a step towards target and returns the new edge.
  int MoveX1(int target) { return Move(mLeftVelocity, int(GetLeft()), target); }
  int MoveY1(int target) { return Move(mTopVelocity, int(GetTop()), target); }
  int MoveX2(int target) { return Move(mRightVelocity, GetRight(), target); }
  int MoveY2(int target) { return Move(mBottomVelocity, GetBottom(), target); }
  // Moves the camera towards the target edges, keeping each edge in its half of the
  // frame, and returns the edges reached in the same variables.
  void ZoomTo(int& x1, int& x2, int& y1, int& y2);

private:
  static int Move(int& velocity, int edge, int target);

  unsigned int mFrameWidth = 0;
  unsigned int mFrameHeight = 0;
  int mLeftVelocity = 0;
  int mTopVelocity = 0;
  int mRightVelocity = 0;
  int mBottomVelocity = 0;
};
