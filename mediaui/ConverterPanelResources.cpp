// The converter panels' templates: what is known of an input, the output's file type and
// settings, the aspect ratios, and the tab controls that hold them. The table joins the
// resource chain when the library loads.
#include "CAspectRatioPanel.h"
#include "CAudioInputPanel.h"
#include "CAudioOutputPanel.h"
#include "CInputPanel.h"
#include "COutputPanel.h"
#include "CVideoConvertPanel.h"
#include "CVideoInputPanel.h"
#include "afx.h"

#include <iterator>

namespace {

// These panels are child dialogs placed inside another window; DS_CONTROL lets the Tab key move
// through their controls as if they belonged to the parent.
const DWORD kPanel = WS_CHILD | DS_CONTROL;
const DWORD kLabel = SS_LEFT | WS_VISIBLE;
// A value shown, never typed.
const DWORD kValue = SS_LEFT | SS_SUNKEN | WS_VISIBLE;
const DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
// BS_RADIOBUTTON does not change its own check mark on a click, unlike BS_AUTORADIOBUTTON, so the
// code behind the buttons has to set it.
const DWORD kRadio = BS_RADIOBUTTON | WS_TABSTOP | WS_VISIBLE;
// Lets the user type a value that is not in the list, while kList below allows listed entries
// only.
const DWORD kDropDown = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
const DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
const DWORD kTabs = WS_TABSTOP | WS_VISIBLE;
// For labels that no code looks up, which is why several items in one dialog can share it.
const WORD kNoId = 0xFFFF;

// N is deduced from the array, so the item count cannot drift from the table. The result points at
// the items and does not copy them, so an array passed here must live as long as its template, as
// the constants below do.
template <WORD N> constexpr DLGTEMPLATE Template(short cx, short cy, const DLGITEMTEMPLATE (&items)[N])
{
  return {kPanel, 0, 0, 0, cx, cy, nullptr, 8, "MS Sans Serif", N, items};
}

// The numbers after the style are x, y, width and height in dialog units. A combo's height takes
// in its dropped list, hence 64 for a box that looks no taller than the button beside it. CBS_SORT
// orders the ratios as text, so an index in the list need not follow the order of adding.
const DLGITEMTEMPLATE kVideoInputItems[] = {
    {WC_STATIC, "Width", kNoId, kLabel, 0, 55, 48, 8, 0},
    {WC_STATIC, "Height", kNoId, kLabel, 62, 55, 48, 8, 0},
    {WC_STATIC, "Frame Rate", kNoId, kLabel, 0, 94, 110, 8, 0},
    {WC_STATIC, "Aspect Ratio:", kNoId, kLabel, 0, 121, 60, 8, 0},
    {WC_COMBOBOX, "", CVideoInputPanel::kAspectRatioId, kDropDown | CBS_SORT, 0, 132, 48, 64, 0},
    {WC_BUTTON, "Reset", CVideoInputPanel::kResetId, kButton, 62, 131, 48, 14, 0},
    {WC_STATIC, "", CVideoInputPanel::kWidthId, kValue, 0, 65, 48, 12, 0},
    {WC_STATIC, "", CVideoInputPanel::kHeightId, kValue, 62, 65, 48, 12, 0},
    {WC_STATIC, "", CVideoInputPanel::kFrameRateId, kValue, 0, 104, 110, 12, 0},
};

// WS_GROUP on Stereo starts a new group, so the arrow keys move between Stereo and Mono without
// reaching controls before them.
const DLGITEMTEMPLATE kAudioInputItems[] = {
    {WC_STATIC, "Sample Rate", kNoId, kLabel, 0, 43, 110, 8, 0},
    {WC_BUTTON, "Stereo", CAudioInputPanel::kStereoId, kRadio | WS_GROUP, 0, 69, 40, 10, 0},
    {WC_BUTTON, "Mono", CAudioInputPanel::kMonoId, kRadio, 44, 69, 40, 10, 0},
    {WC_STATIC, "", CAudioInputPanel::kSampleRateId, kValue, 0, 53, 110, 12, 0},
    {WC_STATIC, "Resolution", kNoId, kLabel, 0, 83, 110, 8, 0},
    {WC_STATIC, "", CAudioInputPanel::kBitsPerSampleId, kValue, 0, 93, 110, 12, 0},
};

// The order of the items is also the Tab order: input ratio, reset, output ratio, scaling.
const DLGITEMTEMPLATE kAspectRatioItems[] = {
    {WC_STATIC, "Input Aspect Ratio", kNoId, kLabel, 7, 7, 84, 8, 0},
    {WC_COMBOBOX, "", CAspectRatioPanel::kInputAspectRatioId, kDropDown, 7, 17, 84, 93, 0},
    {WC_BUTTON, "Reset", CAspectRatioPanel::kResetId, kButton, 41, 34, 50, 14, 0},
    {WC_STATIC, "Output Aspect Ratio", kNoId, kLabel, 7, 67, 84, 8, 0},
    {WC_COMBOBOX, "", CAspectRatioPanel::kOutputAspectRatioId, kDropDown, 7, 78, 84, 88, 0},
    {WC_STATIC, "Scaling", kNoId, kLabel, 9, 99, 82, 8, 0},
    {WC_COMBOBOX, "", CAspectRatioPanel::kScalingId, kList, 7, 110, 84, 70, 0},
};

const DLGITEMTEMPLATE kInputItems[] = {
    {WC_TABCONTROL, "", CInputPanel::kTabId, kTabs, 0, 0, 108, 180, 0},
};

// The codec area has an id of its own, unlike the plain labels, so code can find it. It starts at
// 27 and is 175 high, ending at 202, just inside the panel's 203.
const DLGITEMTEMPLATE kAudioOutputItems[] = {
    {WC_STATIC, "File Type", kNoId, kLabel, 0, 0, 110, 8, 0},
    {WC_COMBOBOX, "", CAudioOutputPanel::kFileTypeId, kDropDown, 0, 11, 110, 92, 0},
    {WC_STATIC, "Codec Area", CAudioOutputPanel::kCodecAreaId, kLabel | WS_BORDER, 0, 27, 109, 175, 0},
};

// The tab control starts at 27 below the combo and is 153 high, which ends exactly at the panel's
// height of 180. A change to one of these numbers needs the others changed too.
const DLGITEMTEMPLATE kOutputItems[] = {
    {WC_STATIC, "Output to:", kNoId, kLabel, 0, 0, 80, 8, 0},
    {WC_COMBOBOX, "", COutputPanel::kFileTypeId, kDropDown | CBS_SORT, 0, 11, 80, 95, 0},
    {WC_TABCONTROL, "", COutputPanel::kTabId, kTabs, 0, 27, 110, 153, 0},
};

const DLGITEMTEMPLATE kVideoConvertItems[] = {
    {WC_TABCONTROL, "", CVideoConvertPanel::kTabId, kTabs, 0, 0, 163, 199, 0},
};

const DLGTEMPLATE kVideoInput = Template(110, 180, kVideoInputItems);
const DLGTEMPLATE kAudioInput = Template(110, 180, kAudioInputItems);
const DLGTEMPLATE kAspectRatio = Template(98, 178, kAspectRatioItems);
const DLGTEMPLATE kInput = Template(110, 180, kInputItems);
const DLGTEMPLATE kAudioOutput = Template(110, 203, kAudioOutputItems);
const DLGTEMPLATE kOutput = Template(110, 180, kOutputItems);
const DLGTEMPLATE kVideoConvert = Template(163, 200, kVideoConvertItems);

// Ties the template number of each panel class to its layout. The entries hold addresses, so the
// templates have to stay alive while they are registered.
const QZRESOURCE kResources[] = {
    {RT_DIALOG, CVideoInputPanel::kTemplate, &kVideoInput, 0},
    {RT_DIALOG, CAudioInputPanel::kTemplate, &kAudioInput, 0},
    {RT_DIALOG, CAspectRatioPanel::kTemplate, &kAspectRatio, 0},
    {RT_DIALOG, CInputPanel::kTemplate, &kInput, 0},
    {RT_DIALOG, CAudioOutputPanel::kTemplate, &kAudioOutput, 0},
    {RT_DIALOG, COutputPanel::kTemplate, &kOutput, 0},
    {RT_DIALOG, CVideoConvertPanel::kTemplate, &kVideoConvert, 0},
};

// Registration happens as a side effect of initialising this constant. It has to stay below
// kResources, since constants in one source file are initialised from top to bottom.
const HINSTANCE sModule = QzRegisterResources("qzmediaui converter panels", kResources, int(std::size(kResources)));

} // namespace
