/*
 * Drives one filter graph manager through interfaces that Create queries from it and Release
 * drops. Events are fetched in HandleEvent after a notification message; the end of a stream is
 * broadcast, and the graph then stops and rewinds itself unless a listener has set the flag.
 * Positions go through mSeeker, which comes from the manager or from a single pin and may be
 * absent. Listeners run inside the broadcasts and may delete the graph, so what follows a
 * broadcast must take care with members.
 */
#include "CDirectShowGraph.h"

#include "CDirectShowWindow.h"
#include "CFilterPin.h"
#include "UComInterfaces.h"

namespace {

using UComInterfaces::Query;

// Stop sleeps at most 10 times 50 ms, half a second in all, besides the state queries, which are
// given 10 ms each.
const int kStopWaits = 10;
const DWORD kStopWaitMilliseconds = 50;
const LONG kStateTimeout = 10;

} // namespace

REFERENCE_TIME SecondsToReferenceTime(double seconds)
{
  // 2.5 seconds become 25000000 units; less than one unit becomes 0.
  return REFERENCE_TIME(seconds * 1e7);
}

double ReferenceTimeToSeconds(REFERENCE_TIME time)
{
  return double(time) * 1e-7;
}

CDirectShowGraph::CDirectShowGraph() = default;

CDirectShowGraph::~CDirectShowGraph()
{
  *mAlive = false;
  // This object is about to vanish, so a window that still shows it has to drop its pointer.
  SetVideoWindow(nullptr);
  Release();
}

bool CDirectShowGraph::Create()
{
  // A second Create would overwrite the interfaces held and leak them; Release has to come first.
  if (mGraph)
    return false;
  if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                              reinterpret_cast<void**>(&mGraph)))) {
    mGraph = nullptr;
    return false;
  }
  // None of these decides the result: the methods that use them test the pointer first.
  mControl = Query<IMediaControl>(mGraph, IID_IMediaControl);
  mEvents = Query<IMediaEventEx>(mGraph, IID_IMediaEventEx);
  mMediaFilter = Query<IMediaFilter>(mGraph, IID_IMediaFilter);
  mBasicVideo = Query<IBasicVideo>(mGraph, IID_IBasicVideo);
  mWindow = Query<IVideoWindow>(mGraph, IID_IVideoWindow);
  // This broadcasts, so it comes last: a listener that reacts finds the other interfaces already
  // fetched.
  ConnectSeeker();
  return true;
}

void CDirectShowGraph::Release()
{
  // The seeker goes first, so listeners hear 1001 while the graph is still whole.
  DisconnectSeeker();
  UComInterfaces::Release(mControl);
  UComInterfaces::Release(mEvents);
  UComInterfaces::Release(mMediaFilter);
  UComInterfaces::Release(mBasicVideo);
  if (mWindow) {
    // The renderer's window leaves the program's window before the renderer can go.
    mWindow->put_Visible(OAFALSE);
    mWindow->put_MessageDrain(0);
    mWindow->put_Owner(0);
    UComInterfaces::Release(mWindow);
  }
  UComInterfaces::Release(mGraph);
}

// Takes over the caller's reference, which DisconnectSeeker releases. A null seeker is ignored, so
// 1000 is sent only when there is one.
void CDirectShowGraph::AttachSeeker(IMediaSeeking* seeker)
{
  if (!seeker)
    return;
  mSeeker = seeker;
  // Media time counts in 100-nanosecond units, which the two conversion functions rely on.
  mSeeker->SetTimeFormat(&TIME_FORMAT_MEDIA_TIME);
  Broadcast(kSeekerConnected, this, nullptr);
}

void CDirectShowGraph::ConnectSeeker()
{
  // A second seeker would leak the first and break the pairing of 1000 and 1001.
  if (!mSeeker)
    AttachSeeker(Query<IMediaSeeking>(mGraph, IID_IMediaSeeking));
}

