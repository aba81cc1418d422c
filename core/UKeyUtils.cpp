/*
 * Answers from the sign of GetKeyState, whose high bit marks a held key.
 */
#include "UKeyUtils.h"

#include "win_input.h"

bool UKeyUtils::IsControlDown()
{
  return GetKeyState(VK_CONTROL) < 0;
}

bool UKeyUtils::IsShiftDown()
{
  return GetKeyState(VK_SHIFT) < 0;
}

bool UKeyUtils::IsAltDown()
{
  return GetKeyState(VK_MENU) < 0;
}
