// The media lists' row icons, which join the resource chain when the library loads.
#include "BitmapFileBytes.h"
#include "CMediaListControl.h"
#include "afx.h"

#include <vector>

namespace {

// Two 16 by 15 icons side by side, one letter a pixel: a loudspeaker sending out sound
// (an audio file) and a strip of film with its sprocket holes (a video file). Black ('.')
// is the image list's mask colour, so it is the transparent ground.
const char* const kIconRows[15] = {
    "................................",
    "..........o.....kkkkkkkkkkkkkkk.",
    ".......kk..o....kwkwkwkwkwkwkwk.",
    "......kgk...o...kkkkkkkkkkkkkkk.",
    ".....kggk.o..o..kbbbbbkkbbbbbbk.",
    "kkkkkgggk..o.o..kbbybbkkbbbbbbk.",
    "kggggggg.o.o..o.kbbbbbkkbggbbbk.",
    "kggggggg.o.o..o.kbgggbkkggggbbk.",
    "kggggggg.o.o..o.kggggggkgggggbk.",
    "kkkkkgggk..o.o..kkkkkkkkkkkkkkk.",
    ".....kggk.o..o..kwkwkwkwkwkwkwk.",
    "......kgk...o...kkkkkkkkkkkkkkk.",
    ".......kk..o....................",
    "..........o.....................",
    "................................",
};

COLORREF IconPixel(int x, int y)
{
  switch (kIconRows[y][x]) {
  case 'k': return RGB(64, 64, 64);
  case 'w': return RGB(255, 255, 255);
  case 'g': return RGB(160, 160, 160);
  case 'o': return RGB(255, 160, 32);
  case 'b': return RGB(96, 160, 255);
  case 'y': return RGB(255, 208, 32);
  default: return RGB(0, 0, 0);
  }
}

const std::vector<BYTE> kIconStripFile = BitmapFileBytes(32, 15, IconPixel);

const QZRESOURCE kResources[] = {
    {RT_BITMAP, CMediaListControl::kIconStrip, kIconStripFile.data(), DWORD(kIconStripFile.size())},
};

const HINSTANCE sModule = QzRegisterResources("qzmediaui media lists", kResources, int(std::size(kResources)));

} // namespace
