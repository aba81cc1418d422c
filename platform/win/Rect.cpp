/*
 * Does the platform's rectangle arithmetic, plus a scaled integer division. A rectangle covers
 * left and top but not right and bottom, and IsRectEmpty is the shared test for one without area,
 * on which intersection and union rest. Functions that write a rectangle answer FALSE on a null
 * pointer and leave the target untouched.
 */
#include "win_gdi.h"

#include <algorithm>
#include <cstdlib>

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
  if (!rect)
    return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rect)
{
  return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT target, const RECT* source)
{
  if (!target || !source)
    return FALSE;
  *target = *source;
  return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy)
{
  if (!rect)
    return FALSE;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL InflateRect(LPRECT rect, int dx, int dy)
{
  if (!rect)
    return FALSE;
  // Negative amounts shrink the rectangle; its edges may cross, and IsRectEmpty then counts it as
  // empty.
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL IsRectEmpty(const RECT* rect)
{
  return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL PtInRect(const RECT* rect, POINT point)
{
  return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL IntersectRect(LPRECT target, const RECT* a, const RECT* b)
{
  if (!target || !a || !b)
    return FALSE;
  // Built in a local first, so target may be the same rectangle as a or b.
  RECT result{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
              std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&result)) {
    SetRectEmpty(target);
    return FALSE;
  }
  *target = result;
  return TRUE;
}

BOOL UnionRect(LPRECT target, const RECT* a, const RECT* b)
{
  if (!target || !a || !b)
    return FALSE;
  // An empty rectangle adds nothing, whatever its position. If both are empty, target receives b
  // and the answer is FALSE.
  if (IsRectEmpty(a))
    *target = *b;
  else if (IsRectEmpty(b))
    *target = *a;
  else
    *target = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                   std::max(a->bottom, b->bottom)};
  return !IsRectEmpty(target);
}

// Rounds half away from zero, as the platform does; -1 for a zero denominator.
int MulDiv(int number, int numerator, int denominator)
{
  if (denominator == 0)
    return -1;
  // The 64-bit product cannot overflow from two ints.
  int64_t product = int64_t(number) * numerator;
  bool negative = (product < 0) != (denominator < 0);
  // Adding half the denominator to the magnitudes rounds: 5 * 1 / 2 gives (5 + 1) / 2 = 3, and -5
  // gives -3.
  int64_t magnitude = (std::llabs(product) + std::llabs(int64_t(denominator)) / 2) / std::llabs(int64_t(denominator));
  int64_t result = negative ? -magnitude : magnitude;
  // A result beyond 32 bits also answers -1, so -1 alone does not tell failure from a true -1.
  return result > INT32_MAX || result < INT32_MIN ? -1 : int(result);
}
