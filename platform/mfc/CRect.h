// Points, sizes and rectangles with the framework's operations on them.
#pragma once

#include "windows.h"

// Adds no data and no virtual functions to SIZE, so a CSize has the plain structure's layout and
// can go wherever a SIZE is expected; CPoint and CRect keep to the same rule.
class CSize : public SIZE {
public:
  CSize() : SIZE{0, 0} {}
  CSize(int x, int y) : SIZE{x, y} {}
  CSize(SIZE size) : SIZE(size) {}
  bool operator==(SIZE other) const { return cx == other.cx && cy == other.cy; }
  bool operator!=(SIZE other) const { return !(*this == other); }
};

class CPoint : public POINT {
public:
  CPoint() : POINT{0, 0} {}
  CPoint(int x, int y) : POINT{x, y} {}
  CPoint(POINT point) : POINT(point) {}
  void Offset(int dx, int dy)
  {
    x += dx;
    y += dy;
  }
  bool operator==(POINT other) const { return x == other.x && y == other.y; }
  bool operator!=(POINT other) const { return !(*this == other); }
  CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
  CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
  // The distance between two points is a size, while taking a size from a point gives another
  // point: (30, 20) less the point (10, 5) is the size (20, 15).
  CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
  CPoint& operator+=(SIZE size)
  {
    Offset(size.cx, size.cy);
    return *this;
  }
};

// Right and bottom lie just outside the rectangle: from left 10 to right 30 is 20 wide, and
// PtInRect refuses x = 30.
class CRect : public RECT {
public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& rect) : RECT(rect) {}
  // A null pointer gives the all-zero rectangle.
  CRect(const RECT* rect) : RECT(rect ? *rect : RECT{0, 0, 0, 0}) {}
  CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
  CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Integer division drops the half: edges 0 and 5 have their centre at 2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
  // Stricter than IsRectEmpty: (5, 5, 5, 9) has no width and so is empty, but it is not null.
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }
  void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
  void SetRectEmpty() { ::SetRectEmpty(this); }
  void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
  void OffsetRect(POINT point) { ::OffsetRect(this, point.x, point.y); }
  void OffsetRect(SIZE size) { ::OffsetRect(this, size.cx, size.cy); }
  void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
  // Nothing stops the edges from crossing: 0 to 10 deflated by 6 becomes 6 to 4, a width of -2.
  void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
  void DeflateRect(int l, int t, int r, int b)
  {
    left += l;
    top += t;
    right -= r;
    bottom -= b;
  }
  // Swaps crossed edges, as after a drag up or to the left; until then Width or Height is negative
  // and PtInRect finds no point inside.
  void NormalizeRect()
  {
    if (left > right)
      std::swap(left, right);
    if (top > bottom)
      std::swap(top, bottom);
  }
  // Without an overlap the result is FALSE and this rectangle becomes empty.
  BOOL IntersectRect(const RECT* a, const RECT* b) { return ::IntersectRect(this, a, b); }
  BOOL UnionRect(const RECT* a, const RECT* b) { return ::UnionRect(this, a, b); }

  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }
  // Compares the four coordinates, so two empty rectangles at different places are unequal.
  bool operator==(const RECT& other) const { return ::EqualRect(this, &other); }
  bool operator!=(const RECT& other) const { return !(*this == other); }
};
