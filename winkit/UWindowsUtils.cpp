/*
 * Moves and switches windows, skipping null ones. Aligning and replacing both start from
 * GetInParentRect, because MoveWindow takes a child's position in its parent's client coordinates.
 */
#include "UWindowsUtils.h"

bool UWindowsUtils::GetInParentRect(CWnd* window, CRect* rect)
{
  if (!window || !rect)
    return false;
  window->GetWindowRect(rect);
  if (CWnd* parent = window->GetParent())
    parent->ScreenToClient(rect);
  return true;
}

bool UWindowsUtils::AlignWindow(CWnd* reference, CWnd* window, EAlignWindow how)
{
  if (!reference || !window)
    return false;
  CRect target, rect;
  // Each rect is relative to its own window's parent, so the edges line up on screen only when
  // both windows share one.
  GetInParentRect(reference, &target);
  GetInParentRect(window, &rect);
  switch (how) {
  case kAlignLeft:
    rect.OffsetRect(target.left - rect.left, 0);
    break;
  case kAlignRight:
    // With target.right 200 and rect.right 150 the whole rect moves 50 to the right.
    rect.OffsetRect(target.right - rect.right, 0);
    break;
  case kAlignTop:
    rect.OffsetRect(0, target.top - rect.top);
    break;
  case kAlignBottom:
    rect.OffsetRect(0, target.bottom - rect.bottom);
    break;
  }
  window->MoveWindow(&rect, TRUE);
  return true;
}

void UWindowsUtils::ShowWindow(CWnd* window, bool show)
{
  if (window)
    window->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void UWindowsUtils::EnableWindow(CWnd* window, bool enable)
{
  if (window)
    window->EnableWindow(enable);
}

void UWindowsUtils::SetCheck(CButton* box, bool checked)
{
  if (box)
    box->SetCheck(checked ? 1 : 0);
}

void UWindowsUtils::ReplaceWindow(CWnd* window, CWnd* old)
{
  if (!window || !old)
    return;
  CRect rect;
  GetInParentRect(old, &rect);
  window->MoveWindow(&rect, TRUE);
  // Hiding the old window first keeps the two from showing in one place.
  old->ShowWindow(SW_HIDE);
  window->ShowWindow(SW_SHOW);
}
