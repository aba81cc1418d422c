/*
 * Computes a child window's place from the reference rectangles that SetWindow stored, not from
 * where the last Move left it, so rounding does not build up over repeated resizes.
 */
#include "CWindowLocator.h"

#include "UWindowsUtils.h"

#include <cstdint>

namespace {

// Each term is shifted on its own, keeping the sign, so each rounds down separately.
int32_t Follow(int32_t edge, int32_t newSize, int32_t oldSize, unsigned short factor)
{
  // With an edge at 10, factor 128 and a parent growing from 301 to 400, this gives 10 + 200 - 150
  // = 60; shifting the difference of 99 once would give 59.
  return edge + ((newSize * int32_t(factor)) >> 8) - ((oldSize * int32_t(factor)) >> 8);
}

}  // namespace

void CWindowLocator::SetWindow(CWnd* window)
{
  mWindow = window;
  if (!window)
    return;
  UWindowsUtils::GetInParentRect(window, &mWindowRect);
  if (CWnd* parent = window->GetParent())
    parent->GetClientRect(&mParentRect);
}

void CWindowLocator::Move()
{
  CWnd* parent = mWindow ? mWindow->GetParent() : nullptr;
  if (!parent)
    return;
  CRect now;
  parent->GetClientRect(&now);
  int left = Follow(mWindowRect.left, now.Width(), mParentRect.Width(), mLeft);
  int right = Follow(mWindowRect.right, now.Width(), mParentRect.Width(), mRight);
  int top = Follow(mWindowRect.top, now.Height(), mParentRect.Height(), mTop);
  int bottom = Follow(mWindowRect.bottom, now.Height(), mParentRect.Height(), mBottom);
  mWindow->MoveWindow(left, top, right - left, bottom - top, TRUE);
}
