// The templates of the screen recorder's four pages, in their own table of the library's
// resources.
#include "CScreenCaptureAudioPanel.h"
#include "CScreenCaptureFrontPanel.h"
#include "CScreenCaptureHotKeyPanel.h"
#include "CScreenCaptureVideoPanel.h"

#include <array>
#include <cstddef>

namespace {

using Front = CScreenCaptureFrontPanel;
using Video = CScreenCaptureVideoPanel;
using Audio = CScreenCaptureAudioPanel;
using HotKeys = CScreenCaptureHotKeyPanel;

const DWORD kShown = WS_VISIBLE;
// Pages are created hidden, so one has to be shown after creation.
const DWORD kPage = WS_CHILD;
const DWORD kGroup = BS_GROUPBOX | kShown;
const DWORD kLabel = SS_LEFT | kShown;
const DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | kShown;
// BS_AUTOCHECKBOX toggles its own mark on a click, so handlers only need to read the new state.
const DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP | kShown;
// CBS_DROPDOWNLIST has no edit field: the user can only pick a listed item, or there is no
// selection at all.
const DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | kShown;
// There is no ES_NUMBER style, so the field takes any text, a minus sign included, and the reader
// has to cope with text that is not a number.
const DWORD kNumber = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | kShown;
const WORD kNoId = 0xFFFF;

// Every page has the same size, that of the tab control's display area it is made for.
template <std::size_t N> constexpr DLGTEMPLATE Page(const std::array<DLGITEMTEMPLATE, N>& items)
{
  // Stores a pointer to the caller's array, not a copy, so the array must have static storage; a
  // temporary would leave the template pointing at dead memory. The item count comes from the
  // array's type.
  return {kPage, 0, 0, 0, 261, 111, nullptr, 8, "MS Sans Serif", WORD(N), items.data()};
}

// The array size must equal the number of entries: one too many does not compile, but one too few
// leaves an empty item at the end that Page still counts. The window title starts hidden and
// covers the same area as the X and Y fields (from x 36 to 144, y 23 to 31), so showing it calls
// for hiding them.
constexpr std::array<DLGITEMTEMPLATE, 20> kFrontItems = {{
  {WC_BUTTON, "From", kNoId, kGroup, 7, 7, 247, 47, 0},
  {WC_COMBOBOX, "", Front::kCaptureId, kList, 35, 7, 140, 77, 0},
  {WC_STATIC, "X:", Front::kXLabelId, kLabel, 16, 27, 17, 8, 0},
  {WC_EDIT, "", Front::kXId, kNumber, 35, 24, 26, 14, 0},
  {WC_STATIC, "Y:", Front::kYLabelId, kLabel, 73, 27, 17, 8, 0},
  {WC_EDIT, "", Front::kYId, kNumber, 92, 24, 26, 14, 0},
  {WC_STATIC, "Width:", Front::kWidthLabelId, kLabel, 118, 27, 29, 8, 0},
  {WC_EDIT, "", Front::kWidthId, kNumber, 149, 24, 26, 14, 0},
  {WC_STATIC, "Height:", Front::kHeightLabelId, kLabel, 177, 27, 28, 8, 0},
  {WC_EDIT, "", Front::kHeightId, kNumber, 206, 24, 26, 14, 0},
  {WC_BUTTON, "Capture Cursor", Front::kCaptureCursorId, kCheckBox, 35, 40, 72, 10, 0},
  {WC_BUTTON, "Record Audio", Front::kRecordAudioId, kCheckBox, 149, 40, 64, 10, 0},
  {WC_BUTTON, "Pick Region...", Front::kPickRegionId, kButton, 180, 6, 52, 14, 0},
  {WC_STATIC, "Window title...", Front::kWindowTitleId, SS_LEFT, 36, 23, 108, 8, 0},
  {WC_BUTTON, "To", kNoId, kGroup, 7, 58, 247, 46, 0},
  {WC_BUTTON, "Minimize when Capturing", Front::kMinimizeId, kCheckBox, 35, 64, 108, 10, 0},
  {WC_STATIC, "File:", kNoId, kLabel, 13, 78, 20, 8, 0},
  {WC_EDIT, "", Front::kOutputFileId, ES_MULTILINE | ES_AUTOVSCROLL | WS_BORDER | WS_TABSTOP | kShown, 35, 77, 197, 21,
   0},
  {WC_BUTTON, "...", Front::kBrowseId, kButton, 232, 84, 15, 13, 0},
  // Subclassed by the window picker, which needs the mouse a plain static lets through.
  {WC_STATIC, "Picker", Front::kPickerId, SS_NOTIFY | kShown, 211, 51, 31, 8, 0},
}};

// The quality label and its slider lack kShown and stay hidden until code shows them.
// TRACKBAR_CLASS is a common control, whose window class must be registered before the page is
// created, or the creation fails.
constexpr std::array<DLGITEMTEMPLATE, 7> kVideoItems = {{
  {WC_BUTTON, "Video Compression", kNoId, kGroup, 7, 7, 247, 97, 0},
  {WC_STATIC, "Compressor:", kNoId, kLabel, 18, 23, 62, 8, 0},
  {WC_COMBOBOX, "", Video::kCompressorId, kList, 87, 21, 133, 76, 0},
  {WC_BUTTON, "About...", Video::kAboutId, kButton, 108, 41, 43, 14, 0},
  {WC_BUTTON, "Advanced...", Video::kAdvancedId, kButton, 156, 41, 43, 14, 0},
  {WC_STATIC, "Quality:", kNoId, SS_LEFT, 18, 68, 40, 8, 0},
  {TRACKBAR_CLASS, "", Video::kQualityId, WS_TABSTOP, 87, 68, 133, 12, 0},
}};

// WS_GROUP on Stereo starts the group in which automatic radio buttons clear one another, and Mono
// joins it by following without that style. No later item starts a new group, so another automatic
// radio button added further down would need WS_GROUP to stay independent.
constexpr std::array<DLGITEMTEMPLATE, 17> kAudioItems = {{
  {WC_BUTTON, "", kNoId, kGroup, 7, 7, 247, 29, 0},
  {WC_BUTTON, "Capture Audio", Audio::kCaptureAudioId, kCheckBox, 15, 7, 62, 10, 0},
  {WC_STATIC, "Source", kNoId, kLabel, 12, 20, 48, 8, 0},
  {WC_COMBOBOX, "", Audio::kSourceId, kList, 63, 19, 65, 85, 0},
  {WC_STATIC, "Connector", kNoId, kLabel, 134, 22, 45, 8, 0},
  {WC_COMBOBOX, "", Audio::kConnectorId, kList, 182, 19, 65, 85, 0},
  {WC_BUTTON, "Audio Compression", kNoId, kGroup, 7, 40, 247, 64, 0},
  {WC_STATIC, "Compressor", kNoId, kLabel, 12, 53, 48, 8, 0},
  {WC_COMBOBOX, "", Audio::kCompressorId, kList, 63, 51, 69, 85, 0},
  {WC_STATIC, "Sample Rate", kNoId, kLabel, 11, 69, 50, 8, 0},
  {WC_COMBOBOX, "", Audio::kSampleRateId, kList, 63, 67, 96, 85, 0},
  {WC_BUTTON, "Stereo", Audio::kStereoId, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | kShown, 163, 68, 40, 10, 0},
  {WC_BUTTON, "Mono", Audio::kMonoId, BS_AUTORADIOBUTTON | kShown, 209, 68, 38, 10, 0},
  {WC_STATIC, "Resolution", Audio::kResolutionLabelId, kLabel, 134, 53, 45, 8, 0},
  {WC_COMBOBOX, "", Audio::kBitsPerSampleId, kList, 182, 51, 70, 85, 0},
  {WC_STATIC, "Bitrate", kNoId, kLabel, 12, 85, 48, 8, 0},
  {WC_COMBOBOX, "", Audio::kBitrateId, kList, 63, 83, 96, 85, 0},
}};

// One hot key's group box with its modifiers and its key, `top` units down the page.
constexpr std::array<DLGITEMTEMPLATE, 5> HotKeyGroup(const char* title, const HotKeys::SHotKeyIds& ids, short top)
{
  // With top = 40 the box spans 40 to 70, the check boxes sit at 52 and the key list at 50. The
  // casts are needed because top + 12 is an int and braces do not allow narrowing it to a short.
  return {{
    {WC_BUTTON, title, kNoId, kGroup, 7, top, 247, 30, 0},
    {WC_BUTTON, "CTL", WORD(ids.ctl), kCheckBox, 38, short(top + 12), 40, 10, 0},
    {WC_BUTTON, "ALT", WORD(ids.alt), kCheckBox, 86, short(top + 12), 40, 10, 0},
    {WC_BUTTON, "SHIFT", WORD(ids.shift), kCheckBox, 131, short(top + 12), 44, 10, 0},
    {WC_COMBOBOX, "", WORD(ids.keyCode), kList, 179, short(top + 10), 48, 100, 0},
  }};
}

// Joins the three groups into one flat array, since a template takes a single run of items.
constexpr std::array<DLGITEMTEMPLATE, 15> HotKeyItems()
{
  // Each box is 30 units high, so tops of 7, 40 and 74 leave gaps of 3 and 4 units, and the last
  // box ends at 104, inside the page's 111. The order is also the tab order.
  const std::array<DLGITEMTEMPLATE, 5> groups[] = {
    HotKeyGroup("Record", HotKeys::kHotKeyIds[HotKeys::kRecord], 7),
    HotKeyGroup("Stop", HotKeys::kHotKeyIds[HotKeys::kStop], 40),
    HotKeyGroup("Canel", HotKeys::kHotKeyIds[HotKeys::kCancel], 74),
  };
  std::array<DLGITEMTEMPLATE, 15> items{};
  // Five items a group: i = 7 gives group 1 (Stop) and item 2, its ALT check box. A new item in
  // HotKeyGroup changes both fives here and the total of 15.
  for (std::size_t i = 0; i < items.size(); ++i)
    items[i] = groups[i / 5][i % 5];
  return items;
}

constexpr std::array<DLGITEMTEMPLATE, 15> kHotKeyItems = HotKeyItems();

// The templates are named constants because the table below stores their addresses.
const DLGTEMPLATE kFront = Page(kFrontItems);
const DLGTEMPLATE kVideo = Page(kVideoItems);
const DLGTEMPLATE kAudio = Page(kAudioItems);
const DLGTEMPLATE kHotKeys = Page(kHotKeyItems);

const QZRESOURCE kResources[] = {
  {RT_DIALOG, Front::kTemplateId, &kFront, 0},
  {RT_DIALOG, Video::kTemplateId, &kVideo, 0},
  {RT_DIALOG, Audio::kTemplateId, &kAudio, 0},
  {RT_DIALOG, HotKeys::kTemplateId, &kHotKeys, 0},
};

// Registers this table under its own name, apart from the library's other resource tables; like
// them, it must follow the table it passes.
const HINSTANCE sModule = QzRegisterResources("qzmediaui screen capture", kResources, int(std::size(kResources)));

}  // namespace
