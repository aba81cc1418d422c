/*
 * Previews a film in a panel: the administrator builds the playback graph, the video window shows
 * it and a bar below controls it. A new path, set by a drop or elsewhere, reaches Respond, and
 * RefreshFile then opens the file, checks its streams and either copies its facts into the bound
 * records or empties the path. A change of aspect ratio or scaling goes to RefreshVideo instead,
 * which rebuilds the graph with the output's settings. Activate and Deactivate are the pair that
 * makes and drops the graph.
 */
#include "CVideoPanel.h"

#include "CAudioInfo.h"
#include "CPersistFile.h"
#include "CVideoInfo.h"
#include "CVideoInput.h"
#include "CVideoOutput.h"
#include "StWaitCursor.h"
#include "UWindowsUtils.h"

namespace {

const int kVideoMargin = 8;
const double kDefaultAspectRatio = 4.0 / 3.0;

// Halving that rounds toward minus infinity, so a negative slack still centres the same way.
int Half(int value)
{
  // For -3 this gives -(4 / 2) = -2, where plain -3 / 2 would be cut to -1; 3 gives 1.
  return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

} // namespace

BEGIN_MESSAGE_MAP(CVideoPanel, CPanel)
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CVideoPanel::CVideoPanel(CWnd* parent) : CPanel(kTemplate, parent)
{
  // The bar keeps to the bottom and spans the width.
  mPlayBackLocator.SetLeft(0);
  mPlayBackLocator.SetRight(256);
  mPlayBackLocator.SetTop(256);
  mPlayBackLocator.SetBottom(256);
  mVideoWindow.AddListener(this);
}

CVideoPanel::~CVideoPanel()
{
  Deactivate();
}

template <class Record> void CVideoPanel::Swap(Record*& held, Record* record)
{
  // Either side may be null. The records are only listened to; nothing is deleted here.
  if (held)
    held->RemoveListener(this);
  held = record;
  if (held)
    held->AddListener(this);
}

void CVideoPanel::SetFile(CPersistFile* file)
{
  if (file == mFile)
    return;
  // Binding alone does not open the file; that waits for kFilePathChanged or a call to
  // RefreshFile.
  Swap(mFile, file);
  if (PathIsEmpty())
    mVideoWindow.SetDrawText(mDrawText);
}

void CVideoPanel::SetVideoInput(CVideoInput* input)
{
  if (input == mVideoInput)
    return;
  Swap(mVideoInput, input);
  SetVideoInfo(input ? &input->GetVideoInfo() : nullptr);
  SetAudioInfo(input ? &input->GetAudioInfo() : nullptr);
}

void CVideoPanel::SetVideoInfo(CVideoInfo* info)
{
  if (info != mVideoInfo)
    Swap(mVideoInfo, info);
}

void CVideoPanel::SetAudioInfo(CAudioInfo* info)
{
  if (info != mAudioInfo)
    Swap(mAudioInfo, info);
}

void CVideoPanel::SetVideoOutput(CVideoOutput* output)
{
  if (output != mVideoOutput)
    Swap(mVideoOutput, output);
}

void CVideoPanel::SetDrawText(const char* text)
{
  mDrawText = text;
  if (PathIsEmpty()) {
    mVideoWindow.SetDrawText(mDrawText);
    mVideoWindow.Invalidate();
  }
}

bool CVideoPanel::PathIsEmpty() const
{
  // Without a file record this is false too, so a draw text is then only stored until SetFile can
  // show it.
  return mFile && mFile->GetFilePath().IsEmpty();
}

bool CVideoPanel::Activate()
{
  if (!mFile)
    return false;
  mAdministrator.SetFilePath(mFile->GetFilePath());
  if (!mAdministrator.Create())
    return false;
  mPlayBack.SetGraph(mAdministrator.GetGraph());
  mAdministrator.Pause();
  return true;
}

void CVideoPanel::Deactivate()
{
  mAdministrator.Stop();
  // The bar lets go of the graph before the administrator releases it.
  mPlayBack.SetGraph(nullptr);
  mAdministrator.Release();
}

bool CVideoPanel::HasRequiredStreams()
{
  // The answer comes from the opened graph, so it means something only after Activate has returned
  // true.
  if (!mVideoInfo)
    return false;
  switch (mMediaType) {
  case kNeedVideo:
    return mAdministrator.HasVideo();
  case kNeedAudio:
    return mAdministrator.HasAudio();
  case kNeedBoth:
    return mAdministrator.HasVideo() && mAdministrator.HasAudio();
  default:
    return false;
  }
}

void CVideoPanel::CopyMediaInformation()
{
  if (mVideoInput) {
    mVideoInput->SetSplitterType(mAdministrator.GetSplitterType());
    mVideoInput->SetDuration(mAdministrator.GetDuration());
  }
  if (mVideoInfo)
    mVideoInfo->SetVideoType(mAdministrator.GetVideoType());
  if (mAudioInfo)
    mAudioInfo->SetAudioType(mAdministrator.GetAudioType());
  if (mVideoInfo) {
    mVideoInfo->SetWidth(mAdministrator.GetWidth());
    mVideoInfo->SetHeight(mAdministrator.GetHeight());
    mVideoInfo->SetFrameRate(mAdministrator.GetFrameRate());
    // This is the ratio that the info controller's reset goes back to.
    mVideoInfo->SetOriginalAspectRatio(mAdministrator.GetAspectRatio());
  }
  if (mAudioInfo) {
    mAudioInfo->SetSampleRate(mAdministrator.GetSampleRate());
    mAudioInfo->SetChannelCount(mAdministrator.GetChannelCount());
    mAudioInfo->SetBitsPerSample(mAdministrator.GetBitsPerSample());
  }
}

// Without a file the last accepted file's length would stay in the show's timing and export.
void CVideoPanel::ResetMediaInformation()
{
  if (mVideoInput) {
    mVideoInput->SetDuration(0.0);
    mVideoInput->SetSplitterType(kSplitterNone);
  }
  if (mAudioInfo)
    mAudioInfo->SetAudioType(kAudioNotSet);
}

void CVideoPanel::RefreshFile()
{
  if (!mFile)
    return;
  StWaitCursor waitCursor;
  Deactivate();
  mAdministrator.SetSplitterType(kSplitterNone);
  mAdministrator.SetVideoType(kVideoNotSet);
  mAdministrator.SetAudioType(kAudioNotSet);
  mVideoWindow.ShowWindow(SW_HIDE);
  bool accepted = Activate() && HasRequiredStreams();
  if (accepted) {
    // The facts are read before Deactivate can drop the graph; with mValidateOnly they are all
    // that is kept of the film.
    CopyMediaInformation();
    mAdministrator.Stop();
    PlaceVideo();
    mVideoWindow.ShowWindow(SW_SHOW);
    mAdministrator.Pause();
    if (mValidateOnly)
      Deactivate();
  } else {
    mAdministrator.Stop();
    // The emptied path marks the refusal: it brings back the draw text below, and a drop reads it
    // as not taken.
    mFile->SetFilePath("");
    ResetMediaInformation();
    mVideoWindow.ShowWindow(SW_SHOW);
    Deactivate();
  }
  mVideoWindow.SetDrawText(PathIsEmpty() ? mDrawText : CString());
}

void CVideoPanel::RefreshVideo()
{
  if (mValidateOnly)
    return;
  StWaitCursor waitCursor;
  mVideoWindow.ShowWindow(SW_HIDE);
  // The old graph goes first, so that the settings below are in place when Activate builds the new
  // one.
  Deactivate();
  PlaceVideo();
  if (mVideoOutput && mVideoInfo) {
    mAdministrator.SetWidth(mVideoOutput->GetWidth());
    mAdministrator.SetHeight(mVideoOutput->GetHeight());
    mAdministrator.SetInputAspectRatio(mVideoInfo->GetAspectRatio());
    mAdministrator.SetOutputAspectRatio(mVideoOutput->GetAspectRatio());
    mAdministrator.SetScaling(mVideoOutput->GetScaling());
  }
  Activate();
  mVideoWindow.ShowWindow(SW_SHOW);
}

void CVideoPanel::PlaceVideo()
{
  // A size message can arrive before the window is attached.
  if (!mVideoWindow.GetSafeHwnd())
    return;
  CRect area, bar;
  GetClientRect(&area);
  if (UWindowsUtils::GetInParentRect(&mPlayBack, &bar))
    area.bottom = bar.top;
  area.DeflateRect(kVideoMargin, kVideoMargin);
  double ratio = mVideoOutput && mVideoOutput->GetAspectRatio() != 0 ? mVideoOutput->GetAspectRatio()
                                                                     : kDefaultAspectRatio;
  CRect place = area;
  // The picture takes the full height if its width then fits, else the full width. With ratio 1.5,
  // an area of 400 by 200 gives width 300 and 50 free on either side; one of 300 by 300 gives
  // height 200 and 50 free above and below.
  int width = int(area.Height() * ratio);
  if (area.Width() > width) {
    place.left = area.left + Half(area.Width() - width);
    place.right = place.left + width;
  } else {
    int height = int(area.Width() / ratio);
    place.top = area.top + Half(area.Height() - height);
    place.bottom = place.top + height;
  }
  mVideoWindow.MoveWindow(&place, TRUE);
}

bool CVideoPanel::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  switch (what) {
  case CPersistFile::kFilePathChanged:
    RefreshFile();
    return true;
  // Input and output ratios arrive under the same message, and RefreshVideo reads both.
  case CImageInfo::kAspectRatioChanged:
  case CVideoOutput::kScalingChanged:
    RefreshVideo();
    return true;
  default:
    return CListener::Respond(what, broadcaster, a, b);
  }
}

