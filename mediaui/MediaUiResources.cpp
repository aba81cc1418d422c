// The media user interface's resources: the slide list's picture-kind icons and the export
// dialog's templates. The table joins the resource chain when the library loads.
#include "CBitmapFileListControl.h"
#include "ExportVideoTemplates.h"
#include "afx.h"

#include <cstring>
#include <vector>

namespace {

// Three 16 by 16 icons side by side, one letter a pixel: a painted landscape (a bitmap), a
// palette of four colours (a GIF) and a framed photograph of a mountain (a JPEG). Black
// ('.') is the image list's mask colour, so it is the transparent ground.
const char* const kIconRows[16] = {
    "................................................",
    ".kkkkkkkkkkkkkk..kkkkkkkkkkkkkk..kkkkkkkkkkkkkk.",
    ".kbbbbbbbbbbbbk..kwwwwwwwwwwwwk..kwwwwwwwwwwwwk.",
    ".kbbbbbbbbyybbk..kwrrrrwwggggwk..kwbbbbbbbbbbwk.",
    ".kbbbbbbbyyyybk..kwrrrrwwggggwk..kwbbbbbbbbbbwk.",
    ".kbbbbbbbyyyybk..kwrrrrwwggggwk..kwbbbbwbbbbbwk.",
    ".kbbbbbbbbyybbk..kwrrrrwwggggwk..kwbbbwwwbbbbwk.",
    ".kbbbbbbbbbbbbk..kwwwwwwwwwwwwk..kwbbwGGGwbbbwk.",
    ".kbbbggbbbbbbbk..kwwwwwwwwwwwwk..kwbGGGGGGbGbwk.",
    ".kbbggggbbbggbk..kwBBBBwwyyyywk..kwGGGGGGGGGGwk.",
    ".kbggggggbggggk..kwBBBBwwyyyywk..kwgggggggggGwk.",
    ".kggggggggggggk..kwBBBBwwyyyywk..kwggggggggggwk.",
    ".kggggggggggggk..kwBBBBwwyyyywk..kwwwwwwwwwwwwk.",
    ".kggggggggggggk..kwwwwwwwwwwwwk..kwwwwwwwwwwwwk.",
    ".kkkkkkkkkkkkkk..kkkkkkkkkkkkkk..kkkkkkkkkkkkkk.",
    "................................................",
};

COLORREF PixelColour(char letter)
{
  switch (letter) {
  case 'k': return RGB(64, 64, 64);
  case 'w': return RGB(255, 255, 255);
  case 'b': return RGB(96, 160, 255);
  case 'B': return RGB(32, 64, 192);
  case 'g': return RGB(48, 160, 48);
  case 'G': return RGB(128, 128, 128);
  case 'y': return RGB(255, 208, 32);
  case 'r': return RGB(224, 48, 48);
  default: return RGB(0, 0, 0);
  }
}

// The strip as the bytes of a 24-bit BMP file, bottom row first.
std::vector<BYTE> IconStrip()
{
  const int width = 48, height = 16, rowBytes = width * 3;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  const DWORD offset = sizeof file + sizeof info;
  file.bfType = 0x4D42;
  file.bfSize = offset + rowBytes * height;
  file.bfOffBits = offset;
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  info.biSizeImage = rowBytes * height;
  std::vector<BYTE> bytes(file.bfSize);
  std::memcpy(bytes.data(), &file, sizeof file);
  std::memcpy(bytes.data() + sizeof file, &info, sizeof info);
  BYTE* pixel = bytes.data() + offset;
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x) {
      COLORREF colour = PixelColour(kIconRows[y][x]);
      *pixel++ = GetBValue(colour);
      *pixel++ = GetGValue(colour);
      *pixel++ = GetRValue(colour);
    }
  return bytes;
}

const std::vector<BYTE> kIconStripFile = IconStrip();

const QZRESOURCE kResources[] = {
    {RT_BITMAP, CBitmapFileListControl::kIconStrip, kIconStripFile.data(), DWORD(kIconStripFile.size())},
    {RT_DIALOG, kExportVideoTemplateId, &kExportVideoTemplate, 0},
    {RT_DIALOG, kVideoCodecPageTemplateId, &kVideoCodecPageTemplate, 0},
    {RT_DIALOG, kAudioCodecPageTemplateId, &kAudioCodecPageTemplate, 0},
    {RT_DIALOG, kWindowsMediaPageTemplateId, &kWindowsMediaPageTemplate, 0},
    {RT_DIALOG, kVideoCodecTemplateId, &kVideoCodecTemplate, 0},
    {RT_DIALOG, kAudioCodecTemplateId, &kAudioCodecTemplate, 0},
    {RT_DIALOG, kWindowsMediaTemplateId, &kWindowsMediaTemplate, 0},
};

const HINSTANCE sModule = QzRegisterResources("qzmediaui", kResources, int(std::size(kResources)));

} // namespace
