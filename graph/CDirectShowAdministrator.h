// The one object through which a filter graph is built, run and taken apart: it owns the
// graph, an input group and an output group, and passes the graph's end of stream and play
// state changes on to its own listeners.
#pragma once

#include "CBroadcaster.h"
#include "CListener.h"

class CDirectShowGraph;
class CDirectShowWindow;
class CInputFilters;
class COutputFilters;

class CDirectShowAdministrator : public CBroadcaster, public CListener {
public:
  // Broadcast with p = the administrator and q = its graph; 1004 when the stream stopped on
  // an error, so the run failed.
  enum { kEndOfStream = 1002, kPlayStateChanged = 1003, kStreamAborted = 1004 };

  CDirectShowAdministrator() = default;
  // A copy takes the settings only: never the graph, the groups or the video window.
  CDirectShowAdministrator(const CDirectShowAdministrator& other);
  CDirectShowAdministrator& operator=(const CDirectShowAdministrator& other);
  ~CDirectShowAdministrator() override;

  // Takes effect at the next Create; NULL detaches.
  void SetVideoWindow(CDirectShowWindow* window) { mVideoWindow = window; }
  CDirectShowWindow* GetVideoWindow() const { return mVideoWindow; }
  CDirectShowGraph* GetGraph() const { return mGraph; }

  // Releases what was built, then builds graph, input, output and their connections; a
  // failure leaves the administrator released.
  virtual bool Create();
  // Safe at any time, any number of times.
  virtual void Release();
  virtual bool CreateGraph();
  virtual bool CreateInputFilters() { return false; }
  virtual bool CreateOutputFilters() { return false; }
  virtual bool ConnectFilters();
  virtual void DisconnectFilters();
  virtual void ReleaseOutputFilters();
  virtual void ReleaseInputFilters();
  virtual void ReleaseGraph();
  virtual bool Play();
  // True only when the graph really stopped; it is then rewound.
  virtual bool Stop();
  virtual bool Pause();

  bool IsPlaying();
  bool IsStopped();
  bool IsPaused();

  bool ListenToMessage(long message, const void* p, const void* q) override;

protected:
  CInputFilters* GetInputFilters() const { return mInputFilters; }
  COutputFilters* GetOutputFilters() const { return mOutputFilters; }
  // The group is owned from here on.
  void SetInputFilters(CInputFilters* group) { mInputFilters = group; }
  void SetOutputFilters(COutputFilters* group) { mOutputFilters = group; }

private:
  CDirectShowGraph* mGraph = nullptr;
  CDirectShowWindow* mVideoWindow = nullptr;
  CInputFilters* mInputFilters = nullptr;
  COutputFilters* mOutputFilters = nullptr;
};
