// The resources of the screen pickers: the desktop dialog's template, and the window
// picker's icon and cursor, a cross-hair over a target, in their own table of the library's
// resources.
#include "CDesktopDialog.h"
#include "CWindowPicker.h"
#include "IconFileBytes.h"

#include <cstdlib>
#include <vector>

namespace {

// No caption and no controls: the dialog covers the screen once it starts.
const DLGTEMPLATE kDesktop = {WS_POPUP | DS_SYSMODAL | DS_SETFOREGROUND, 0, 0, 0, 186, 95, nullptr, 8,
                              "MS Sans Serif", 0, nullptr};

// A target of two rings with a cross-hair through it, on a transparent ground.
uint32_t TargetPixel(int x, int y)
{
  const int centre = 16;
  int dx = x - centre, dy = y - centre;
  int distance = dx * dx + dy * dy;
  bool ring = (distance >= 100 && distance <= 144) || (distance >= 16 && distance <= 25);
  bool cross = (std::abs(dx) <= 0 && std::abs(dy) <= 14) || (std::abs(dy) <= 0 && std::abs(dx) <= 14);
  if (cross)
    return 0xFF000000;
  if (ring)
    return 0xFFC01010;
  return 0;
}

const std::vector<BYTE> kIcon = IconFileBytes(32, 32, TargetPixel, false);
const std::vector<BYTE> kCursor = IconFileBytes(32, 32, TargetPixel, true);

const QZRESOURCE kResources[] = {
  {RT_DIALOG, CDesktopDialog::kTemplateId, &kDesktop, 0},
  {RT_ICON, CWindowPicker::kIconId, kIcon.data(), DWORD(kIcon.size())},
  {RT_CURSOR, CWindowPicker::kCursorId, kCursor.data(), DWORD(kCursor.size())},
};

const HINSTANCE sModule = QzRegisterResources("qzwinkit pickers", kResources, int(std::size(kResources)));

}  // namespace
