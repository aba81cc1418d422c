/*
 * Drives a graph from three buttons and a track bar, and mirrors the graph's state back into them.
 * Clicks act on the bound graph directly and do nothing without one; the Reflect methods read the
 * graph again and update the controls. Positions cross between seconds and tenths in both
 * directions.
 */
#include "CPlayBackPanel.h"

#include "CDirectShowGraph.h"
#include "UWindowsUtils.h"

namespace {

// Factors of 256 on both left and right make a window follow the right edge at its own width; 0
// and 256 stretch it.
void SetFactors(CWindowLocator& locator, unsigned short left, unsigned short right, unsigned short top,
                unsigned short bottom)
{
  locator.SetLeft(left);
  locator.SetRight(right);
  locator.SetTop(top);
  locator.SetBottom(bottom);
}

void SetButtonIcon(CButton& button, UINT id)
{
  LPCSTR name = MAKEINTRESOURCE(id);
  button.SetIcon(::LoadIcon(QzFindResourceModule(name, RT_ICON), name));
}

// The track bar counts tenths of a second.
int Tenths(double seconds)
{
  // Adding 0.5 before the cut rounds to the nearest tenth: 12.36 seconds gives 124, 12.34 gives
  // 123.
  return int(seconds * 10 + 0.5);
}

} // namespace

BEGIN_MESSAGE_MAP(CPlayBackPanel, CPanel)
ON_BN_CLICKED(CPlayBackPanel::kPlayButton, OnButtonPlay)
ON_BN_CLICKED(CPlayBackPanel::kPauseButton, OnButtonPause)
ON_BN_CLICKED(CPlayBackPanel::kStopButton, OnButtonStop)
ON_NOTIFY(NM_RELEASEDCAPTURE, CPlayBackPanel::kTimeSlider, OnReleasedcaptureSliderTime)
ON_WM_SIZE()
END_MESSAGE_MAP()

CPlayBackPanel::CPlayBackPanel(CWnd* parent) : CPanel(kTemplate, parent)
{
  // The buttons keep to the right edge; the track bar takes the rest of the width.
  SetFactors(mPlayLocator, 256, 256, 0, 256);
  SetFactors(mPauseLocator, 256, 256, 0, 256);
  SetFactors(mStopLocator, 256, 256, 0, 256);
  SetFactors(mSliderLocator, 0, 256, 0, 256);
}

void CPlayBackPanel::DoDataExchange(CDataExchange* dx)
{
  CPanel::DoDataExchange(dx);
  DDX_Control(dx, kTimeSlider, mSlider);
  DDX_Control(dx, kStopButton, mStop);
  DDX_Control(dx, kPauseButton, mPause);
  DDX_Control(dx, kPlayButton, mPlay);
}

BOOL CPlayBackPanel::OnInitDialog()
{
  // Comes first because the dialog's own initialisation runs the data exchange that binds the
  // controls used below.
  CPanel::OnInitDialog();
  SetButtonIcon(mPlay, kPlayIcon);
  SetButtonIcon(mPause, kPauseIcon);
  SetButtonIcon(mStop, kStopIcon);
  // The three buttons touch, ending where Stop ends.
  CRect stop;
  UWindowsUtils::GetInParentRect(&mStop, &stop);
  // With Stop at 200 to 220, Pause takes 180 to 200 and Play 160 to 180.
  CRect pause(stop.left - stop.Width(), stop.top, stop.left, stop.bottom);
  CRect play(pause.left - stop.Width(), stop.top, pause.left, stop.bottom);
  mPause.MoveWindow(&pause);
  mPlay.MoveWindow(&play);
  // Bound after the moves, so the locators start from the final layout.
  mPlayLocator.SetWindow(&mPlay);
  mPauseLocator.SetWindow(&mPause);
  mStopLocator.SetWindow(&mStop);
  mSliderLocator.SetWindow(&mSlider);
  ReflectState();
  return TRUE;
}

void CPlayBackPanel::OnSize(UINT type, int width, int height)
{
  CPanel::OnSize(type, width, height);
  mPlayLocator.Move();
  mPauseLocator.Move();
  mStopLocator.Move();
  mSliderLocator.Move();
}

void CPlayBackPanel::OnButtonPlay()
{
  if (CDirectShowGraph* graph = GetGraph())
    graph->Play();
}

void CPlayBackPanel::OnButtonPause()
{
  if (CDirectShowGraph* graph = GetGraph())
    graph->Pause();
}

void CPlayBackPanel::OnButtonStop()
{
  if (CDirectShowGraph* graph = GetGraph()) {
    graph->Stop();
    // Rewinds, so the next Play starts from the beginning.
    graph->SetPosition(0);
  }
}

// Seeks once the mouse lets go of the track bar, not at each step of a drag; position 125 becomes
// 12.5 seconds.
void CPlayBackPanel::OnReleasedcaptureSliderTime(NMHDR*, LRESULT* result)
{
  if (CDirectShowGraph* graph = GetGraph()) {
    graph->SetPosition(mSlider.GetPos() * 0.1);
    // A graph that is not playing shows the new frame once paused.
    if (!graph->IsPlaying())
      graph->Pause();
  }
  *result = 0;
}

void CPlayBackPanel::EnableSeeker(bool enable)
{
  CDirectShowInterface::EnableSeeker(enable);
  mSlider.EnableWindow(enable);
}

void CPlayBackPanel::ReflectState()
{
  CDirectShowGraph* graph = GetGraph();
  // While playing, Pause and Stop are enabled; when stopped, only Play; without a graph, none.
  mPlay.EnableWindow(graph && !graph->IsPlaying());
  mPause.EnableWindow(graph && graph->IsPlaying());
  mStop.EnableWindow(graph && !graph->IsStopped());
}

void CPlayBackPanel::ReflectSeeker()
{
  CDirectShowGraph* graph = GetGraph();
  double duration = 0, position = 0;
  // The track bar keeps its old range and position unless both times are known.
  if (!graph || !graph->GetDuration(duration) || !graph->GetPosition(position))
    return;
  // The range goes first because a track bar holds its position within the range: 90.5 seconds
  // gives 0 to 905.
  mSlider.SetRange(0, Tenths(duration), FALSE);
  mSlider.SetPos(Tenths(position));
}
