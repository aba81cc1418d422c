/*
 * Keeps ordered lists of video types and answers queries by index, so a caller can count up from 0
 * until it gets false. The records sit in one constant table and the lists hold pointers into it,
 * so a list's order is its order of preference. Initialize fills lists while this file's statics
 * are being set up; the query methods call it again first, which does nothing once sInitialized is
 * true. A query for one particular format skips the lists and works its answer out from the index.
 */
#include "UColorPreference.h"

#include <initializer_list>

namespace {

const bool T = true, B = false;

} // namespace

// AddGroups picks records by format and keeps their order here, so the order within a format
// decides what is offered first, while the order of the formats does not matter. RGB formats have
// four records each, YUV formats only the two top-down ones.
const SColorPreference UColorPreference::sColorPreference[40] = {
    {colorRgb555, T, true}, {colorRgb555, T, false}, {colorRgb555, B, true}, {colorRgb555, B, false},
    {colorRgb565, T, true}, {colorRgb565, T, false}, {colorRgb565, B, true}, {colorRgb565, B, false},
    {colorRgb24, T, true},  {colorRgb24, T, false},  {colorRgb24, B, true},  {colorRgb24, B, false},
    {colorArgb32, T, true}, {colorArgb32, T, false}, {colorArgb32, B, true}, {colorArgb32, B, false},
    {colorAyuv, T, true},   {colorAyuv, T, false},   {colorUyvy, T, true},   {colorUyvy, T, false},
    {colorYuy2, T, true},   {colorYuy2, T, false},   {colorYvyu, T, true},   {colorYvyu, T, false},
    {colorIyuv, T, true},   {colorIyuv, T, false},   {colorYv12, T, true},   {colorYv12, T, false},
    {colorYvu9, T, true},   {colorYvu9, T, false},   {colorY411, T, true},   {colorY411, T, false},
    {colorY211, T, true},   {colorY211, T, false},   {colorIf09, T, true},   {colorIf09, T, false},
    {colorRgb32, T, true},  {colorRgb32, T, false},  {colorRgb32, B, true},  {colorRgb32, B, false},
};

CPointerList UColorPreference::sForRgb555, UColorPreference::sForRgb565, UColorPreference::sForRgb24,
    UColorPreference::sForRgba32, UColorPreference::sForRgb32;
CPointerList UColorPreference::sForAyuv, UColorPreference::sForUyvy, UColorPreference::sForYuy2,
    UColorPreference::sForYvyu, UColorPreference::sForYv12, UColorPreference::sForIyuv;
CPointerList UColorPreference::sForY411, UColorPreference::sForY211, UColorPreference::sForIf09,
    UColorPreference::sForYvu9;
CPointerList UColorPreference::sForQuickTime;
CPointerList UColorPreference::sForScreenCapture, UColorPreference::sForScreenCapture32,
    UColorPreference::sForScreenCapture24;
// Must stay below the lists: statics in one file are constructed from top to bottom, and
// Initialize adds to lists that have to exist by then.
bool UColorPreference::sInitialized = UColorPreference::Initialize();

namespace {

// Starts with colorAyuv, so it also serves unchanged as the leading group of sForAyuv.
const std::initializer_list<EColorFormat> kYuvGroups = {colorAyuv, colorUyvy, colorYuy2, colorYvyu, colorIyuv,
                                                         colorYv12, colorYvu9, colorY411, colorY211, colorIf09};
const std::initializer_list<EColorFormat> kRgbGroups = {colorArgb32, colorRgb32, colorRgb24, colorRgb555,
                                                         colorRgb565};

// Null when the table has no such record, as for a bottom-up YUV format.
const SColorPreference* Find(EColorFormat format, bool topDown, bool videoInfo2)
{
  for (const SColorPreference& p : UColorPreference::sColorPreference)
    if (p.format == format && p.topDown == topDown && p.videoInfo2 == videoInfo2)
      return &p;
  return nullptr;
}

// Every record of each format, in the table's order (T2, T1, B2, B1).
void AddGroups(CPointerList& list, std::initializer_list<EColorFormat> formats)
{
  // The outer loop makes the caller's order of formats win over the table's. Nothing removes
  // duplicates, so a format named twice would be listed twice.
  for (EColorFormat format : formats)
    for (const SColorPreference& p : UColorPreference::sColorPreference)
      if (p.format == format)
        list.Add(&p);
}

// Puts one colour family wholly before the other. In sForUyvy the ten YUV formats take indexes 0
// to 19, and index 20 is colorArgb32, top-down with videoInfo2 set.
void AddList(CPointerList& list, std::initializer_list<EColorFormat> first, std::initializer_list<EColorFormat> then)
{
  AddGroups(list, first);
  AddGroups(list, then);
}

bool Entry(const CPointerList& list, int index, EColorFormat& format, bool& topDown, bool& videoInfo2)
{
  const SColorPreference* p = static_cast<const SColorPreference*>(list.GetAt(index));
  // A null entry is taken as the end of the list; the outputs then keep their old values.
  if (!p)
    return false;
  format = p->format;
  topDown = p->topDown;
  videoInfo2 = p->videoInfo2;
  return true;
}

const CPointerList* ListOf(EColorFormat current)
{
  switch (current) {
  // With no current format, the choices are those of UYVY.
  case colorNone:
  case colorUyvy:
    return &UColorPreference::sForUyvy;
  case colorRgb555:
    return &UColorPreference::sForRgb555;
  case colorRgb565:
    return &UColorPreference::sForRgb565;
  case colorRgb24:
    return &UColorPreference::sForRgb24;
  case colorArgb32:
    return &UColorPreference::sForRgba32;
  case colorRgb32:
    return &UColorPreference::sForRgb32;
  case colorAyuv:
    return &UColorPreference::sForAyuv;
  case colorY411:
    return &UColorPreference::sForY411;
  case colorY211:
    return &UColorPreference::sForY211;
  case colorYuy2:
    return &UColorPreference::sForYuy2;
  case colorYvyu:
    return &UColorPreference::sForYvyu;
  case colorIf09:
    return &UColorPreference::sForIf09;
  case colorIyuv:
    return &UColorPreference::sForIyuv;
  case colorYv12:
    return &UColorPreference::sForYv12;
  case colorYvu9:
    return &UColorPreference::sForYvu9;
  default:
    return nullptr;
  }
}

} // namespace

