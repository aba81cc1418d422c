// The media user interface's resources: the slide list's picture-kind icons, the panels'
// templates and the export dialog's. The table joins the resource chain when the library
// loads.
#include "BitmapFileBytes.h"
#include "CBitmapFileListControl.h"
#include "CFilePathPanel.h"
#include "CSlideInfoPanel.h"
#include "CSlideShowPanel.h"
#include "CVideoPanel.h"
#include "ExportVideoTemplates.h"
#include "afx.h"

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

// Case matters here: 'b' is a light blue and 'B' a dark one, 'g' is green and 'G' grey. A letter
// without a case of its own turns black like '.', so a mistyped one shows up as a transparent hole
// in the icon, not as an error.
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

// Has to stay above kResources, which reads the vector's data() and size() while the library
// loads; objects in one source file are initialised in the order they are written. The width and
// height must match kIconRows, as the lambda indexes it unchecked. For example x = 33, y = 1 falls
// in the third icon (33 / 16 = 2), column 1, a 'k', and gives RGB(64, 64, 64).
const std::vector<BYTE> kIconStripFile =
    BitmapFileBytes(48, 16, [](int x, int y) { return PixelColour(kIconRows[y][x]); });

// Without WS_VISIBLE a panel is created hidden and has to be shown by its owner. DS_CONTROL makes
// it behave as part of the dialog around it, so that Tab can move through its controls.
const DWORD kPanel = WS_CHILD | DS_CONTROL;
const DWORD kLabel = SS_LEFT | WS_VISIBLE;
// CBS_DROPDOWN keeps an edit field, so the user can type a value that is not in the list.
const DWORD kDropDown = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
// BS_RADIOBUTTON does not check itself when clicked: the code that handles the click has to set
// and clear the marks.
const DWORD kRadio = BS_RADIOBUTTON | WS_TABSTOP | WS_VISIBLE;
const DWORD kBrowse = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
// For items that are not looked up by id, so several in one template may share it.
const WORD kNoId = 0xFFFF;

// The order of the items is also their tab order. A combo box's height includes its dropped list:
// the duration combo starts at 184 and is 79 high, which ends at 263, well below the panel's 202,
// yet only its closed field shows until it is opened.
const DLGITEMTEMPLATE kSlideInfoItems[] = {
    {WC_STATIC, "Image Aspect Ratio", kNoId, kLabel, 0, 113, 63, 8, 0},
    {WC_COMBOBOX, "", CSlideInfoPanel::kAspectRatioCombo, kDropDown, 9, 124, 90, 81, 0},
    {WC_STATIC, "", CSlideInfoPanel::kPicture, kLabel, 0, 0, 109, 110, 0},
    {WC_COMBOBOX, "", CSlideInfoPanel::kDurationCombo, kDropDown, 9, 184, 57, 79, 0},
    {WC_BUTTON, "Slide Duration", CSlideInfoPanel::kDurationGroup, BS_GROUPBOX | WS_VISIBLE, 1, 143, 108, 59, 0},
    {WC_BUTTON, "Manual", CSlideInfoPanel::kManualRadio, kRadio, 9, 157, 64, 10, 0},
    {WC_BUTTON, "Automatic", CSlideInfoPanel::kAutomaticRadio, kRadio, 9, 170, 64, 10, 0},
    {WC_STATIC, "sec/slide", kNoId, kLabel, 69, 186, 30, 8, 0},
};
// Positions and sizes are in dialog units, which scale with the font, so another font or size here
// would rescale the whole layout. The template points to the items and does not hold them, so the
// array has to live as long as the template.
const DLGTEMPLATE kSlideInfo = {kPanel, 0, 0, 0, 110, 202, nullptr, 8, "MS Sans Serif",
                                WORD(std::size(kSlideInfoItems)), kSlideInfoItems};

const DLGITEMTEMPLATE kFilePathItems[] = {
    {WC_STATIC, "File Path:", CFilePathPanel::kLabel, SS_RIGHT | WS_VISIBLE, 2, 5, 58, 8, 0},
    {WC_EDIT, "", CFilePathPanel::kPathField, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 62, 2, 350, 12, 0},
    {WC_BUTTON, "...", CFilePathPanel::kBrowseButton, kBrowse, 418, 2, 18, 13, 0},
};
const DLGTEMPLATE kFilePath = {kPanel, 0, 0, 0, 439, 18, nullptr, 8, "MS Sans Serif",
                               WORD(std::size(kFilePathItems)), kFilePathItems};