bool CVideoPanel::ListenToMessage(long message, const void* p, const void* q)
{
  if (message != CDirectShowWindow::kFileDropped)
    return CListener::ListenToMessage(message, p, q);
  // q carries the answer back: it points to the sender's bool, hence the cast that removes const.
  bool* taken = static_cast<bool*>(const_cast<void*>(q));
  if (!mFile) {
    *taken = false;
    return true;
  }
  mFile->SetFilePath(static_cast<const char*>(p));
  *taken = !mFile->GetFilePath().IsEmpty();
  return true;
}

void CVideoPanel::DoDataExchange(CDataExchange* dx)
{
  CPanel::DoDataExchange(dx);
  DDX_Control(dx, kPlaceholder, mPlaceholder);
  DDX_Control(dx, kVideoWindow, mVideoWindow);
}

BOOL CVideoPanel::OnInitDialog()
{
  CPanel::OnInitDialog();
  // The bar has to exist before it can take the placeholder's place, and to stand there before
  // PlaceVideo measures it.
  mPlayBack.CreateInWindow(this);
  UWindowsUtils::ReplaceWindow(&mPlayBack, &mPlaceholder);
  mPlayBackLocator.SetWindow(&mPlayBack);
  PlaceVideo();
  mAdministrator.SetVideoWindow(&mVideoWindow);
  ::DragAcceptFiles(mVideoWindow.GetSafeHwnd(), TRUE);
  return TRUE;
}

void CVideoPanel::OnSize(UINT type, int width, int height)
{
  CPanel::OnSize(type, width, height);
  // The bar moves first, because PlaceVideo takes the bar's new top as its lower limit.
  mPlayBackLocator.Move();
  PlaceVideo();
}

void CVideoPanel::OnClose()
{
  Deactivate();
  CPanel::OnClose();
}

void CVideoPanel::OnDestroy()
{
  // The graph is dropped before the base handler runs, while the video window still exists.
  Deactivate();
  CPanel::OnDestroy();
}
