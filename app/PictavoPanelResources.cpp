// The main panel's template: the slide list, the places of the slide info and sound track
// panels, the Export and Preview buttons, and the place of the hidden preview.
#include "CPictavoPanel.h"
#include "afx.h"

#include <iterator>

namespace {

const DWORD kBorderedStatic = SS_LEFT | WS_BORDER | WS_VISIBLE;

const DLGITEMTEMPLATE kPanelItems[] = {
    {WC_LISTVIEW, "List1", CPictavoPanel::kSlideList,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 0, 0, 320, 201,
     WS_EX_ACCEPTFILES},
    {WC_STATIC, "Slide Info", CPictavoPanel::kSlideInfoPlace, kBorderedStatic, 323, 0, 114, 201, 0},
    {WC_STATIC, "Audio File", CPictavoPanel::kAudioPlace, kBorderedStatic, 0, 202, 320, 21, 0},
    {WC_BUTTON, "Export...", CPictavoPanel::kExportButton, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 359, 206, 50, 14, 0},
    {WC_BUTTON, "Preview", CPictavoPanel::kPreviewButton, BS_PUSHBUTTON | WS_TABSTOP, 327, 206, 50, 14, 0},
    {WC_STATIC, "Video", CPictavoPanel::kVideoWindow, SS_LEFT | WS_BORDER, 417, 203, 19, 8, 0},
};
const DLGTEMPLATE kPanel = {WS_CHILD | DS_CONTROL, 0, 0, 0, 437, 223, nullptr, 8, "MS Sans Serif",
                            WORD(std::size(kPanelItems)), kPanelItems};

const QZRESOURCE kResources[] = {
    {RT_DIALOG, CPictavoPanel::kTemplate, &kPanel, 0},
};
const HINSTANCE sModule [[maybe_unused]] =
    QzRegisterResources("pictavo-panel", kResources, int(std::size(kResources)));

}  // namespace
