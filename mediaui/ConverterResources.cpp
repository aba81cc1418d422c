// The converter dialogs' templates. The table joins the resource chain when the library
// loads.
#include "CAudioSettingDialog.h"
#include "CResizeVideoDialog.h"
#include "afx.h"

#include <iterator>

namespace {

// DS_CENTER places the box, so the templates below can leave their position at 0, 0.
const DWORD kBox = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Right-aligned so that the texts end next to their fields: a label at 7 with width 48 ends at 55,
// six units before the combos at 61.
const DWORD kLabel = SS_RIGHT | WS_VISIBLE;
const DWORD kDropDown = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
// ES_NUMBER is not set, so a field takes any characters; a rate such as 29.97 needs its decimal
// point.
const DWORD kNumber = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
const DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
// The button that the Enter key presses, so a dialog should have one at most.
const DWORD kDefaultButton = BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE;

using D = CAudioSettingDialog;
// Stereo opens the radio group and is its one Tab stop; the arrow keys lead on to Mono. Being
// automatic buttons, checking one clears the other.
const DLGITEMTEMPLATE kAudioSettingItems[] = {
    {WC_STATIC, "Audio Type", D::kAudioTypeLabel, kLabel, 7, 10, 48, 8, 0},
    {WC_COMBOBOX, "", D::kAudioTypeCombo, kDropDown, 61, 7, 89, 63, 0},
    {WC_STATIC, "Sample Rate", D::kSampleRateLabel, kLabel, 7, 25, 48, 8, 0},
    {WC_COMBOBOX, "", D::kSampleRateCombo, kDropDown, 61, 22, 89, 63, 0},
    {WC_BUTTON, "Stereo", D::kStereoRadio, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 61, 38, 40, 10, 0},
    {WC_BUTTON, "Mono", D::kMonoRadio, BS_AUTORADIOBUTTON | WS_VISIBLE, 107, 38, 40, 10, 0},
    {WC_STATIC, "Resolution", D::kBitsLabel, kLabel, 7, 55, 48, 8, 0},
    {WC_COMBOBOX, "", D::kBitsCombo, kDropDown, 61, 52, 89, 77, 0},
    {WC_STATIC, "Bitrate", D::kBitrateLabel, kLabel, 7, 73, 48, 8, 0},
    {WC_COMBOBOX, "", D::kBitrateCombo, kDropDown, 61, 70, 89, 69, 0},
    {WC_BUTTON, "OK", IDOK, kDefaultButton, 100, 114, 50, 14, 0},
    {WC_BUTTON, "Cancel", IDCANCEL, kButton, 40, 114, 50, 14, 0},
};
// The width follows from the widest row: combos at 61 with width 89 end at 150, and 7 units of
// margin make 157.
const DLGTEMPLATE kAudioSetting = {kBox, 0, 0, 0, 157, 135, "Audio Encoder Settings", 8, "MS Sans Serif",
                                   WORD(std::size(kAudioSettingItems)), kAudioSettingItems};

using R = CResizeVideoDialog;
// IDOK and IDCANCEL are the standard ids, so Enter and Escape reach the dialog's usual handling.
const DLGITEMTEMPLATE kResizeVideoItems[] = {
    {WC_STATIC, "Output Width", R::kWidthLabel, SS_LEFT | WS_VISIBLE, 8, 9, 50, 8, 0},
    {WC_EDIT, "", R::kWidthField, kNumber, 62, 7, 50, 14, 0},
    {WC_STATIC, "Output Height", R::kHeightLabel, SS_LEFT | WS_VISIBLE, 8, 26, 50, 8, 0},
    {WC_EDIT, "", R::kHeightField, kNumber, 62, 23, 50, 14, 0},
    {WC_STATIC, "Frame Rate", R::kFrameRateLabel, SS_LEFT | WS_VISIBLE, 8, 42, 50, 8, 0},
    {WC_EDIT, "", R::kFrameRateField, kNumber, 62, 39, 50, 14, 0},
    {WC_BUTTON, "OK", IDOK, kDefaultButton, 62, 66, 50, 14, 0},
    {WC_BUTTON, "Cancel", IDCANCEL, kButton, 7, 66, 50, 14, 0},
};
// The OK button ends at 112 across and 80 down; a margin of 7 gives 119 by 87.
const DLGTEMPLATE kResizeVideo = {kBox, 0, 0, 0, 119, 87, "Output Video Size", 8, "MS Sans Serif",
                                  WORD(std::size(kResizeVideoItems)), kResizeVideoItems};

const QZRESOURCE kResources[] = {
    {RT_DIALOG, CAudioSettingDialog::kTemplate, &kAudioSetting, 0},
    {RT_DIALOG, CResizeVideoDialog::kTemplate, &kResizeVideo, 0},
};

// Runs while the library's constants are initialised, so kResources and the templates it points to
// must be defined above it.
const HINSTANCE sModule = QzRegisterResources("qzmediaui", kResources, int(std::size(kResources)));

} // namespace