// Uses the same three ids as kFilePathItems, so code that finds the controls by id works with
// either template; a change of id belongs in both. Here the path wraps over several lines, and the
// browse button ends level with the field (62 + 13 = 20 + 55 = 75).
const DLGITEMTEMPLATE kExportFilePathItems[] = {
    {WC_STATIC, "File Path", CFilePathPanel::kLabel, SS_RIGHT | WS_VISIBLE, 4, 22, 37, 8, 0},
    {WC_EDIT, "", CFilePathPanel::kPathField, ES_MULTILINE | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 45, 20,
     193, 55, 0},
    {WC_BUTTON, "...", CFilePathPanel::kBrowseButton, kBrowse, 240, 62, 18, 13, 0},
};
const DLGTEMPLATE kExportFilePath = {kPanel, 0, 0, 0, 270, 104, nullptr, 8, "MS Sans Serif",
                                     WORD(std::size(kExportFilePathItems)), kExportFilePathItems};

// Shares its ids with the slide information panel, but kDurationGroup is a plain label here, not a
// group box. CBS_SORT lets the combo order its strings itself, so an item's index need not follow
// the order of adding.
const DLGITEMTEMPLATE kSlideShowItems[] = {
    {WC_STATIC, "Slide Duration", CSlideInfoPanel::kDurationGroup, kLabel, 0, 0, 45, 8, 0},
    {WC_COMBOBOX, "", CSlideInfoPanel::kDurationCombo, kDropDown | CBS_SORT, 0, 12, 109, 79, 0},
};
const DLGTEMPLATE kSlideShow = {kPanel, 0, 0, 0, 110, 26, nullptr, 8, "MS Sans Serif",
                                WORD(std::size(kSlideShowItems)), kSlideShowItems};

// The second item lacks WS_VISIBLE and so starts hidden, though its id and its rectangle below the
// video window can still be used.
const DLGITEMTEMPLATE kVideoItems[] = {
    {WC_STATIC, "", CVideoPanel::kVideoWindow, kLabel, 15, 0, 262, 164, 0},
    {WC_STATIC, "Buttons", CVideoPanel::kPlaceholder, SS_LEFT | WS_BORDER, 0, 165, 295, 20, 0},
};
const DLGTEMPLATE kVideo = {kPanel, 0, 0, 0, 295, 186, nullptr, 8, "MS Sans Serif", WORD(std::size(kVideoItems)),
                            kVideoItems};

// A dialog entry passes the address of a template structure with size 0, while the bitmap passes
// raw bytes and their length. For the templates defined in another source file only the address is
// taken, so it does not matter which file is initialised first.
const QZRESOURCE kResources[] = {
    {RT_BITMAP, CBitmapFileListControl::kIconStrip, kIconStripFile.data(), DWORD(kIconStripFile.size())},
    {RT_DIALOG, kExportVideoTemplateId, &kExportVideoTemplate, 0},
    {RT_DIALOG, kVideoCodecPageTemplateId, &kVideoCodecPageTemplate, 0},
    {RT_DIALOG, kAudioCodecPageTemplateId, &kAudioCodecPageTemplate, 0},
    {RT_DIALOG, kWindowsMediaPageTemplateId, &kWindowsMediaPageTemplate, 0},
    {RT_DIALOG, kVideoCodecTemplateId, &kVideoCodecTemplate, 0},
    {RT_DIALOG, kAudioCodecTemplateId, &kAudioCodecTemplate, 0},
    {RT_DIALOG, kWindowsMediaTemplateId, &kWindowsMediaTemplate, 0},
    {RT_DIALOG, CSlideInfoPanel::kTemplate, &kSlideInfo, 0},
    {RT_DIALOG, CFilePathPanel::kTemplate, &kFilePath, 0},
    {RT_DIALOG, CFilePathPanel::kExportTemplate, &kExportFilePath, 0},
    {RT_DIALOG, CSlideShowPanel::kTemplate, &kSlideShow, 0},
    {RT_DIALOG, CVideoPanel::kTemplate, &kVideo, 0},
};

// The registration is a side effect of initialising this constant, so it has to come after the
// table it passes on.
const HINSTANCE sModule = QzRegisterResources("qzmediaui", kResources, int(std::size(kResources)));

} // namespace