void CDirectShowGraph::DisconnectSeeker()
{
  if (!mSeeker)
    return;
  // Sent before the release, so a listener can still read the position.
  Broadcast(kSeekerDisconnected, this, nullptr);
  UComInterfaces::Release(mSeeker);
}

void CDirectShowGraph::ReconnectSeeker()
{
  DisconnectSeeker();
  ConnectSeeker();
}

// There is no fallback: with a null pin, or one that offers no seeking, the graph stays without a
// seeker until the next connect.
void CDirectShowGraph::ReconnectSeeker(CFilterPin* pin)
{
  DisconnectSeeker();
  if (pin)
    AttachSeeker(Query<IMediaSeeking>(pin->GetPin(), IID_IMediaSeeking));
}

bool CDirectShowGraph::ConnectPins(CFilterPin* a, CFilterPin* b, const AM_MEDIA_TYPE* type)
{
  if (!a || !b || !mGraph)
    return false;
  // The pins may come in either order. If a is not an input, b is taken for one without being
  // asked.
  CFilterPin* input = a->IsInputPin() ? a : b;
  CFilterPin* output = input == a ? b : a;
  IPin* in = input->GetPin();
  IPin* out = output->GetPin();
  // ConnectDirect puts no converter between the pins, so they must agree on a type themselves; a
  // null type leaves the choice to them.
  return in && out && SUCCEEDED(mGraph->ConnectDirect(out, in, type));
}

void CDirectShowGraph::DisconnectPin(CFilterPin* pin)
{
  if (!mGraph || !pin)
    return;
  // The seeker may depend on this connection, so it is dropped first. It is not restored here: the
  // caller has to connect it again.
  DisconnectSeeker();
  if (IPin* found = pin->GetPin())
    mGraph->Disconnect(found);
}

bool CDirectShowGraph::SetVideoWindow(CDirectShowWindow* window)
{
  if (window == mVideoWindow)
    return true;
  // The link is stored first, so the window's side of it finds it made; the old window
  // is let go only while it still shows this graph.
  CDirectShowWindow* old = mVideoWindow;
  mVideoWindow = window;
  if (old && old->GetGraph() == this)
    old->SetGraph(nullptr);
  if (window)
    window->SetGraph(this);
  return true;
}

bool CDirectShowGraph::SetDisplayWindow(HWND window)
{
  if (!mWindow)
    return false;
  mWindow->put_Owner(reinterpret_cast<OAHWND>(window));
  RECT client = {};
  // Without a window the owner is cleared and the renderer's place and size stay as they were.
  if (window && GetClientRect(window, &client)) {
    mWindow->put_Left(0);
    mWindow->put_Top(0);
    mWindow->put_Width(client.right - client.left);
    mWindow->put_Height(client.bottom - client.top);
  }
  mWindow->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  return true;
}

bool CDirectShowGraph::SetNotifyWindow(HWND window)
{
  return mEvents && SUCCEEDED(mEvents->SetNotifyWindow(reinterpret_cast<OAHWND>(window), kNotifyMessage, 0));
}

bool CDirectShowGraph::SetNotificationWindow(const CWnd* window)
{
  return SetNotifyWindow(window ? window->GetSafeHwnd() : nullptr);
}

void CDirectShowGraph::HandleEvent(UINT, LONG)
{
  if (!mEvents)
    return;
  LONG code = 0;
  LONG_PTR param1 = 0, param2 = 0;
  // The timeout of 0 takes what is queued and never waits. The pointer is tested on each round.
  while (mEvents && SUCCEEDED(mEvents->GetEvent(&code, &param1, &param2, 0))) {
    // The parameters are not used, so they are freed at once, before a listener can release the
    // interface.
    mEvents->FreeEventParams(code, param1, param2);
    // A stream that stopped on an error ends the run too, told apart so it is not taken
    // for a finished one.
    if (code != EC_COMPLETE && code != EC_ERRORABORT)
      continue;
    bool handled = false;
    // This copy keeps the flag itself alive, so it can be read even after a listener has deleted
    // the graph, when a member could not.
    std::shared_ptr<bool> alive = mAlive;
    Broadcast(code == EC_COMPLETE ? kEndOfStream : kStreamAborted, &handled, nullptr);
    if (!handled && *alive) {
      Stop();
      ResetPosition();
    }
    // Events queued behind the end wait for the next notification.
    return;
  }
}

