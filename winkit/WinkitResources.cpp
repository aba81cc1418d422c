// The toolkit's resources: the templates of its boxes and the About box's banner. The
// table joins the resource chain when the library loads.
#include "BitmapFileBytes.h"
#include "CProgressDialog.h"
#include "afx.h"

#include <vector>

namespace {

const DWORD kBox = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
const DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
const DWORD kDefaultButton = BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
// Static texts carry no WS_TABSTOP, so the Tab key passes over them.
const DWORD kText = SS_LEFT | WS_VISIBLE;

// Each item gives its class, text, id and style, then left, top, width and height in dialog units.
// Cancel ends at 183 + 50 = 233, flush with the edit field (7 + 226), which leaves a margin of 7
// in the box's 240. Control ids need to differ only within one box, so 1000 can be the text at the
// top of several.
const DLGITEMTEMPLATE kPrompterItems[] = {
  {WC_STATIC, "", 1000, kText, 7, 7, 226, 16, 0},
  {WC_EDIT, "", 1001, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 7, 26, 226,
   36, 0},
  {WC_BUTTON, "OK", IDOK, kDefaultButton, 129, 69, 50, 14, 0},
  {WC_BUTTON, "Cancel", IDCANCEL, kButton, 183, 69, 50, 14, 0},
};
// The item count is taken from the array, so an added item needs no second edit here.
const DLGTEMPLATE kPrompter = {kBox, 0, 0, 0, 240, 90, "Prompt", 8, "MS Sans Serif",
                               WORD(std::size(kPrompterItems)), kPrompterItems};

const DLGITEMTEMPLATE kSelectorItems[] = {
  {WC_STATIC, "", 1000, kText, 7, 7, 186, 10, 0},
  {WC_LISTBOX, "", 1002, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 7, 20, 186, 80, 0},
  {WC_BUTTON, "OK", IDOK, kDefaultButton, 89, 106, 50, 14, 0},
  {WC_BUTTON, "Cancel", IDCANCEL, kButton, 143, 106, 50, 14, 0},
};
const DLGTEMPLATE kSelector = {kBox, 0, 0, 0, 200, 127, "Select", 8, "MS Sans Serif",
                               WORD(std::size(kSelectorItems)), kSelectorItems};

const DLGITEMTEMPLATE kIpPrompterItems[] = {
  {WC_STATIC, "", 1000, kText, 7, 7, 176, 16, 0},
  {WC_IPADDRESS, "", 1012, WS_TABSTOP | WS_VISIBLE, 7, 26, 100, 14, 0},
  {WC_BUTTON, "OK", IDOK, kDefaultButton, 79, 48, 50, 14, 0},
  {WC_BUTTON, "Cancel", IDCANCEL, kButton, 133, 48, 50, 14, 0},
};
const DLGTEMPLATE kIpPrompter = {kBox, 0, 0, 0, 190, 69, "Address", 8, "MS Sans Serif",
                                 WORD(std::size(kIpPrompterItems)), kIpPrompterItems};

// The text "#1025" names the bitmap by its number in kResources, so the two must change together.
// Controls 1018, 1019 and 1020 start empty and are filled at run time with the program's name, its
// version and the list of libraries.
const DLGITEMTEMPLATE kAboutItems[] = {
  {WC_BUTTON, "OK", IDOK, kDefaultButton, 221, 165, 50, 14, 0},
  {WC_STATIC, "#1025", 0xFFFF, SS_BITMAP | WS_VISIBLE, 7, 7, 264, 38, 0},
  {WC_STATIC, "", 1018, kText, 7, 47, 114, 10, 0},
  {WC_STATIC, "", 1019, kText, 131, 47, 114, 10, 0},
  {WC_LISTVIEW, "", 1020, LVS_REPORT | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 7, 92, 264, 66, 0},
  {WC_STATIC, "Quorvane media engine. All rights reserved.", 1021, kText, 7, 59, 264, 8, 0},
  {WC_BUTTON, "More...", 1023, kButton, 151, 165, 50, 14, 0},
  {WC_STATIC, "Windows Media output is written with the Windows Media Format technology of the platform.", 0xFFFF,
   kText, 7, 70, 264, 19, 0},
};
const DLGTEMPLATE kAbout = {kBox, 0, 0, 0, 278, 186, "About", 8, "MS Sans Serif", WORD(std::size(kAboutItems)),
                            kAboutItems};

// BS_AUTOCHECKBOX makes the box toggle its own mark on a click, with no handler needed.
const DLGITEMTEMPLATE kRepeatItems[] = {
  {WC_STATIC, "", 1000, kText, 7, 7, 242, 39, 0},
  {WC_BUTTON, "Apply to All", 1022, BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 62, 100, 10, 0},
  {WC_BUTTON, "Yes", IDYES, kDefaultButton, 145, 60, 50, 14, 0},
  {WC_BUTTON, "No", IDNO, kButton, 199, 60, 50, 14, 0},
};
const DLGTEMPLATE kRepeat = {kBox, 0, 0, 0, 256, 81, "Question", 8, "MS Sans Serif", WORD(std::size(kRepeatItems)),
                             kRepeatItems};

// The ids come from CProgressDialog, so the template and the class cannot drift apart. Cancel is
// the one item with WS_TABSTOP and so the one that Tab can reach.
const DLGITEMTEMPLATE kProgressItems[] = {
  {WC_BUTTON, "Cancel", IDCANCEL, kButton, 192, 114, 50, 14, 0},
  {WC_STATIC, "Progress Text...", CProgressDialog::kProgressText, kText, 13, 13, 218, 26, 0},
  {PROGRESS_CLASS, "", CProgressDialog::kProgressBar, WS_BORDER | WS_VISIBLE, 31, 42, 194, 8, 0},
  {WC_STATIC, "Detail...", CProgressDialog::kDetailText, kText, 13, 66, 218, 26, 0},
  {PROGRESS_CLASS, "", CProgressDialog::kDetailBar, WS_BORDER | WS_VISIBLE, 31, 95, 194, 8, 0},
};
// DS_CENTER has the platform centre this box instead of using the position 0, 0; the other
// templates do not set it.
const DLGTEMPLATE kProgress = {kBox | DS_CENTER, 0, 0, 0, 249, 135, "Progress", 8, "MS Sans Serif",
                               WORD(std::size(kProgressItems)), kProgressItems};

// The table carries no count, so MF_END closes each level: on "File" because it is the sole
// top-level entry, and on "Save" as the last entry of its popup. A new last entry must take the
// flag over.
const MENUITEMTEMPLATE kFileMenu[] = {
  {MF_POPUP | MF_END, 0, "File"},
  {MF_STRING, ID_FILE_NEW, "New"},
  {MF_STRING, ID_FILE_OPEN, "Open..."},
  {MF_STRING, ID_FILE_CLOSE, "Close"},
  {MF_STRING, ID_FILE_SAVE_AS, "Save As..."},
  {MF_STRING | MF_END, ID_FILE_SAVE, "Save"},
};

// The banner: the About box's picture area (264 by 38 units) in a band that runs from navy
// to a light blue.
std::vector<BYTE> Banner()
{
  // At the usual 6 by 13 pixel base units of the box's font, 264 * 6 / 4 gives 396 and 38 * 13 / 8
  // gives 61.75, rounded up to 62.
  const int width = 396;
  return BitmapFileBytes(width, 62, [](int x, int) {
    // For x from 0 to 395 the shade runs from 0 to 159, so the colour goes from (0, 0, 128) to
    // (79, 159, 254) and no channel overflows a byte.
    int shade = x * 160 / width;
    return RGB(shade / 2, shade, 128 + shade * 127 / 160);
  });
}

// Must stand before kResources, which takes its address and size: objects of one file are
// initialised in the order they are defined. The table keeps a raw pointer, so the vector has to
// stay unchanged.
const std::vector<BYTE> kBanner = Banner();

// Bitmap entries give their size in bytes; dialogs and the menu point at structures and give 0.
const QZRESOURCE kResources[] = {
  {RT_DIALOG, 1000, &kPrompter, 0},
  {RT_DIALOG, 1001, &kSelector, 0},
  {RT_DIALOG, 1021, &kIpPrompter, 0},
  {RT_DIALOG, CProgressDialog::kTemplateId, &kProgress, 0},
  {RT_DIALOG, 1024, &kAbout, 0},
  {RT_BITMAP, 1025, kBanner.data(), DWORD(kBanner.size())},
  {RT_DIALOG, 1027, &kRepeat, 0},
  {RT_MENU, 1031, kFileMenu, 0},
};

// Defined last, so that the table and the banner are complete when they are registered.
const HINSTANCE sModule = QzRegisterResources("qzwinkit", kResources, int(std::size(kResources)));

} // namespace
