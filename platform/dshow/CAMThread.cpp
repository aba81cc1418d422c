#include "CAMThread.h"

// The request signal stays set until the reply, so CheckRequest can look without taking it.
CAMThread::CAMThread() : m_EventSend(TRUE) {}

CAMThread::~CAMThread()
{
  Close();
}

BOOL CAMThread::Create()
{
  CAutoLock lock(&m_AccessLock);
  if (ThreadExists())
    return FALSE;
  m_Thread = std::thread([this] {
    // A streaming thread may create objects, so it is a COM thread of its own.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ThreadProc();
    CoUninitialize();
  });
  return TRUE;
}

DWORD CAMThread::CallWorker(DWORD request)
{
  CAutoLock lock(&m_AccessLock);
  if (!ThreadExists())
    return DWORD(E_FAIL);
  m_dwParam = request;
  m_EventSend.Set();
  m_EventComplete.Wait();
  return m_dwReturnVal;
}

void CAMThread::Close()
{
  if (m_Thread.joinable() && m_Thread.get_id() != std::this_thread::get_id())
    m_Thread.join();
}

DWORD CAMThread::GetRequest()
{
  m_EventSend.Wait();
  return m_dwParam;
}

BOOL CAMThread::CheckRequest(DWORD* request)
{
  if (!m_EventSend.Check())
    return FALSE;
  if (request)
    *request = m_dwParam;
  return TRUE;
}

void CAMThread::Reply(DWORD result)
{
  m_dwReturnVal = result;
  m_EventSend.Reset();
  m_EventComplete.Set();
}
