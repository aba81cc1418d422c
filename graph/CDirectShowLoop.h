// Runs a list of jobs one after the other on one administrator, without a thread of its
// own: each job starts when the one before it reports the end of its stream. Subclasses
// supply the jobs; progress displays listen to the loop.
#pragma once

#include "CBroadcaster.h"
#include "CListener.h"

class CDirectShowAdministrator;
class CDirectShowWindow;

class CDirectShowLoop : public CListener, public CBroadcaster {
public:
  // Broadcast with p = the loop and q = NULL.
  enum { kItemStarted = 439922, kLoopFinished = 439923 };

  CDirectShowLoop() = default;
  // A copy takes the video window only; it makes an administrator of its own.
  CDirectShowLoop(const CDirectShowLoop& other);
  CDirectShowLoop& operator=(const CDirectShowLoop& other);
  ~CDirectShowLoop() override;

  // Handed on to the administrator when there is one.
  void SetVideoWindow(CDirectShowWindow* window);
  CDirectShowAdministrator* GetAdministrator() const { return mAdministrator; }

  bool ListenToMessage(long message, const void* p, const void* q) override;

  // An administrator of the right kind, not yet created; the loop owns it.
  virtual CDirectShowAdministrator* CreateAdministrator() { return nullptr; }
  // Makes the administrator at the first call, then starts the first job that can be started.
  virtual bool Start();
  // Stops and deletes the administrator and ends the loop; nothing without an administrator.
  virtual void Cancel();
  // Advances to the next job; false when none is left.
  virtual bool NextItem() { return false; }
  // Configures the administrator for the current job, creates and plays it; true when it runs.
  virtual bool ProcessItem() { return false; }
  // The current job could not be started, or its stream stopped on an error.
  virtual void FailItem() {}
  virtual void FinishLoop() {}

  // Starts the next job that can be started, skipping those that cannot; at the end of the
  // list the loop finishes.
  bool ProcessNext();

private:
  void ReleaseAdministrator();

  CDirectShowAdministrator* mAdministrator = nullptr;
  CDirectShowWindow* mVideoWindow = nullptr;
};
