// The engine's resources: the playback bar's template and the icons of its buttons. The
// table joins the resource chain when the library loads.
#include "BitmapFileBytes.h"
#include "CPlayBackPanel.h"
#include "afx.h"

#include <cstdlib>
#include <vector>

namespace {

const int kIconSize = 16;
const COLORREF kGlyph = RGB(32, 32, 32);

// Black glyphs on the button face, 16 by 16 pixels.
std::vector<BYTE> IconBytes(bool (*inGlyph)(int x, int y))
{
  return BitmapFileBytes(kIconSize, kIconSize,
                         [inGlyph](int x, int y) { return inGlyph(x, y) ? kGlyph : GetSysColor(COLOR_BTNFACE); });
}

// A triangle pointing right.
bool InPlay(int x, int y)
{
  return x >= 4 && std::abs(2 * y - 15) <= 12 - (x - 4) * 3 / 2;
}

// Two upright bars.
bool InPause(int x, int y)
{
  return y >= 3 && y <= 12 && ((x >= 4 && x <= 6) || (x >= 9 && x <= 11));
}

// A square.
bool InStop(int x, int y)
{
  return x >= 4 && x <= 11 && y >= 4 && y <= 11;
}

const std::vector<BYTE> kPlayIcon = IconBytes(InPlay);
const std::vector<BYTE> kPauseIcon = IconBytes(InPause);
const std::vector<BYTE> kStopIcon = IconBytes(InStop);

const DWORD kIconButton = BS_PUSHBUTTON | BS_ICON | BS_FLAT | WS_TABSTOP | WS_VISIBLE;

const DLGITEMTEMPLATE kPlayBackItems[] = {
    {WC_BUTTON, "Stop", CPlayBackPanel::kStopButton, kIconButton, 245, 2, 20, 15, 0},
    {WC_BUTTON, "Pause", CPlayBackPanel::kPauseButton, kIconButton, 227, 2, 20, 15, 0},
    {WC_BUTTON, "Play", CPlayBackPanel::kPlayButton, kIconButton, 207, 2, 20, 15, 0},
    {TRACKBAR_CLASS, "Slider1", CPlayBackPanel::kTimeSlider, TBS_BOTH | TBS_NOTICKS | WS_TABSTOP, 3, 2, 196, 15, 0},
};
const DLGTEMPLATE kPlayBack = {WS_CHILD | DS_CONTROL, 0, 0, 0, 274, 20, nullptr, 8, "MS Sans Serif",
                               WORD(std::size(kPlayBackItems)), kPlayBackItems};

const QZRESOURCE kResources[] = {
    {RT_DIALOG, CPlayBackPanel::kTemplate, &kPlayBack, 0},
    {RT_ICON, CPlayBackPanel::kPlayIcon, kPlayIcon.data(), DWORD(kPlayIcon.size())},
    {RT_ICON, CPlayBackPanel::kPauseIcon, kPauseIcon.data(), DWORD(kPauseIcon.size())},
    {RT_ICON, CPlayBackPanel::kStopIcon, kStopIcon.data(), DWORD(kStopIcon.size())},
};

const HINSTANCE sModule = QzRegisterResources("qzgraph", kResources, int(std::size(kResources)));

} // namespace
