/*
 * Opens a media file for playback by trying input groups until one can be created on it.
 * CreateInputFilters either uses the container type that was set or walks an order chosen by the
 * file's extension; each attempt goes through TestFileInputFilters, which passes on the settings,
 * creates the group and drops it on failure. Once a group stands, the stream flags are taken from
 * its pins, and the format getters forward to it. The output side is a renderer group, plain or
 * fitted to a frame.
 */
#include "CFilePlaybackAdministrator.h"

#include "CDirectShowGraph.h"
#include "CFileInputFilters.h"
#include "CFilterPin.h"
#include "CRendererFilters.h"
#include "UFileUtils.h"
#include "UFiltersUtils.h"

#include <cstring>
#include <strings.h>

namespace {

// One row of the table: extensions that share an order of containers to try.
struct SExtensionOrder {
  std::vector<const char*> extensions;
  std::vector<ESplitterType> order;
};

// Each row starts with the container its extensions suggest and goes on with the other four, so a
// wrongly named file can still open. kSplitterMpeg2 is in no order, so a search never tries it; it
// has to be asked for by type.
const SExtensionOrder kExtensionOrders[] = {
    {{"wav", "aif", "aiff", "aifc", "au", "snd"},
     {kSplitterWav, kSplitterWindowsMedia, kSplitterAvi, kSplitterMpeg1, kSplitterQuickTime}},
    {{"wmv", "wma", "asf"}, {kSplitterWindowsMedia, kSplitterAvi, kSplitterMpeg1, kSplitterWav, kSplitterQuickTime}},
    {{"avi", "ivf"}, {kSplitterAvi, kSplitterWindowsMedia, kSplitterMpeg1, kSplitterWav, kSplitterQuickTime}},
    {{"mpg", "mpeg", "mp3", "mp2", "m1v", "m2v", "mpa", "mpe", "mpv2", "m3u"},
     {kSplitterMpeg1, kSplitterAvi, kSplitterWindowsMedia, kSplitterWav, kSplitterQuickTime}},
    {{"qt", "mov"}, {kSplitterQuickTime, kSplitterAvi, kSplitterWindowsMedia, kSplitterMpeg1, kSplitterWav}},
};

// Serves unknown extensions and names without one.
const std::vector<ESplitterType> kOtherOrder = {kSplitterAvi, kSplitterWindowsMedia, kSplitterMpeg1, kSplitterWav,
                                                kSplitterQuickTime};

// A CFilterPin can exist while its filter has no matching pin, so the real pin is asked for too.
bool HasPin(CFilterPin* pin)
{
  return pin && pin->GetPin();
}

} // namespace

CFilePlaybackAdministrator::~CFilePlaybackAdministrator()
{
  CFilePlaybackAdministrator::Release();
}

CFileInputFilters* CFilePlaybackAdministrator::GetFileInputFilters() const
{
  // Every input group this administrator makes is a file group.
  return static_cast<CFileInputFilters*>(GetInputFilters());
}

// Extensions are compared without the dot and without regard to case: "MOV" finds the "mov" row
// and gives QuickTime first, WAV last.
std::vector<ESplitterType> CFilePlaybackAdministrator::GetSplitterOrder(const char* extension)
{
  for (const SExtensionOrder& row : kExtensionOrders)
    for (const char* known : row.extensions)
      if (strcasecmp(known, extension) == 0)
        return row.order;
  return kOtherOrder;
}

CString CFilePlaybackAdministrator::GetFileExtension() const
{
  return CString(UFileUtils::GetFileExtension(mFilePath).c_str());
}

bool CFilePlaybackAdministrator::CreateInputFilters()
{
  // Cleared first, so a failed build does not go on reporting the streams of an earlier file.
  mHasVideo = mHasAudio = false;
  bool created = false;
  // A successful search stores the container it found, so the next build uses that one directly
  // unless the type is set back to kSplitterNone.
  if (mSplitterType == kSplitterNone)
    created = CreateBestFitFileInput();
  else if (mSplitterType >= kSplitterAvi && mSplitterType <= kSplitterQuickTime)
    created = CreateFileInput(mSplitterType);
  if (!created)
    return false;
  // Asked only after the group is created, since the pins are looked up on existing filters.
  mHasVideo = HasPin(GetInputFilters()->GetVideoPin());
  mHasAudio = HasPin(GetInputFilters()->GetAudioPin());
  return true;
}

