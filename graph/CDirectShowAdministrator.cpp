/*
 * Builds a runnable graph in steps and undoes them from the far end. The group steps of this class
 * just return false, so Create can succeed only in a subclass that overrides both and hands its
 * groups to the setters. Messages of the graph arrive in ListenToMessage and leave as broadcasts
 * of this object.
 */
#include "CDirectShowAdministrator.h"

#include "CDirectShowGraph.h"
#include "CInputFilters.h"
#include "COutputFilters.h"
#include "UOwnedParts.h"

// The pointers keep their null initialisers, so two administrators never delete the same graph or
// groups.
CDirectShowAdministrator::CDirectShowAdministrator(const CDirectShowAdministrator& other)
    : CBroadcaster(other), CListener(other)
{
}

// What this object has built stays as it is; just the base parts are assigned.
CDirectShowAdministrator& CDirectShowAdministrator::operator=(const CDirectShowAdministrator& other)
{
  CBroadcaster::operator=(other);
  CListener::operator=(other);
  return *this;
}

CDirectShowAdministrator::~CDirectShowAdministrator()
{
  // A subclass is already destroyed here, so the virtual steps inside run in this class's
  // versions.
  CDirectShowAdministrator::Release();
}

bool CDirectShowAdministrator::Create()
{
  Release();
  if (CreateGraph() && CreateInputFilters() && CreateOutputFilters() && ConnectFilters()) {
    // The window shows the video and hands the graph its events.
    mGraph->SetVideoWindow(mVideoWindow);
    return true;
  }
  Release();
  return false;
}

void CDirectShowAdministrator::Release()
{
  Stop();
  DisconnectFilters();
  // A filter wrapper takes itself out of the graph on release and reaches it through a plain
  // pointer, so the groups must go before the graph.
  ReleaseOutputFilters();
  ReleaseInputFilters();
  ReleaseGraph();
}

bool CDirectShowAdministrator::CreateGraph()
{
  if (!mGraph)
    mGraph = new CDirectShowGraph;
  if (!mGraph->Create()) {
    delete mGraph;
    mGraph = nullptr;
    return false;
  }
  // The first listener hears the graph last, so its owner may take the graph apart then.
  mGraph->AddListener(this);
  return true;
}

bool CDirectShowAdministrator::ConnectFilters()
{
  if (mInputFilters && mOutputFilters &&
      mOutputFilters->Connect(mInputFilters->GetVideoPin(), mInputFilters->GetAudioPin()))
    return true;
  DisconnectFilters();
  return false;
}

void CDirectShowAdministrator::DisconnectFilters()
{
  if (mOutputFilters)
    mOutputFilters->Disconnect();
  if (mInputFilters)
    mInputFilters->DisconnectPins();
}

void CDirectShowAdministrator::ReleaseOutputFilters()
{
  UOwnedParts::ReleaseAndDelete(mOutputFilters);
}

void CDirectShowAdministrator::ReleaseInputFilters()
{
  UOwnedParts::ReleaseAndDelete(mInputFilters);
}

void CDirectShowAdministrator::ReleaseGraph()
{
  UOwnedParts::ReleaseAndDelete(mGraph);
}

bool CDirectShowAdministrator::Play()
{
  return mGraph && mGraph->Play();
}

bool CDirectShowAdministrator::Stop()
{
  // The graph also answers false when it is already stopped, and then it is not rewound.
  if (!mGraph || !mGraph->Stop())
    return false;
  mGraph->SetPosition(0);
  return true;
}

bool CDirectShowAdministrator::Pause()
{
  return mGraph && mGraph->Pause();
}

bool CDirectShowAdministrator::IsPlaying()
{
  return mGraph && mGraph->IsPlaying();
}

bool CDirectShowAdministrator::IsStopped()
{
  return mGraph && mGraph->IsStopped();
}

bool CDirectShowAdministrator::IsPaused()
{
  return mGraph && mGraph->IsPaused();
}

bool CDirectShowAdministrator::ListenToMessage(long message, const void* p, const void* q)
{
  switch (message) {
  case CDirectShowGraph::kEndOfStream:
  case CDirectShowGraph::kStreamAborted:
    // If the graph was still running, this makes it send 1003, so our listeners hear the state
    // change before the end of the stream.
    Stop();
    // The graph then neither stops nor rewinds itself; our listeners may release us.
    if (p)
      *static_cast<bool*>(const_cast<void*>(p)) = true;
    // No member may be read after this call.
    Broadcast(message == CDirectShowGraph::kEndOfStream ? kEndOfStream : kStreamAborted, this, mGraph);
    return true;
  case CDirectShowGraph::kPlayStateChanged:
    Broadcast(kPlayStateChanged, this, mGraph);
    return true;
  default:
    return CListener::ListenToMessage(message, p, q);
  }
}
