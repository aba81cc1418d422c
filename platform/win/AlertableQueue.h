// The completion routines queued for one thread; its alertable waits run them.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class AlertableQueue {
public:
  // Safe from any thread; the routine runs on the queue's own thread.
  void Post(std::function<void()> routine);
  // Waits up to the time for routines and runs all that are queued; true when any ran.
  bool RunWithin(unsigned milliseconds);

private:
  std::mutex mMutex;
  std::condition_variable mPosted;
  std::deque<std::function<void()>> mRoutines;
};

// The calling thread's queue; routines posted to it after the thread ended are dropped.
std::shared_ptr<AlertableQueue> CurrentAlertableQueue();
