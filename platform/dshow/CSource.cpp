/*
 * Runs a push source: the filter keeps an array of its pins, and each connected pin has a worker
 * thread that fills and delivers samples. Pins enter and leave the array from their own
 * constructor and destructor. Active and Inactive drive the worker through requests that block
 * until it replies, in the order init, pause, stop, exit. ThreadProc answers them between streams
 * and DoBufferProcessingLoop polls for them between samples, so each request needs exactly one
 * reply.
 */
#include "CSource.h"

#include <chrono>
#include <thread>

CSource::CSource(const TCHAR* name, LPUNKNOWN outer, CLSID clsid, HRESULT*) : CSource(name, outer, clsid) {}

CSource::CSource(const TCHAR* name, LPUNKNOWN outer, CLSID clsid)
    : CBaseFilter(name, outer, &m_cStateLock, clsid)
{
}

CSource::~CSource()
{
  // Each pin removes itself from the array as it goes.
  while (m_iPins != 0)
    delete m_paStreams[m_iPins - 1];
}

int CSource::GetPinCount()
{
  CAutoLock lock(&m_cStateLock);
  return m_iPins;
}

CBasePin* CSource::GetPin(int index)
{
  CAutoLock lock(&m_cStateLock);
  return index >= 0 && index < m_iPins ? m_paStreams[index] : nullptr;
}

HRESULT CSource::AddPin(CSourceStream* pin)
{
  CAutoLock lock(&m_cStateLock);
  CSourceStream** streams = new CSourceStream*[m_iPins + 1];
  for (int i = 0; i < m_iPins; ++i)
    streams[i] = m_paStreams[i];
  streams[m_iPins++] = pin;
  delete[] m_paStreams;
  m_paStreams = streams;
  IncrementPinVersion();
  return S_OK;
}

HRESULT CSource::RemovePin(CSourceStream* pin)
{
  CAutoLock lock(&m_cStateLock);
  for (int i = 0; i < m_iPins; ++i) {
    if (m_paStreams[i] != pin)
      continue;
    for (int j = i + 1; j < m_iPins; ++j)
      m_paStreams[j - 1] = m_paStreams[j];
    // The array is freed with the last pin, since the filter's destructor deletes pins but not the
    // array itself.
    if (--m_iPins == 0) {
      delete[] m_paStreams;
      m_paStreams = nullptr;
    }
    IncrementPinVersion();
    return S_OK;
  }
  return S_FALSE;
}

int CSource::FindPinNumber(IPin* pin)
{
  CAutoLock lock(&m_cStateLock);
  for (int i = 0; i < m_iPins; ++i)
    if (static_cast<IPin*>(m_paStreams[i]) == pin)
      return i;
  return -1;
}

CSourceStream::CSourceStream(const TCHAR* objectName, HRESULT* result, CSource* filter, LPCWSTR name)
    : CBaseOutputPin(objectName, filter, filter->pStateLock(), result, name), m_pFilter(filter)
{
  // The pin is in the filter's array before any derived constructor has run.
  HRESULT added = m_pFilter->AddPin(this);
  if (result)
    *result = added;
}

CSourceStream::~CSourceStream()
{
  m_pFilter->RemovePin(this);
}

HRESULT CSourceStream::Active()
{
  CAutoLock lock(m_pFilter->pStateLock());
  if (m_pFilter->IsActive())
    return S_FALSE;
  if (!IsConnected())
    return S_OK;
  // The allocator has to be committed before the worker asks for buffers. Init then waits for the
  // outcome of OnThreadCreate, and only after its success does Pause start the flow of samples.
  HRESULT result = CBaseOutputPin::Active();
  if (FAILED(result))
    return result;
  if (!Create())
    return E_FAIL;
  result = Init();
  if (FAILED(result))
    return result;
  return Pause();
}

HRESULT CSourceStream::Inactive()
{
  CAutoLock lock(m_pFilter->pStateLock());
  if (!IsConnected())
    return S_OK;
  // Decommitting first releases a thread that waits for a free buffer.
  HRESULT result = CBaseOutputPin::Inactive();
  if (FAILED(result))
    return result;
  if (ThreadExists()) {
    // Stop makes the worker leave its sample loop, Exit ends ThreadProc, and Close then waits for
    // the thread and releases it.
    if (FAILED(result = Stop()) || FAILED(result = Exit()))
      return result;
    Close();
  }
  return S_OK;
}

