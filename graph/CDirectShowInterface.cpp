/*
 * Follows one graph as a listener and keeps the shown state and position up to date. It also
 * listens to its own timer, which runs while the graph has a seeker.
 */
#include "CDirectShowInterface.h"

#include "CDirectShowGraph.h"

namespace {

const unsigned long kSeekerTickMilliseconds = 10;

} // namespace

CDirectShowInterface::CDirectShowInterface()
{
  mSeekerTimer.AddListener(this);
}

CDirectShowInterface::~CDirectShowInterface()
{
  // Leaves the graph and stops the timer, so neither can reach an object that is gone.
  SetGraph(nullptr);
  mSeekerTimer.RemoveListener(this);
}

void CDirectShowInterface::SetGraph(CDirectShowGraph* graph)
{
  if (graph == mGraph)
    return;
  if (mGraph)
    mGraph->RemoveListener(this);
  mGraph = graph;
  if (mGraph)
    mGraph->AddListener(this);
  // A seeker connected before we listened sent its 1000 unheard, so the graph is asked.
  EnableSeeker(mGraph && mGraph->SeekerConnected());
  ReflectState();
}

void CDirectShowInterface::EnableSeeker(bool enable)
{
  if (enable)
    mSeekerTimer.Activate(kSeekerTickMilliseconds);
  else
    mSeekerTimer.Deactivate();
}

bool CDirectShowInterface::ListenToMessage(long message, const void* p, const void* q)
{
  switch (message) {
  case CDirectShowGraph::kSeekerConnected:
    EnableSeeker(true);
    return true;
  case CDirectShowGraph::kSeekerDisconnected:
    EnableSeeker(false);
    return true;
  case CDirectShowGraph::kEndOfStream:
    // The flag in p stays unset, so this listener leaves stopping and rewinding to the graph.
    return true;
  case CDirectShowGraph::kPlayStateChanged:
    ReflectState();
    return true;
  case CTimer::kTimerTick:
    ReflectSeeker();
    return true;
  default:
    return CListener::ListenToMessage(message, p, q);
  }
}
