// A rectangle of a frame in pixels: left, top, width and height.
#pragma once

// Plain storage without checks: the values start at 0, and sums of an edge and a size wrap as
// unsigned arithmetic does.
class CArea {
public:
  CArea() = default;
  CArea(const CArea&) = default;
  CArea& operator=(const CArea&) = default;
  virtual ~CArea() = default;

  void SetLeft(unsigned int left) { mLeft = left; }
  void SetTop(unsigned int top) { mTop = top; }
  void SetWidth(unsigned int width) { mWidth = width; }
  void SetHeight(unsigned int height) { mHeight = height; }
  unsigned int GetLeft() const { return mLeft; }
  unsigned int GetTop() const { return mTop; }
  unsigned int GetWidth() const { return mWidth; }
  unsigned int GetHeight() const { return mHeight; }
  // Halving rounds down: left 10 and width 5 give 12, and a width of 0 gives left itself.
  unsigned int GetXCenter() const { return mLeft + mWidth / 2; }
  unsigned int GetYCenter() const { return mTop + mHeight / 2; }

private:
  unsigned int mLeft = 0;
  unsigned int mTop = 0;
  unsigned int mWidth = 0;
  unsigned int mHeight = 0;
};
