// Tells whether the previous run ended normally: ("Crash Guard", "Running") of the
// application's profile is 1 while a guarded run lasts and 0 after it ended.
#pragma once

class StCrashGuard {
public:
  StCrashGuard();
  StCrashGuard(const StCrashGuard&) = delete;
  StCrashGuard& operator=(const StCrashGuard&) = delete;
  virtual ~StCrashGuard();

  bool Crashed() const { return mCrashed; }
  // The first live guard's answer; false without a guard.
  static bool CrashedLastTime();

  static StCrashGuard* sGuard;

private:
  bool mCrashed;
};
