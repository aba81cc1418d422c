// One DirectShow filter graph: its connections, its run state, seeking in seconds, its events
// turned into broadcasts, and the renderer's window placed inside a window of the program.
#pragma once

#include "CBroadcaster.h"
#include "afx.h"
#include "streams.h"

#include <memory>

class CDirectShowWindow;
class CFilterPin;

class CDirectShowGraph : public CBroadcaster {
public:
  // Broadcasts: p is the graph for 1000 and 1001, a bool* handled flag for 1002 and 1004,
  // NULL for 1003.
  enum {
    kSeekerConnected = 1000,
    kSeekerDisconnected = 1001,
    kEndOfStream = 1002,
    kPlayStateChanged = 1003,
    kStreamAborted = 1004
  };
  // The message that tells the notification window that events wait.
  enum { kNotifyMessage = WM_USER + 128 };

  CDirectShowGraph();
  // The graph holds interface references of its own: it is never copied.
  CDirectShowGraph(const CDirectShowGraph&) = delete;
  CDirectShowGraph& operator=(const CDirectShowGraph&) = delete;
  virtual ~CDirectShowGraph();

  IGraphBuilder* GetGraph() const { return mGraph; }
  virtual bool Create();
  virtual void Release();

  void ConnectSeeker();
  void DisconnectSeeker();
  void ReconnectSeeker();
  // Seeks through the pin instead of the graph manager.
  void ReconnectSeeker(CFilterPin* pin);
  bool SeekerConnected() const { return mSeeker != nullptr; }

  bool ConnectPins(CFilterPin* a, CFilterPin* b, const AM_MEDIA_TYPE* type);
  void DisconnectPin(CFilterPin* pin);

  // The window that shows the video and receives the events; either side may start the
  // link, and each returns at once when it is made. Always true.
  bool SetVideoWindow(CDirectShowWindow* window);
  CDirectShowWindow* GetVideoWindow() const { return mVideoWindow; }
  bool SetDisplayWindow(HWND window);
  bool SetNotifyWindow(HWND window);
  bool SetNotificationWindow(const CWnd* window);
  // Reads the queued events when the notification message arrived.
  void HandleEvent(UINT wParam, LONG lParam);

  bool Play();
  bool Stop();
  bool Pause();
  bool IsPlaying();
  bool IsStopped();
  bool IsPaused();
  void TurnOffReferenceClock();

  bool GetDuration(double& seconds);
  bool GetPosition(double& seconds);
  void SetPosition(double seconds);
  void ResetPosition() { SetPosition(0); }

  bool ShowWindow(bool show);
  bool ShowFullScreen(bool fullScreen);

private:
  bool InState(OAFilterState wanted);
  bool Change(HRESULT (IMediaControl::*change)(), bool alreadyThere);
  void AttachSeeker(IMediaSeeking* seeker);

  CDirectShowWindow* mVideoWindow = nullptr;
  IGraphBuilder* mGraph = nullptr;
  IMediaSeeking* mSeeker = nullptr;
  IMediaControl* mControl = nullptr;
  IMediaEventEx* mEvents = nullptr;
  IMediaFilter* mMediaFilter = nullptr;
  IBasicVideo* mBasicVideo = nullptr;
  IVideoWindow* mWindow = nullptr;
  // Cleared by the destructor: a listener may delete the graph inside its own broadcast.
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

// Seconds at the graph's interface, 100-nanosecond units towards DirectShow (truncated).
REFERENCE_TIME SecondsToReferenceTime(double seconds);
double ReferenceTimeToSeconds(REFERENCE_TIME time);
