/*
 * Imports media files into a list and turns its items into row texts and icons. AddFile opens a
 * path with the caller's playback administrator and hands the result to AppendItem, which the
 * derived list supplies. Texts, icons and double clicks go the other way: they ask GetMedia for a
 * fresh SMedia each time. The SKind given at construction chooses the columns, the prompt's
 * filters and the stream a file must have.
 */
#include "CMediaListControl.h"

#include "CFilePrompter.h"
#include "CMediaFileListDisplay.h"
#include "CRegistry.h"
#include "UFileUtils.h"
#include "UShellUtils.h"
#include "UTimecodeUtils.h"

BEGIN_MESSAGE_MAP(CMediaListControl, CFileListControl)
ON_WM_CREATE()
ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblclk)
END_MESSAGE_MAP()

namespace {

const char* const kAvi = "*.avi";
const char* const kAviLabel = "Audio Visual Interleave (*.avi)";
const char* const kIvf = "*.ivf";
const char* const kIvfLabel = "Intel Video Technology (*.ivf)";
const char* const kMpeg = "*.mpg;*.mpeg;*.mp1;*.mpe;*.mpe";
const char* const kMpegLabel = "MPEG Video (*.mpg;*.mpeg;*.mp1;*.mpe;*.mpe)";
const char* const kWmv = "*.wmv;*.asf";
const char* const kWmvLabel = "Windows Media Video (*.wmv;*.asf)";

} // namespace

const CMediaListControl::SFilter CMediaListControl::kSoundFilters[10] = {
    {"*.wav", "Audio for Windows (*.wav)"},
    {"*.aif;*.aifc;*.aiff", "Macintosh AIFF (*.aif;*.aifc;*.aiff)"},
    {"*.mp3", "MPEG2 Layer-3 Audio (*.mp3)"},
    {"*.wma", "Windows Media Audio (*.wma)"},
    {"*.au;*.snd", "Sun Microsystems and NeXT Audio (*.au;*.snd)"},
    {kAvi, kAviLabel},
    {kIvf, kIvfLabel},
    {kMpeg, kMpegLabel},
    {kWmv, kWmvLabel},
    {"*.mov;*.qt", "QuickTime (*.mov;*.qt)"},
};

const CMediaListControl::SFilter CMediaListControl::kMovieFilters[4] = {
    {kAvi, kAviLabel},
    {kMpeg, kMpegLabel},
    {kWmv, kWmvLabel},
    {kIvf, kIvfLabel},
};

// The order must match the case numbers in GetObjectText, where 0 is the name and 5 the
// resolution. A column after these reads "Error" unless a derived list handles it.
const CMediaListControl::SColumn CMediaListControl::kAudioColumns[6] = {
    {"Convert from", 160}, {"Convert to", 160}, {"Duration", 80},
    {"Sample Rate", 80},   {"Channel", 80},     {"Resolution", 80},
};

// The kind is kept by reference, so it must outlive the control.
CMediaListControl::CMediaListControl(const SKind& kind) : CFileListControl(kind.rejectedHeading), mKind(kind) {}

void CMediaListControl::CreateListHeaders()
{
  for (size_t i = 0; i < mKind.columns.size(); ++i)
    InsertColumn(int(i), mKind.columns[i].name, LVCFMT_LEFT, mKind.columns[i].width);
}

UINT CMediaListControl::GetImageListResource(int& cx, int& cy)
{
  cx = 16;
  cy = 15;
  return kIconStrip;
}

CString CMediaListControl::GetObjectText(CPersistObject* object, int column, bool toolTip)
{
  SMedia media;
  if (!GetMedia(object, media))
    return "Error";
  CString text;
  switch (column) {
  case 0:
    return toolTip ? media.path : CString(UFileUtils::GetFileNameOnly(media.path).c_str());
  case 1:
    return media.target;
  case 2: {
    char timecode[12];
    UTimecodeUtils::Format(media.duration, timecode);
    return timecode;
  }
  case 3:
    text.Format("%d", int(media.sampleRate));
    return text;
  case 4:
    return media.channelCount == 2 ? "Stereo" : "Mono";
  case 5:
    text.Format("%d bits", int(media.bitsPerSample));
    return text;
  default:
    return "Error";
  }
}

long CMediaListControl::GetObjectImage(CPersistObject* object)
{
  SMedia media;
  // Only kVideoNone counts as lacking video, so kVideoNotSet still gets the video icon. An item
  // GetMedia refuses gets the audio icon.
  return GetMedia(object, media) && media.videoType != kVideoNone ? kVideoIcon : kAudioIcon;
}

bool CMediaListControl::AddFile(const char* path)
{
  if (!mPlayer)
    return false;
  // Everything is learned from the file itself.
  mPlayer->SetFilePath(path);
  // The administrator is reused from file to file, so the types found for the last one are reset
  // before Create.
  mPlayer->SetSplitterType(kSplitterNone);
  mPlayer->SetVideoType(kVideoNotSet);
  mPlayer->SetAudioType(kAudioNotSet);
  mPlayer->SetWantVideo(true);
  mPlayer->SetWantAudio(true);
  if (!mPlayer->Create())
    return false;
  // AppendItem reads what the graph found, so it must run before Release. A file with sound alone
  // in a video list fails HasVideo, skips AppendItem and returns false after the release.
  bool accepted = (mKind.needsVideo ? mPlayer->HasVideo() : mPlayer->HasAudio()) && AppendItem(*mPlayer);
  mPlayer->Release();
  // Each accepted file shows while a long import goes on.
  UpdateWindow();
  return accepted;
}

void CMediaListControl::Add()
{
  if (!mPlayer)
    return;
  // Declared before the prompter that is given its address, so it is destroyed after it.
  CRegistry filterMemory("Open", "File Type");
  CFilePrompter prompter(&filterMemory);
  for (const SFilter& filter : mKind.filters)
    prompter.AddFilter(filter.pattern, filter.label);
  ImportFromPrompt(prompter);
}

CObjectDisplay* CMediaListControl::CreateChildDisplay(CPersistObject* object)
{
  return object ? new CMediaFileListDisplay(this) : nullptr;
}

int CMediaListControl::OnCreate(LPCREATESTRUCT create)
{
  // Returning -1 makes Windows abandon the window, so the drop and tool tip setup waits until the
  // base has succeeded.
  if (CObjectListControl::OnCreate(create) == -1)
    return -1;
  ::DragAcceptFiles(m_hWnd, TRUE);
  EnableToolTips(TRUE);
  return 0;
}

void CMediaListControl::OnDblclk(NMHDR* header, LRESULT* result)
{
  if (mKind.selectOnDoubleClick)
    OnDoubleClick(header, result);
  // A double click beside the rows arrives with iItem -1, so the row is tested before use.
  CObjectDisplay* row = FindDisplayFromHandle(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem);
  SMedia media;
  if (row && GetMedia(row->GetObjectA(), media))
    UShellUtils::Open(media.path);
  *result = 0;
}