// Without a graph, or when the query fails, the answer is false for each state, so "not stopped"
// does not mean "running".
bool CDirectShowGraph::InState(OAFilterState wanted)
{
  if (!mGraph || !mControl)
    return false;
  OAFilterState state = State_Stopped;
  // A transition still in progress answers with a success code and the state it reports.
  if (FAILED(mControl->GetState(kStateTimeout, &state)))
    return false;
  return state == wanted;
}

bool CDirectShowGraph::IsPlaying()
{
  return InState(State_Running);
}

bool CDirectShowGraph::IsStopped()
{
  return InState(State_Stopped);
}

bool CDirectShowGraph::IsPaused()
{
  return InState(State_Paused);
}

// Asking for the state the graph is already in returns false and sends nothing: Play on a running
// graph does not reach Run.
bool CDirectShowGraph::Change(HRESULT (IMediaControl::*change)(), bool alreadyThere)
{
  if (!mGraph || !mControl || alreadyThere)
    return false;
  HRESULT result = (mControl->*change)();
  // Sent whether or not the call succeeded. Afterwards just the local result is read, as a
  // listener may have deleted the graph.
  Broadcast(kPlayStateChanged, nullptr, nullptr);
  return SUCCEEDED(result);
}

bool CDirectShowGraph::Play()
{
  return Change(&IMediaControl::Run, IsPlaying());
}

bool CDirectShowGraph::Pause()
{
  return Change(&IMediaControl::Pause, IsPaused());
}

bool CDirectShowGraph::Stop()
{
  if (!mGraph || !mControl || IsStopped())
    return false;
  HRESULT result = mControl->Stop();
  // Stop may return while filters are still changing state, so the state is polled to let
  // listeners find the graph stopped. After the last wait the broadcast goes out anyway.
  for (int waits = 0; waits < kStopWaits && !IsStopped(); ++waits)
    Sleep(kStopWaitMilliseconds);
  Broadcast(kPlayStateChanged, nullptr, nullptr);
  return SUCCEEDED(result);
}

void CDirectShowGraph::TurnOffReferenceClock()
{
  // Without a clock the renderers do not wait for time stamps, so data runs through as fast as the
  // filters can handle it.
  if (mMediaFilter)
    mMediaFilter->SetSyncSource(nullptr);
}

bool CDirectShowGraph::GetDuration(double& seconds)
{
  LONGLONG duration = 0;
  if (!mSeeker || FAILED(mSeeker->GetDuration(&duration)))
    return false;
  seconds = ReferenceTimeToSeconds(duration);
  return true;
}

bool CDirectShowGraph::GetPosition(double& seconds)
{
  LONGLONG position = 0;
  if (!mSeeker || FAILED(mSeeker->GetCurrentPosition(&position)))
    return false;
  seconds = ReferenceTimeToSeconds(position);
  return true;
}

void CDirectShowGraph::SetPosition(double seconds)
{
  // Without a seeker the call does nothing, so rewinding needs no test by the caller.
  if (!mSeeker)
    return;
  LONGLONG current = SecondsToReferenceTime(seconds);
  mSeeker->SetPositions(&current, AM_SEEKING_AbsolutePositioning | AM_SEEKING_SeekToKeyFrame, nullptr,
                        AM_SEEKING_NoPositioning);
}

bool CDirectShowGraph::ShowWindow(bool show)
{
  return mWindow && SUCCEEDED(mWindow->put_Visible(show ? OATRUE : OAFALSE));
}

bool CDirectShowGraph::ShowFullScreen(bool fullScreen)
{
  return mWindow && SUCCEEDED(mWindow->put_FullScreenMode(fullScreen ? OATRUE : OAFALSE));
}
