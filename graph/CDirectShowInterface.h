// The listener base of the playback controls: it follows one graph's seeker and play
// state, and while a seeker is connected it ticks every 10 ms so that the control can show
// the position.
#pragma once

#include "CListener.h"
#include "CTimer.h"

class CDirectShowGraph;

class CDirectShowInterface : public CListener {
public:
  CDirectShowInterface();
  ~CDirectShowInterface() override;

  CDirectShowGraph* GetGraph() const { return mGraph; }
  void SetGraph(CDirectShowGraph* graph);

  bool ListenToMessage(long message, const void* p, const void* q) override;
  virtual void EnableSeeker(bool enable);
  // The play state and the position; the controls show them.
  virtual void ReflectState() {}
  virtual void ReflectSeeker() {}

private:
  CDirectShowGraph* mGraph = nullptr;
  CTimer mSeekerTimer;
};
