/*
 * Start, ProcessNext and ListenToMessage form a cycle: a job that starts makes ProcessNext return
 * at once, and the end-of-stream or abort message later releases the administrator and calls
 * ProcessNext again. One administrator object serves the whole list, so ProcessItem has to be able
 * to create it anew after each Release. Cancel broadcasts kLoopFinished as an exhausted list does,
 * but skips FinishLoop.
 */
#include "CDirectShowLoop.h"

#include "CDirectShowAdministrator.h"

CDirectShowLoop::CDirectShowLoop(const CDirectShowLoop& other)
    : CListener(other), CBroadcaster(other), mVideoWindow(other.mVideoWindow)
{
}

CDirectShowLoop& CDirectShowLoop::operator=(const CDirectShowLoop& other)
{
  CListener::operator=(other);
  CBroadcaster::operator=(other);
  SetVideoWindow(other.mVideoWindow);
  return *this;
}

CDirectShowLoop::~CDirectShowLoop()
{
  delete mAdministrator;
}

void CDirectShowLoop::SetVideoWindow(CDirectShowWindow* window)
{
  mVideoWindow = window;
  if (mAdministrator)
    mAdministrator->SetVideoWindow(window);
}

bool CDirectShowLoop::Start()
{
  if (!mAdministrator) {
    mAdministrator = CreateAdministrator();
    if (mAdministrator)
      mAdministrator->AddListener(this);
  }
  if (!mAdministrator)
    return false;
  mAdministrator->SetVideoWindow(mVideoWindow);
  return ProcessNext();
}

void CDirectShowLoop::Cancel()
{
  if (!mAdministrator)
    return;
  ReleaseAdministrator();
  delete mAdministrator;
  // Cleared before the broadcast, so a listener that asks for the administrator gets null and may
  // call Start again to have a new one made.
  mAdministrator = nullptr;
  Broadcast(kLoopFinished, this, nullptr);
}

bool CDirectShowLoop::ProcessNext()
{
  // If the second of three jobs cannot start, the end of the first leads to FailItem for the
  // second and kItemStarted for the third, within one call.
  while (NextItem()) {
    if (ProcessItem()) {
      Broadcast(kItemStarted, this, nullptr);
      return true;
    }
    FailItem();
  }
  FinishLoop();
  Broadcast(kLoopFinished, this, nullptr);
  return false;
}

void CDirectShowLoop::ReleaseAdministrator()
{
  mAdministrator->Stop();
  mAdministrator->Release();
}

bool CDirectShowLoop::ListenToMessage(long message, const void* p, const void* q)
{
  switch (message) {
  case CDirectShowAdministrator::kEndOfStream:
  case CDirectShowAdministrator::kStreamAborted:
    // The graph is still delivering this message: it is deleted here, and nothing of it is
    // touched once the delivery returns.
    if (mAdministrator) {
      ReleaseAdministrator();
      if (message == CDirectShowAdministrator::kStreamAborted)
        FailItem();
      ProcessNext();
    }
    return true;
  default:
    return CListener::ListenToMessage(message, p, q);
  }
}
