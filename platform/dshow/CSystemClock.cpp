/*
 * Gives a monotonic time and sets events when it reaches advised times. AdviseTime files a
 * one-shot entry and starts the thread on first use; Signal then sleeps until the earliest entry
 * is due. m_Mutex guards the entries and the closing flag, and m_Changed wakes the thread when
 * either changes.
 */
#include "CSystemClock.h"

#include <chrono>

REFERENCE_TIME CSystemClock::SystemTime()
{
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

REFERENCE_TIME CSystemClock::CurrentTime()
{
  return SystemTime();
}

CSystemClock::CSystemClock(LPUNKNOWN outer) : CUnknown(NAME("System clock"), outer) {}

CSystemClock::~CSystemClock()
{
  StopAdvising();
}

void CSystemClock::StopAdvising()
{
  {
    // Changing the flag under the mutex keeps the wake-up from falling between the thread's test
    // and its wait. The join comes after unlocking, since the thread needs the mutex to leave.
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bClosing = true;
  }
  m_Changed.notify_all();
  if (m_Thread.joinable())
    m_Thread.join();
}

void CSystemClock::Signal()
{
  std::unique_lock<std::mutex> lock(m_Mutex);
  while (!m_bClosing) {
    // Called with m_Mutex held, so an override must not call back into the advice methods.
    REFERENCE_TIME now = CurrentTime();
    REFERENCE_TIME next = -1;
    for (auto it = m_Advice.begin(); it != m_Advice.end();) {
      if (it->second.time <= now) {
        SetEvent(reinterpret_cast<HANDLE>(it->second.event));
        it = m_Advice.erase(it);
      } else {
        next = next < 0 || it->second.time < next ? it->second.time : next;
        ++it;
      }
    }
    // Waits in system time and then rescans, so a slower derived clock merely causes extra passes.
    // With 100000 units left, the wait is 10000000 ns, or 10 ms.
    if (next < 0)
      m_Changed.wait(lock);
    else
      m_Changed.wait_for(lock, std::chrono::nanoseconds((next - now) * 100));
  }
}

HRESULT CSystemClock::Create(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  if (outer)
    return CLASS_E_NOAGGREGATION;
  CSystemClock* clock = new CSystemClock(nullptr);
  // Holds a reference during the query, so the release below destroys the clock if the interface
  // is refused.
  clock->NonDelegatingAddRef();
  HRESULT result = clock->NonDelegatingQueryInterface(iid, object);
  clock->NonDelegatingRelease();
  return result;
}

STDMETHODIMP CSystemClock::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IReferenceClock)
    return GetInterface(static_cast<IReferenceClock*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CSystemClock::GetTime(REFERENCE_TIME* time)
{
  if (!time)
    return E_POINTER;
  *time = CurrentTime();
  return S_OK;
}

STDMETHODIMP CSystemClock::AdviseTime(REFERENCE_TIME baseTime, REFERENCE_TIME streamTime, HEVENT event,
                                      DWORD_PTR* cookie)
{
  if (!cookie)
    return E_POINTER;
  *cookie = 0;
  if (!event || baseTime < 0 || streamTime < 0)
    return E_INVALIDARG;
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    *cookie = m_NextCookie++;
    m_Advice[*cookie] = {baseTime + streamTime, event};
    if (!m_Thread.joinable())
      m_Thread = std::thread(&CSystemClock::Signal, this);
  }
  // The thread may be sleeping towards a later entry and has to work out its wait again.
  m_Changed.notify_all();
  return S_OK;
}

STDMETHODIMP CSystemClock::AdvisePeriodic(REFERENCE_TIME, REFERENCE_TIME, HSEMAPHORE, DWORD_PTR* cookie)
{
  if (!cookie)
    return E_POINTER;
  *cookie = 0;
  return E_NOTIMPL;
}

STDMETHODIMP CSystemClock::Unadvise(DWORD_PTR cookie)
{
  std::lock_guard<std::mutex> lock(m_Mutex);
  // S_FALSE also covers advice that has already fired, since Signal erases it.
  return m_Advice.erase(cookie) ? S_OK : S_FALSE;
}