bool UColorPreference::Initialize()
{
  // Without this guard a second call would append all the records again. The flag is zero before
  // its own initializer runs, so the first call gets through.
  if (sInitialized)
    return true;
  // Each RGB list opens with its own format, then the other RGB formats, and falls back to YUV
  // last.
  AddList(sForRgb555, {colorRgb555, colorRgb565, colorRgb24, colorRgb32, colorArgb32}, kYuvGroups);
  AddList(sForRgb565, {colorRgb565, colorRgb555, colorRgb24, colorRgb32, colorArgb32}, kYuvGroups);
  AddList(sForRgb24, {colorRgb24, colorRgb32, colorArgb32, colorRgb555, colorRgb565}, kYuvGroups);
  AddList(sForRgba32, {colorArgb32, colorRgb32, colorRgb24, colorRgb555, colorRgb565}, kYuvGroups);
  AddList(sForRgb32, {colorRgb32, colorArgb32, colorRgb24, colorRgb555, colorRgb565}, kYuvGroups);
  AddList(sForAyuv, kYuvGroups, kRgbGroups);
  AddList(sForUyvy, {colorUyvy, colorYuy2, colorYvyu, colorAyuv, colorIyuv, colorYv12, colorYvu9, colorY411,
                     colorY211, colorIf09},
          kRgbGroups);
  AddList(sForYuy2, {colorYuy2, colorUyvy, colorYvyu, colorAyuv, colorIyuv, colorYv12, colorYvu9, colorY411,
                     colorY211, colorIf09},
          kRgbGroups);
  AddList(sForYvyu, {colorYvyu, colorUyvy, colorYuy2, colorAyuv, colorIyuv, colorYv12, colorYvu9, colorY411,
                     colorY211, colorIf09},
          kRgbGroups);
  // The two planar formats YV12 and IYUV name each other second, ahead of the packed ones.
  AddList(sForYv12, {colorYv12, colorIyuv, colorUyvy, colorYuy2, colorYvyu, colorAyuv, colorYvu9, colorY411,
                     colorY211, colorIf09},
          kRgbGroups);
  AddList(sForIyuv, {colorIyuv, colorYv12, colorUyvy, colorYuy2, colorYvyu, colorAyuv, colorYvu9, colorY411,
                     colorY211, colorIf09},
          kRgbGroups);
  // Ten entries, all RGB and top-down. Index 3, for example, is colorRgb32 with videoInfo2 false.
  for (EColorFormat format : {colorArgb32, colorRgb32, colorRgb24, colorRgb555, colorRgb565}) {
    sForQuickTime.Add(Find(format, T, true));
    sForQuickTime.Add(Find(format, T, false));
  }
  for (EColorFormat format : {colorRgb32, colorRgb24}) {
    CPointerList& sized = format == colorRgb32 ? sForScreenCapture32 : sForScreenCapture24;
    // Bottom-up comes first here, unlike in the table. The combined list becomes 32-bit bottom-up,
    // 32-bit top-down, then the same pair for 24-bit, all with videoInfo2 false.
    for (bool topDown : {B, T}) {
      sForScreenCapture.Add(Find(format, topDown, false));
      sized.Add(Find(format, topDown, false));
    }
  }
  sInitialized = true;
  return true;
}

bool UColorPreference::GetPreferedColor(EColorFormat wanted, EColorFormat current, int index, EColorFormat& format,
                                        bool& topDown, bool& videoInfo2)
{
  Initialize();
  if (wanted == colorNone) {
    const CPointerList* list = ListOf(current);
    return list && Entry(*list, index, format, topDown, videoInfo2);
  }
  bool rgb = wanted == colorRgb555 || wanted == colorRgb565 || wanted == colorRgb24 || wanted == colorArgb32 ||
             wanted == colorRgb32;
  // A range test, so it depends on the numeric order of the EColorFormat values.
  bool yuv = wanted >= colorAyuv && wanted <= colorYvu9;
  if (index < 0 || (rgb && index > 3) || (yuv && index > 1) || (!rgb && !yuv))
    return false;
  format = wanted;
  // For RGB the row order alternates fastest: indexes 0 to 3 give top-down and bottom-up with
  // videoInfo2 true, then the same two with it false. That differs from the table's order. YUV is
  // top-down at both of its indexes.
  topDown = !(rgb && index % 2);
  videoInfo2 = rgb ? index < 2 : index == 0;
  return true;
}

// Both format arguments are ignored; the index alone selects the entry.
bool UColorPreference::GetQuickTimePreferedColor(EColorFormat, EColorFormat, int index, EColorFormat& format,
                                                 bool& topDown, bool& videoInfo2)
{
  Initialize();
  return Entry(sForQuickTime, index, format, topDown, videoInfo2);
}

// Walks the combined list, not the separate 32-bit and 24-bit ones.
bool UColorPreference::GetScreenCapturePreferedColor(int index, EColorFormat& format, bool& topDown, bool& videoInfo2)
{
  Initialize();
  return Entry(sForScreenCapture, index, format, topDown, videoInfo2);
}
