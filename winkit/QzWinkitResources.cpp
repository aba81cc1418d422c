// The toolkit's resources, in the application's resource chain from the library's load.
#include "CProgressDialog.h"
#include "afx.h"

namespace {

// Each entry ends with x, y, width and height in dialog units: Cancel, at 192, 114 and 50 by 14,
// ends at 242, 128, inside the dialog's 249 by 135. The detail text and bar repeat the progress
// pair 53 units lower.
const DLGITEMTEMPLATE kProgressItems[] = {
    {WC_BUTTON, "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 192, 114, 50, 14, 0},
    {WC_STATIC, "Progress Text...", CProgressDialog::kProgressText, WS_VISIBLE | SS_LEFT, 13, 13, 218, 26, 0},
    {PROGRESS_CLASS, "", CProgressDialog::kProgressBar, WS_VISIBLE | WS_BORDER, 31, 42, 194, 8, 0},
    {WC_STATIC, "Detail...", CProgressDialog::kDetailText, WS_VISIBLE | SS_LEFT, 13, 66, 218, 26, 0},
    {PROGRESS_CLASS, "", CProgressDialog::kDetailBar, WS_VISIBLE | WS_BORDER, 31, 95, 194, 8, 0},
};

// The control count is computed from the array, so a control added above needs no change here.
const DLGTEMPLATE kProgressDialog = {DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                     0,
                                     0,
                                     0,
                                     249,
                                     135,
                                     "Progress",
                                     8,
                                     "MS Sans Serif",
                                     WORD(sizeof(kProgressItems) / sizeof(kProgressItems[0])),
                                     kProgressItems};

// MF_END marks the last item of each level: File is the only item of the bar, and Save closes its
// popup. An item added after Save must take the flag over from it.
const MENUITEMTEMPLATE kFileMenu[] = {
    {MF_POPUP | MF_END, 0, "File"},
    {MF_STRING, ID_FILE_NEW, "New"},
    {MF_STRING, ID_FILE_OPEN, "Open..."},
    {MF_STRING, ID_FILE_CLOSE, "Close"},
    {MF_STRING, ID_FILE_SAVE_AS, "Save As..."},
    {MF_STRING | MF_END, ID_FILE_SAVE, "Save"},
};

const QZRESOURCE kResources[] = {
    {RT_DIALOG, CProgressDialog::kTemplateId, &kProgressDialog, 0},
    {RT_MENU, 1031, kFileMenu, 0},
};

// The rich-text pane's bitmaps are registered under this same name.
const HINSTANCE sModule = QzRegisterResources("qzwinkit", kResources, int(sizeof(kResources) / sizeof(kResources[0])));

}  // namespace
