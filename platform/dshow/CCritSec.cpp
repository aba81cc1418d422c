#include "CCritSec.h"

#include <chrono>

void CAMEvent::Set()
{
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_bSet = true;
  if (m_bManual)
    m_Changed.notify_all();
  else
    m_Changed.notify_one();
}

void CAMEvent::Reset()
{
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_bSet = false;
}

BOOL CAMEvent::Wait(DWORD milliseconds)
{
  std::unique_lock<std::mutex> lock(m_Mutex);
  auto isSet = [this] { return m_bSet; };
  if (milliseconds == INFINITE)
    m_Changed.wait(lock, isSet);
  // A zero timeout only looks: a timed wait would put the thread to sleep for the timer's
  // slack, once for every sample a source thread checks its requests.
  else if (!(milliseconds == 0 ? isSet() : m_Changed.wait_for(lock, std::chrono::milliseconds(milliseconds), isSet)))
    return FALSE;
  if (!m_bManual)
    m_bSet = false;
  return TRUE;
}
