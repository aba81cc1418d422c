// The program's resources: the main frame's menu, tool bar, accelerators, strings and icon.
// The table joins the resource chain first, ahead of the libraries'.
#include "BitmapFileBytes.h"
#include "afx.h"
#include "resource.h"

#include <iterator>
#include <vector>

namespace {

// The menu is a flat list whose nesting lies in the flags: an MF_POPUP entry opens a submenu, and
// the entries after it belong to it up to and including the one with MF_END. Exit ends File in
// this way, so Edit is again an entry of the menu bar. Help carries MF_END beside MF_POPUP because
// it is the bar's last entry. An item added at the end of a submenu must take MF_END over from the
// one before it. The text after a tab is only shown; the keys themselves come from kAccelerators.
const MENUITEMTEMPLATE kMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, ID_FILE_NEW, "New"},
    {MF_STRING, ID_FILE_OPEN, "Open..."},
    {MF_STRING, ID_FILE_SAVE_AS, "Save As..."},
    {MF_STRING, ID_FILE_SAVE, "Save"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FILE_EXPORTAVI, "Export AVI..."},
    {MF_STRING, ID_FILE_EXPORTWMV, "Export Windows Media Video..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_APP_EXIT, "E&xit"},
    {MF_POPUP, 0, "&Edit"},
    {MF_STRING, ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_EDIT_CUT, "Cu&t\tCtrl+X"},
    {MF_STRING, ID_EDIT_COPY, "&Copy\tCtrl+C"},
    {MF_STRING, ID_EDIT_PASTE, "&Paste\tCtrl+V"},
    {MF_STRING, ID_EDIT_CLEAR, "Clear"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_EDIT_SELECT_ALL, "Select All"},
    {MF_POPUP, 0, "Slide"},
    {MF_STRING, ID_SLIDE_ADD, "Add..."},
    {MF_STRING, ID_SLIDE_REMOVE, "Remove"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_SLIDE_MOVEUP, "Move Up"},
    {MF_STRING | MF_END, ID_SLIDE_MOVEDOWN, "Move Down"},
    {MF_POPUP, 0, "&View"},
    {MF_STRING, ID_VIEW_TOOLBAR, "&Toolbar"},
    {MF_STRING | MF_END, ID_VIEW_STATUS_BAR, "&Status Bar"},
    {MF_POPUP | MF_END, 0, "&Help"},
    {MF_STRING, ID_APP_ABOUT, "&About pictavo..."},
    {MF_STRING | MF_END, ID_HELP_WEBSITE, "Go to Quorvane Web Site"},
};

// With FVIRTKEY the key is a virtual key code, which for a letter is its capital, so 'C' means the
// key and not the character. The modifiers must match exactly: F6 alone gives ID_NEXT_PANE, and
// with Shift it passes over that entry and gives ID_PREV_PANE. Copy, Paste, Cut and Undo have two
// keys each. FNOINVERT keeps the menu bar from lighting up when a key is used.
const ACCEL kAccelerators[] = {
    {FVIRTKEY | FCONTROL | FNOINVERT, 'C', ID_EDIT_COPY},
    {FVIRTKEY | FCONTROL | FNOINVERT, VK_INSERT, ID_EDIT_COPY},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'V', ID_EDIT_PASTE},
    {FVIRTKEY | FSHIFT | FNOINVERT, VK_INSERT, ID_EDIT_PASTE},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'X', ID_EDIT_CUT},
    {FVIRTKEY | FSHIFT | FNOINVERT, VK_DELETE, ID_EDIT_CUT},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'Z', ID_EDIT_UNDO},
    {FVIRTKEY | FALT | FNOINVERT, VK_BACK, ID_EDIT_UNDO},
    {FVIRTKEY | FNOINVERT, VK_F6, ID_NEXT_PANE},
    {FVIRTKEY | FSHIFT | FNOINVERT, VK_F6, ID_PREV_PANE},
};

// Four header words come first: version 1, button width 16, height 15 and 8 items, followed by the
// 8 ids. The separator counts as an item but has no picture, which leaves seven pictures.
// ID_SLIDE_ADD is thus the fifth item but takes the fourth picture, columns 48 to 63 of the strip.
// A new button needs its id here, a higher item count and 16 more letters in each picture row.
const WORD kToolBar[] = {1,           16,          15,          8, ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR,
                         ID_SLIDE_ADD, ID_SLIDE_REMOVE, ID_SLIDE_MOVEUP, ID_SLIDE_MOVEDOWN};