bool CFilePlaybackAdministrator::CreateBestFitFileInput()
{
  return CreateFileInput(GetSplitterOrder(GetFileExtension()));
}

bool CFilePlaybackAdministrator::CreateFileInput(const std::vector<ESplitterType>& types)
{
  for (ESplitterType type : types)
    if (CreateFileInput(type)) {
      // Stored only on success; when every container fails the type stays as it was.
      mSplitterType = type;
      return true;
    }
  return false;
}

// The new group is set before it is tested; a null one is caught by the test.
bool CFilePlaybackAdministrator::CreateFileInput(ESplitterType type)
{
  SetInputFilters(UFiltersUtils::CreateFileInputFilters(GetGraph(), type));
  return TestFileInputFilters();
}

// Wishes and path must reach the group before Create, which builds its filters from them. The
// types found are copied back only on success.
bool CFilePlaybackAdministrator::TestFileInputFilters()
{
  CFileInputFilters* group = GetFileInputFilters();
  if (!group)
    return false;
  group->SetWantVideo(mWantVideo);
  group->SetWantAudio(mWantAudio);
  group->SetFilePath(mFilePath);
  if (group->Create()) {
    mVideoType = group->GetVideoType();
    mAudioType = group->GetAudioType();
    return true;
  }
  ReleaseInputFilters();
  return false;
}

bool CFilePlaybackAdministrator::CreateOutputFilters()
{
  SetOutputFilters(new CRendererFilters(GetGraph()));
  return GetOutputFilters()->Create();
}

// 0 also stands for a graph that cannot tell its duration.
double CFilePlaybackAdministrator::GetDuration()
{
  double seconds = 0;
  if (!GetGraph() || !GetGraph()->GetDuration(seconds))
    return 0;
  return seconds;
}

unsigned short CFilePlaybackAdministrator::GetWidth() const
{
  return GetFileInputFilters() ? GetFileInputFilters()->GetWidth() : 0;
}

unsigned short CFilePlaybackAdministrator::GetHeight() const
{
  return GetFileInputFilters() ? GetFileInputFilters()->GetHeight() : 0;
}

double CFilePlaybackAdministrator::GetFrameRate() const
{
  return GetFileInputFilters() ? GetFileInputFilters()->GetFrameRate() : 0;
}

// 0 here means there is no input; a group that could not read its format still answers its
// starting value of 4/3.
double CFilePlaybackAdministrator::GetAspectRatio() const
{
  return GetFileInputFilters() ? GetFileInputFilters()->GetAspectRatio() : 0;
}

unsigned long CFilePlaybackAdministrator::GetSampleRate() const
{
  return GetFileInputFilters() ? GetFileInputFilters()->GetSampleRate() : 0;
}

unsigned short CFilePlaybackAdministrator::GetChannelCount() const
{
  return GetFileInputFilters() ? GetFileInputFilters()->GetChannelCount() : 0;
}

unsigned short CFilePlaybackAdministrator::GetBitsPerSample() const
{
  return GetFileInputFilters() ? GetFileInputFilters()->GetBitsPerSample() : 0;
}

CFileAdjustedPlaybackAdministrator::~CFileAdjustedPlaybackAdministrator()
{
  CFileAdjustedPlaybackAdministrator::Release();
}

bool CFileAdjustedPlaybackAdministrator::CreateOutputFilters()
{
  auto* group = new CAdjustedRendererFilters(GetGraph());
  // Given before Create, so the group knows frame size and ratios when it is built.
  group->SetFit(mFit);
  SetOutputFilters(group);
  return group->Create();
}
