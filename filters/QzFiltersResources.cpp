// The module's resources: the screen-capture property page's template and title. The table
// joins the resource chain while the module is loaded.
#include "CScreenCapturePropertyPage.h"

#include <iterator>

namespace {

const DWORD kLabel = SS_LEFT | WS_VISIBLE;
const DWORD kNumber = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;

const DLGITEMTEMPLATE kPageItems[] = {
    {WC_STATIC, "Type", 0xFFFF, kLabel, 7, 9, 40, 8, 0},
    {WC_COMBOBOX, "", CScreenCapturePropertyPage::kTypeCombo, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE,
     50, 7, 129, 60, 0},
    {WC_STATIC, "X", 0xFFFF, kLabel, 7, 29, 40, 8, 0},
    {WC_EDIT, "", CScreenCapturePropertyPage::kXEdit, kNumber, 50, 27, 40, 14, 0},
    {WC_STATIC, "Y", 0xFFFF, kLabel, 100, 29, 30, 8, 0},
    {WC_EDIT, "", CScreenCapturePropertyPage::kYEdit, kNumber, 139, 27, 40, 14, 0},
    {WC_STATIC, "Width", 0xFFFF, kLabel, 7, 49, 40, 8, 0},
    {WC_EDIT, "", CScreenCapturePropertyPage::kWidthEdit, kNumber, 50, 47, 40, 14, 0},
    {WC_STATIC, "Height", 0xFFFF, kLabel, 100, 49, 30, 8, 0},
    {WC_EDIT, "", CScreenCapturePropertyPage::kHeightEdit, kNumber, 139, 47, 40, 14, 0},
    {WC_BUTTON, "Want Cursor", CScreenCapturePropertyPage::kCursorCheck,
     BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 71, 100, 10, 0},
};
const DLGTEMPLATE kPage = {WS_CHILD | DS_CONTROL, 0, 0, 0, 186, 95, "", 8, "MS Sans Serif",
                           WORD(std::size(kPageItems)), kPageItems};

const QZRESOURCE kResources[] = {
    {RT_DIALOG, CScreenCapturePropertyPage::kTemplateId, &kPage, 0},
    {RT_STRING, CScreenCapturePropertyPage::kTitleId, "Screen Capture", 0},
};

// The module may be unloaded, and its table with it, so it leaves the chain then.
struct ModuleResources {
  HINSTANCE instance = QzRegisterResources("qzfilters", kResources, int(std::size(kResources)));
  ~ModuleResources() { QzUnregisterResources(instance); }
};
const ModuleResources sResources;

} // namespace

HINSTANCE g_hInst = sResources.instance;
