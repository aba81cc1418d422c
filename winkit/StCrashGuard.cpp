/*
 * The constructor reads the flag before setting it to 1 and the destructor writes 0, so a run that
 * dies in between leaves 1 for the next start.
 */
#include "StCrashGuard.h"

#include "CRegistry.h"

StCrashGuard* StCrashGuard::sGuard = nullptr;

namespace {

CRegistry RunningValue()
{
  return CRegistry("Crash Guard", "Running", nullptr);
}

} // namespace

StCrashGuard::StCrashGuard()
{
  CRegistry running = RunningValue();
  mCrashed = running.GetValue(0) != 0;
  running.SetValue(1);
  if (!sGuard)
    sGuard = this;
}

StCrashGuard::~StCrashGuard()
{
  RunningValue().SetValue(0);
  if (sGuard == this)
    sGuard = nullptr;
}

bool StCrashGuard::CrashedLastTime()
{
  return sGuard && sGuard->Crashed();
}
