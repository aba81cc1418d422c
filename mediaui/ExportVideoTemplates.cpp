/*
 * Builds the export dialog and its pages at compile time, each page in two forms: a wide one of
 * 270 by 104 and a column of 110 by 180. Audio and Windows Media controls are listed once and
 * given their places by Placed, the picture controls have one list for each form, and Join strings
 * the lists together. The templates at the end point into the finished arrays. Both forms use the
 * same control ids, so a change of id has to be made in both.
 */
#include "ExportVideoTemplates.h"

#include <array>
#include <cstddef>

namespace {

// Kept out of the styles below, so that a control is created hidden unless its entry adds this
// flag.
const DWORD kShown = WS_VISIBLE;
const DWORD kPage = WS_CHILD | DS_CONTROL;
const DWORD kLabel = SS_LEFT;
const DWORD kRightLabel = SS_RIGHT;
const DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
// BS_LEFTTEXT puts the text to the left of the box, which lines the boxes up at the right end of
// the controls.
const DWORD kCheckBox = BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP;
// Allows listed entries only, while kTyped below also takes a value typed by the user.
const DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
const DWORD kTyped = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
const DWORD kNumber = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
const DWORD kTrackBar = WS_TABSTOP;
const char* const kTrackBarClass = "msctls_trackbar32";
const WORD kNoId = 0xFFFF;

// Keeps the order, first list and then second, which is also the Tab order. Six compressor items
// joined with thirteen picture items give an array of nineteen.
template <std::size_t A, std::size_t B>
constexpr std::array<DLGITEMTEMPLATE, A + B> Join(const std::array<DLGITEMTEMPLATE, A>& first,
                                                  const std::array<DLGITEMTEMPLATE, B>& second)
{
  // The empty braces are needed: before C++20 a constexpr function may not leave a variable
  // uninitialised.
  std::array<DLGITEMTEMPLATE, A + B> items{};
  for (std::size_t i = 0; i < A; ++i)
    items[i] = first[i];
  for (std::size_t i = 0; i < B; ++i)
    items[A + i] = second[i];
  return items;
}

// One control's position and size in dialog units.
struct SPlace {
  short x;
  short y;
  short cx;
  short cy;
};

// The controls, in order, at the places a form gives them.
template <std::size_t N>
constexpr std::array<DLGITEMTEMPLATE, N> Placed(std::array<DLGITEMTEMPLATE, N> controls,
                                                const std::array<SPlace, N>& places)
{
  // Places are matched to controls by index alone, so a control inserted in a list needs its place
  // inserted at the same index. N comes from the controls: at the calls below, too many places do
  // not compile, but too few leave the last controls with zero size.
  for (std::size_t i = 0; i < N; ++i) {
    controls[i].x = places[i].x;
    controls[i].y = places[i].y;
    controls[i].cx = places[i].cx;
    controls[i].cy = places[i].cy;
  }
  return controls;
}

// The audio settings' controls of both forms; the labels line up as the form's do.
constexpr std::array<DLGITEMTEMPLATE, 11> AudioControls(DWORD label)
{
  // The zeros are filled in by Placed. The check box 11068 has no kShown, so it starts hidden and
  // appears only when code shows it. Stereo opens the radio group that Mono belongs to.
  return {{
    {WC_STATIC, "Compressor", 11006, label | kShown, 0, 0, 0, 0, 0},
    {WC_COMBOBOX, "", 11009, kList | kShown, 0, 0, 0, 0, 0},
    {WC_BUTTON, "Keep Original Attributes", 11068, kCheckBox, 0, 0, 0, 0, 0},
    {WC_STATIC, "Sample Rate", 11004, label | kShown, 0, 0, 0, 0, 0},
    {WC_COMBOBOX, "", 11005, kList | kShown, 0, 0, 0, 0, 0},
    {WC_BUTTON, "Stereo", 11007, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | kShown, 0, 0, 0, 0, 0},
    {WC_BUTTON, "Mono", 11008, BS_AUTORADIOBUTTON | kShown, 0, 0, 0, 0, 0},
    {WC_STATIC, "Resolution", 1023, label | kShown, 0, 0, 0, 0, 0},
    {WC_COMBOBOX, "", 1014, kList | kShown, 0, 0, 0, 0, 0},
    {WC_STATIC, "Bitrate", 11002, label | kShown, 0, 0, 0, 0, 0},
    {WC_COMBOBOX, "", 11003, kList | kShown, 0, 0, 0, 0, 0},
  }};
}

// The Windows Media version and profile of both forms.
constexpr std::array<DLGITEMTEMPLATE, 4> WindowsMediaControls(DWORD label)
{
  // 11089 and 11091 are the kVersionId and kProfileId of CWindowsMediaPanel, which finds its
  // combos by them.
  return {{
    {WC_STATIC, "Version", 11088, label | kShown, 0, 0, 0, 0, 0},
    {WC_COMBOBOX, "", 11089, kList | kShown, 0, 0, 0, 0, 0},
    {WC_STATIC, "Profile", 11090, label | kShown, 0, 0, 0, 0, 0},
    {WC_COMBOBOX, "", 11091, kList | kShown, 0, 0, 0, 0, 0},
  }};
}

// The output picture's controls of the wide pages; the time-code check box is never shown there.
constexpr std::array<DLGITEMTEMPLATE, 13> WideOutputItems(DWORD shown)
{
  // Passing 0 for shown leaves the controls in the page but hidden, so their ids still exist for
  // code that looks them up.
  return {{
    {WC_BUTTON, "Use Original Size", 11069, kCheckBox | shown, 4, 41, 93, 10, 0},
    {WC_STATIC, "Width", 11014, kRightLabel | shown, 101, 42, 27, 8, 0},
    {WC_EDIT, "", 1036, kNumber | shown, 133, 40, 48, 14, 0},
    {WC_STATIC, "Height", 11016, kRightLabel | shown, 187, 42, 27, 8, 0},
    {WC_EDIT, "", 1037, kNumber | shown, 217, 40, 48, 14, 0},
    {WC_BUTTON, "Use Original Frame Rate", 11072, kCheckBox | shown, 4, 59, 93, 10, 0},
    {WC_STATIC, "Specify", 1038, kRightLabel | shown, 101, 59, 27, 8, 0},
    {WC_COMBOBOX, "", 11073, kTyped | shown, 133, 57, 133, 70, 0},
    {WC_STATIC, "Aspect Ratio", 1008, kRightLabel | shown, 86, 76, 42, 8, 0},
    {WC_COMBOBOX, "", 11085, kTyped | shown, 133, 74, 48, 64, 0},
    {WC_STATIC, "Scaling", 11075, kRightLabel | shown, 187, 76, 27, 8, 0},
    {WC_COMBOBOX, "", 11074, kList | shown, 218, 73, 48, 65, 0},
    {WC_BUTTON, "Regulate Timecode", 11082, kCheckBox, 4, 90, 93, 10, 0},
  }};
}

// The same controls stacked in a column from `top` down.
constexpr std::array<DLGITEMTEMPLATE, 13> ColumnOutputItems(short top, DWORD shown)
{
  // The casts are required: top + 16 is an int, and narrowing it to short inside braces is an
  // error. With top 48 the last check box starts at 156 and ends at 166. Here that box does follow
  // shown, unlike in the wide form.
  return {{
    {WC_BUTTON, "Use Original Size", 11069, kCheckBox | shown, 4, short(top), 102, 10, 0},
    {WC_STATIC, "Width", 11014, kLabel | shown, 4, short(top + 16), 30, 8, 0},
    {WC_EDIT, "", 1036, kNumber | shown, 36, short(top + 14), 70, 14, 0},
    {WC_STATIC, "Height", 11016, kLabel | shown, 4, short(top + 32), 30, 8, 0},
    {WC_EDIT, "", 1037, kNumber | shown, 36, short(top + 30), 70, 14, 0},
    {WC_BUTTON, "Use Original Frame Rate", 11072, kCheckBox | shown, 4, short(top + 48), 102, 10, 0},
    {WC_STATIC, "Frame Rate", 1038, kLabel | shown, 4, short(top + 62), 42, 8, 0},
    {WC_COMBOBOX, "", 11073, kTyped | shown, 48, short(top + 60), 58, 70, 0},
    {WC_STATIC, "Aspect Ratio:", 1008, kLabel | shown, 4, short(top + 78), 42, 8, 0},
    {WC_COMBOBOX, "", 11085, kTyped | shown, 48, short(top + 76), 58, 64, 0},
    {WC_STATIC, "Scaling", 11075, kLabel | shown, 4, short(top + 94), 42, 8, 0},
    {WC_COMBOBOX, "", 11074, kList | shown, 48, short(top + 92), 58, 65, 0},
    {WC_BUTTON, "Regulate Timecode", 11082, kCheckBox | shown, 4, short(top + 108), 102, 10, 0},
  }};
}

// Stores the address of the items, so an array passed here must have static storage, as the
// constants below do; a temporary would leave the template pointing at nothing valid.
template <std::size_t N>
constexpr DLGTEMPLATE Template(DWORD style, short cx, short cy, const char* caption,
                               const std::array<DLGITEMTEMPLATE, N>& items)
{
  return {style, 0, 0, 0, cx, cy, caption, 8, "MS Sans Serif", WORD(N), items.data()};
}

// The bordered area 11106 is 270 by 104, the exact size of the wide pages, so the two must change
// together. The combo 11103 sits on the top edge of the group box, where its title would be, which
// is why the box has no text.
constexpr std::array<DLGITEMTEMPLATE, 7> kExportItems = {{
  {WC_BUTTON, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | kShown, 240, 137, 50, 14, 0},
  {WC_BUTTON, "Cancel", IDCANCEL, kButton | kShown, 187, 137, 50, 14, 0},
  {WC_BUTTON, "", kNoId, BS_GROUPBOX | kShown, 7, 7, 283, 124, 0},
  {WC_COMBOBOX, "", 11103, kList | kShown, 13, 7, 118, 71, 0},
  {WC_STATIC, "", 11106, kLabel | WS_BORDER | kShown, 13, 22, 270, 104, 0},
  {WC_BUTTON, "<< Previous", 11104, kButton | kShown, 71, 137, 50, 14, 0},
  {WC_BUTTON, "Next >>", 11105, kButton | kShown, 124, 137, 50, 14, 0},
}};

// The quality label and track bar are created hidden. They end at 34, above the picture controls
// that begin at 40.
constexpr auto kVideoPageItems = Join(std::array<DLGITEMTEMPLATE, 6>{{
  {WC_STATIC, "Compressor", 11065, kRightLabel | kShown, 4, 7, 43, 8, 0},
  {WC_COMBOBOX, "", 11033, kList | kShown, 53, 4, 130, 76, 0},
  {WC_BUTTON, "About...", 11034, kButton | kShown, 195, 4, 35, 14, 0},
  {WC_BUTTON, "More...", 11035, kButton | kShown, 231, 4, 35, 14, 0},
  {WC_STATIC, "Quality", 11036, kRightLabel, 4, 24, 43, 8, 0},
  {kTrackBarClass, "", 11037, kTrackBar, 53, 22, 133, 12, 0},
}}, WideOutputItems(kShown));

// The places follow the order of AudioControls: compressor pair, check box, sample rate pair, two
// radio buttons, resolution pair, bit rate pair, eleven in all.
constexpr auto kAudioPageItems = Placed(AudioControls(kRightLabel), {{
  {5, 4, 46, 8}, {54, 4, 119, 92},
  {54, 20, 89, 10},
  {5, 36, 46, 8}, {54, 34, 119, 85},
  {54, 49, 37, 10}, {102, 49, 37, 10},
  {5, 64, 46, 8}, {54, 62, 119, 93},
  {5, 83, 46, 8}, {54, 81, 119, 93},
}});

// The 0 hides the whole picture block, leaving the version and profile rows as what is seen of the
// page.
constexpr auto kWindowsMediaPageItems = Join(Placed(WindowsMediaControls(kRightLabel), {{
  {37, 4, 46, 8}, {88, 4, 52, 92},
  {37, 22, 46, 8}, {88, 20, 178, 85},
}}), WideOutputItems(0));

// Joined in two steps so that the quality pair comes after the picture controls in Tab order, as
// it does on screen. The top of 48 clears the buttons, which end at 44, and the track bar from 166
// to 178 stays inside the page's 180.
constexpr auto kVideoColumnItems = Join(Join(std::array<DLGITEMTEMPLATE, 4>{{
  {WC_STATIC, "Compressor:", 11065, kLabel | kShown, 4, 4, 102, 8, 0},
  {WC_COMBOBOX, "", 11033, kList | kShown, 4, 14, 102, 76, 0},
  {WC_BUTTON, "About...", 11034, kButton | kShown, 4, 30, 49, 14, 0},
  {WC_BUTTON, "Advanced...", 11035, kButton | kShown, 57, 30, 49, 14, 0},
}}, ColumnOutputItems(48, kShown)), std::array<DLGITEMTEMPLATE, 2>{{
  {WC_STATIC, "Quality:", 11036, kLabel, 4, 168, 30, 8, 0},
  {kTrackBarClass, "", 11037, kTrackBar, 36, 166, 70, 12, 0},
}});

// The last combo, at 122 with height 93, reaches 215 and so passes the page's 180, but that height
// counts the dropped list; the closed box fits.
constexpr auto kAudioColumnItems = Placed(AudioControls(kLabel), {{
  {4, 4, 102, 8}, {4, 14, 102, 92},
  {4, 30, 102, 10},
  {4, 44, 102, 8}, {4, 54, 102, 85},
  {4, 70, 45, 10}, {55, 70, 45, 10},
  {4, 86, 102, 8}, {4, 96, 102, 93},
  {4, 112, 102, 8}, {4, 122, 102, 93},
}});

// The picture block starts at 60, below the closed profile combo at 40, and is hidden here as on
// the wide page.
constexpr auto kWindowsMediaColumnItems = Join(Placed(WindowsMediaControls(kLabel), {{
  {4, 4, 102, 8}, {4, 14, 102, 92},
  {4, 30, 102, 8}, {4, 40, 102, 85},
}}), ColumnOutputItems(60, 0));

} // namespace

// The size leaves a margin of 7 past the OK button, which ends at 290 across and 151 down: 297 by
// 158.
const DLGTEMPLATE kExportVideoTemplate =
  Template(DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 297, 158, "Export", kExportItems);
// The captions are empty because a child page has no title bar to show one.
const DLGTEMPLATE kVideoCodecPageTemplate = Template(kPage, 270, 104, "", kVideoPageItems);
const DLGTEMPLATE kAudioCodecPageTemplate = Template(kPage, 270, 104, "", kAudioPageItems);
const DLGTEMPLATE kWindowsMediaPageTemplate = Template(kPage, 270, 104, "", kWindowsMediaPageItems);
const DLGTEMPLATE kVideoCodecTemplate = Template(kPage, 110, 180, "", kVideoColumnItems);
const DLGTEMPLATE kAudioCodecTemplate = Template(kPage, 110, 180, "", kAudioColumnItems);
const DLGTEMPLATE kWindowsMediaTemplate = Template(kPage, 110, 180, "", kWindowsMediaColumnItems);