// The seven buttons' pictures side by side, one letter a pixel, '.' the button face: a
// blank page, an opening folder, a disk, a picture with a plus, a picture with a cross, and
// the arrows up and down.
const char* const kToolBarRows[15] = {
    "................................................................................................................",
    "...kkkkkkkk......................kkkkkkkkkkkkk..kkkkkkkkkkk.....kkkkkkkkkkk............kk............kkkkkk.....",
    "...kwwwwwwkk.............kkk.....kBkwwwwwwwkBk..kbbbbbbbbbk.....kbbbbbbbbbk...........kbbk...........kbbbbk.....",
    "...kwwwwwwkwk...........k...k.k..kBkwwwwwwwkBk..kbbbbbbyybk.....kbbbbbbyybk..........kbbbbk..........kbbbbk.....",
    "...kwwwwwwkkkk...............kk..kBkwwwwwwwkBk..kbbbbbbyybk.....kbbbbbbyybk.........kbbbbbbk.........kbbbbk.....",
    "...kwwwwwwwwwk...kkk........kkk..kBkwwwwwwwkBk..kbbbbbbbbbk.....kbbbbbbbbbk........kbbbbbbbbk........kbbbbk.....",
    "...kwwwwwwwwwk..kyyykkkkkkk......kBBkkkkkkkBBk..kbbgbbbbbbk.....kbbgbbbbbbk.......kkkkbbbbkkkk.......kbbbbk.....",
    "...kwwwwwwwwwk..kyyyyyyyyyk......kBBBBBBBBBBBk..kbgggbbbgbk.DD..kbgggbbbgbkrr..r.....kbbbbk.......kkkkbbbbkkkk..",
    "...kwwwwwwwwwk..kyyyykkkkkkkkkk..kBBkkkkkkkkBk..kgggggbgggk.DD..kgggggbgggk.rrrr.....kbbbbk........kbbbbbbbbk...",
    "...kwwwwwwwwwk..kyyykYYYYYYYYYk..kBBkGGkwwwkBk..kggggggggk.DDDDDkgggggggggk..rr......kbbbbk.........kbbbbbbk....",
    "...kwwwwwwwwwk..kyykYYYYYYYYYk...kBBkGGkwwwkBk..kkkkkkkkkk.DDDDDkkkkkkkkkkk.rrrr.....kbbbbk..........kbbbbk.....",
    "...kwwwwwwwwwk..kykYYYYYYYYYk....kBBkGGkwwwkBk..............DD.............rr..r.....kbbbbk...........kbbk......",
    "...kwwwwwwwwwk..kkYYYYYYYYYk.....kBBkkkkkkkkBk..............DD.......................kkkkkk............kk.......",
    "...kkkkkkkkkkk..kkkkkkkkkkk.......kkkkkkkkkkkk..................................................................",
    "................................................................................................................",
};


// The main window's icon, 32 by 32: a framed picture on a film strip.
const char* const kIconRows[32] = {
    "................................",
    "................................",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "..kGkwkGkwkGkwkGkwkGkwkGkwkGkk..",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "..kkbbbbbbbbbbbbbbbbbbbbbbbbkk..",
    "..kkbbbbbbbbbbbbbbbbbbyyyybbkk..",
    "..kkbbbbbbbbbbbbbbbbbyyyyyybkk..",
    "..kkbbbbbbbbbbbbbbbbbyyyyyybkk..",
    "..kkbbbbbbbbbbbbbbbbbbyyyybbkk..",
    "..kkbbbbbbbbbbbbbbbbbbbbbbbbkk..",
    "..kkbbbbbbbbbwbbbbbbbbbbbbbbkk..",
    "..kkbbbbbbbbwwwbbbbbbbbbbbbbkk..",
    "..kkbbbbbbbwwGwwbbbbbbbbbbbbkk..",
    "..kkbbbbbbwGGGGGwbbbbbbbbbbbkk..",
    "..kkbbbbbwGGGGGGGwbbbbbGbbbbkk..",
    "..kkbbbbGGGGGGGGGGGbbbGGGbbbkk..",
    "..kkbbbGGGGGGGGGGGGGbGGGGGbbkk..",
    "..kkbbGGGGGGGGGGGGGGGGGGGGGbkk..",
    "..kkggggggggggggggggggggggggkk..",
    "..kkggggggggggggggggggggggggkk..",
    "..kkggggggggggggggggggggggggkk..",
    "..kkggggggggggggggggggggggggkk..",
    "..kkggggggggggggggggggggggggkk..",
    "..kkggggggggggggggggggggggggkk..",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "..kGkwkGkwkGkwkGkwkGkwkGkwkGkk..",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "................................",
    "................................",
    "................................",
    "................................",
};