HRESULT CSourceStream::CheckMediaType(const CMediaType* type)
{
  CAutoLock lock(m_pFilter->pStateLock());
  CMediaType own;
  // Compares with the single-type form only, so a pin that lists several types by position must
  // override this check too.
  GetMediaType(&own);
  return own == *type ? S_OK : E_FAIL;
}

HRESULT CSourceStream::GetMediaType(int position, CMediaType* type)
{
  CAutoLock lock(m_pFilter->pStateLock());
  if (position < 0)
    return E_INVALIDARG;
  // A success code that tells an enumerator the list has ended.
  if (position > 0)
    return VFW_S_NO_MORE_ITEMS;
  return GetMediaType(type);
}

HRESULT CSourceStream::GetMediaType(CMediaType*)
{
  return E_UNEXPECTED;
}

BOOL CSourceStream::CheckRequest(Command* command)
{
  DWORD request = 0;
  BOOL pending = CAMThread::CheckRequest(&request);
  // The caller's command is left untouched when nothing is pending.
  if (pending && command)
    *command = Command(request);
  return pending;
}

DWORD CSourceStream::ThreadProc()
{
  Command command;
  // Nothing but CMD_INIT is accepted first; other requests are answered with an error so that
  // their caller does not block.
  while ((command = GetRequest()) != CMD_INIT)
    Reply(DWORD(E_UNEXPECTED));
  HRESULT result = OnThreadCreate();
  if (FAILED(result)) {
    OnThreadDestroy();
    Reply(DWORD(result));
    // Without its worker the pin still answers the requests Inactive sends.
    while ((command = GetRequest()) != CMD_EXIT)
      Reply(DWORD(E_UNEXPECTED));
    Reply(DWORD(S_OK));
    return 1;
  }
  Reply(DWORD(S_OK));
  do {
    command = GetRequest();
    switch (command) {
    case CMD_EXIT:
    case CMD_STOP:
      Reply(DWORD(S_OK));
      break;
    case CMD_RUN:
    case CMD_PAUSE:
      // The reply comes before the loop, otherwise Active would wait for the whole stream while
      // holding the filter's lock.
      Reply(DWORD(S_OK));
      DoBufferProcessingLoop();
      break;
    default:
      Reply(DWORD(E_NOTIMPL));
      break;
    }
  } while (command != CMD_EXIT);
  return FAILED(OnThreadDestroy()) ? 1 : 0;
}

HRESULT CSourceStream::DoBufferProcessingLoop()
{
  Command command = CMD_PAUSE;
  OnThreadStartPlay();
  do {
    // One sample per pass, so a request waits at most for the current fill and delivery.
    while (!CheckRequest(&command)) {
      IMediaSample* sample = nullptr;
      HRESULT result = GetDeliveryBuffer(&sample, nullptr, nullptr, 0);
      if (FAILED(result)) {
        // Decommitted: a stop request is on its way.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      result = FillBuffer(sample);
      if (result == S_OK) {
        // Deliver does not take over the reference, so the sample is released here whatever the
        // result.
        result = Deliver(sample);
        sample->Release();
        // Downstream refused the sample or is flushing: this stream is done.
        if (result != S_OK)
          return S_OK;
      } else if (result == S_FALSE) {
        sample->Release();
        DeliverEndOfStream();
        return S_OK;
      } else {
        sample->Release();
        // The error goes first, so the graph does not take the end of stream that follows
        // for a finished one.
        m_pFilter->NotifyEvent(EC_ERRORABORT, result, 0);
        DeliverEndOfStream();
        return result;
      }
    }
    // A stop request gets no reply here: it stays pending, and ThreadProc fetches it again and
    // answers it. Replying here as well would leave ThreadProc waiting for a request that had
    // already been answered.
    if (command == CMD_RUN || command == CMD_PAUSE)
      Reply(DWORD(S_OK));
    else if (command != CMD_STOP)
      Reply(DWORD(E_UNEXPECTED));
  } while (command != CMD_STOP);
  return S_FALSE;
}
