/*
 * Post and RunWithin meet at one mutex and condition variable: a waiting thread takes the whole
 * batch out under the lock, then runs it in posting order.
 */
#include "AlertableQueue.h"

#include <chrono>

void AlertableQueue::Post(std::function<void()> routine)
{
  std::lock_guard lock(mMutex);
  mRoutines.push_back(std::move(routine));
  mPosted.notify_all();
}

bool AlertableQueue::RunWithin(unsigned milliseconds)
{
  std::deque<std::function<void()>> due;
  {
    std::unique_lock lock(mMutex);
    auto posted = [this] { return !mRoutines.empty(); };
    if (milliseconds == 0xFFFFFFFFu)
      mPosted.wait(lock, posted);
    else
      mPosted.wait_for(lock, std::chrono::milliseconds(milliseconds), posted);
    // Routines posted while this batch runs land in the emptied queue and wait for the next call.
    due.swap(mRoutines);
  }
  // Unlocked, so a routine may start the next operation, which posts again.
  for (auto& routine : due)
    routine();
  return !due.empty();
}

std::shared_ptr<AlertableQueue> CurrentAlertableQueue()
{
  thread_local std::shared_ptr<AlertableQueue> queue = std::make_shared<AlertableQueue>();
  return queue;
}