// Case matters: 'g' is green but 'G' is grey, and 'b', 'y' and their capitals are lighter and
// darker shades.
COLORREF PixelColour(char letter)
{
  switch (letter) {
  case 'k': return RGB(0, 0, 0);
  case 'w': return RGB(255, 255, 255);
  case 'b': return RGB(96, 160, 255);
  case 'B': return RGB(32, 64, 192);
  case 'g': return RGB(48, 160, 48);
  case 'D': return RGB(0, 128, 0);
  case 'G': return RGB(128, 128, 128);
  case 'y': return RGB(255, 208, 32);
  case 'Y': return RGB(224, 176, 0);
  case 'r': return RGB(208, 0, 0);
  // Takes '.' and also any letter not listed, so a mistyped pixel shows as button grey and raises
  // no error. The icon's margin gets the same grey.
  default: return RGB(192, 192, 192);
  }
}

// Letter art as the bytes of a BMP file.
std::vector<BYTE> Bitmap(const char* const* rows, int width, int height)
{
  // The row is picked by y before the letter by x. Nothing checks the art against the size, so
  // there must be height rows of at least width letters. A row one letter short still yields its
  // closing zero, which becomes grey; a shorter one would be read past its end.
  return BitmapFileBytes(width, height, [rows](int x, int y) { return PixelColour(rows[y][x]); });
}

// 7 * 16 = 112 letters a row. The 16 and the 15 must agree with the button size in kToolBar, and
// the 7 with its items less the separator.
const std::vector<BYTE> kToolBarStrip = Bitmap(kToolBarRows, 7 * 16, 15);
const std::vector<BYTE> kIcon = Bitmap(kIconRows, 32, 32);

// An entry is told apart by type and id together, which is why the menu, tool bar, keys, pictures
// and title can share IDR_MAINFRAME. The tables and pictures give their size in bytes, for the
// tool bar 12 words or 24 bytes; the menu and the strings give 0, as their own flags or closing
// zero mark the end. The picture entries point into the two vectors above, which must stay
// unchanged and be built before this table.
const QZRESOURCE kResources[] = {
    {RT_MENU, IDR_MAINFRAME, kMenu, 0},
    {RT_TOOLBAR, IDR_MAINFRAME, kToolBar, DWORD(sizeof kToolBar)},
    {RT_ACCELERATOR, IDR_MAINFRAME, kAccelerators, DWORD(sizeof kAccelerators)},
    {RT_BITMAP, IDR_MAINFRAME, kToolBarStrip.data(), DWORD(kToolBarStrip.size())},
    {RT_ICON, IDR_MAINFRAME, kIcon.data(), DWORD(kIcon.size())},
    {RT_STRING, IDR_MAINFRAME, "Quorvane Pictavo", 0},
    {RT_STRING, ID_SLIDE_ADD, "Add Slides...", 0},
    {RT_STRING, ID_SLIDE_REMOVE, "Remove Selected Slides", 0},
    {RT_STRING, AFX_IDS_APP_TITLE, "Pictavo", 0},
    {RT_STRING, AFX_IDS_IDLEMESSAGE, "Ready", 0},
    {RT_STRING, ID_FILE_NEW, "New", 0},
    {RT_STRING, ID_FILE_OPEN, "Open File...", 0},
    {RT_STRING, ID_FILE_SAVE, "Save", 0},
};
// The variable exists for the call that initialises it, which registers the table before main runs
// and so before the frame is loaded. It has to stay below the vectors and the table, because
// objects at namespace scope in one source file are initialised from top to bottom.
const HINSTANCE sModule [[maybe_unused]] = QzRegisterResources("pictavo", kResources, int(std::size(kResources)));

}  // namespace
