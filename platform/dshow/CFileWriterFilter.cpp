/*
 * Writes the samples arriving at one input pin to a file. Pause opens and empties the file when
 * the filter leaves the stopped state, Receive passes each sample on to Write, and Stop closes it.
 * m_Lock guards state and file name; m_WriteLock guards the file handle and position, which the
 * streaming thread shares with Pause and Stop. Derived classes can change the accepted types and
 * have samples appended instead of placed.
 */
#include "CFileWriterFilter.h"

#include "LayerFilterFactory.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

CFileWriterInput::CFileWriterInput(CFileWriterFilter* filter, HRESULT* result)
    : CBaseInputPin(NAME("File Writer input"), filter, &filter->m_Lock, result, u"in"), m_pWriter(filter)
{
}

HRESULT CFileWriterInput::CheckMediaType(const CMediaType* type)
{
  return m_pWriter->CheckInputType(type);
}

HRESULT CFileWriterInput::GetMediaType(int position, CMediaType* type)
{
  if (position > 0)
    return VFW_S_NO_MORE_ITEMS;
  type->InitMediaType();
  type->SetType(&MEDIATYPE_Stream);
  return S_OK;
}

STDMETHODIMP CFileWriterInput::Receive(IMediaSample* sample)
{
  HRESULT result = CBaseInputPin::Receive(sample);
  // Anything but S_OK, including the S_FALSE of a flush, means the sample is not to be written,
  // and goes back upstream unchanged.
  if (result != S_OK)
    return result;
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  REFERENCE_TIME start = 0;
  REFERENCE_TIME end = 0;
  bool timed = SUCCEEDED(sample->GetTime(&start, &end));
  // The start time is a byte offset here: a sample starting at 0 overwrites the head of the file,
  // and one without times goes after the last write.
  bool placed = timed && m_pWriter->SamplesArePlaced();
  result = m_pWriter->Write(data, sample->GetActualDataLength(), placed ? &start : nullptr);
  if (SUCCEEDED(result))
    m_pWriter->SampleWritten(timed ? &end : nullptr);
  return result;
}

STDMETHODIMP CFileWriterInput::EndOfStream()
{
  HRESULT result = CheckStreaming();
  return result == S_OK ? m_pWriter->EndOfStream() : result;
}

CFileWriterFilter::CFileWriterFilter(LPUNKNOWN outer) : CFileWriterFilter(NAME("File Writer"), outer, CLSID_FileWriter) {}

CFileWriterFilter::CFileWriterFilter(const TCHAR* name, LPUNKNOWN outer, REFCLSID clsid)
    : CBaseFilter(name, outer, &m_Lock, clsid)
{
  HRESULT result = S_OK;
  m_pInput = new CFileWriterInput(this, &result);
}

CFileWriterFilter::~CFileWriterFilter()
{
  if (m_File >= 0)
    close(m_File);
  delete m_pInput;
}

HRESULT CFileWriterFilter::CheckInputType(const CMediaType* type)
{
  return type->majortype == MEDIATYPE_Stream ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CFileWriterFilter::Create(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  return CreateLayerFilter<CFileWriterFilter>(outer, iid, object);
}

STDMETHODIMP CFileWriterFilter::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IFileSinkFilter)
    return GetInterface(static_cast<IFileSinkFilter*>(this), object);
  if (iid == IID_IAMFilterMiscFlags)
    return GetInterface(static_cast<IAMFilterMiscFlags*>(this), object);
  return CBaseFilter::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CFileWriterFilter::Pause()
{
  CAutoLock lock(&m_Lock);
  // Only the step out of the stopped state opens the file. Pausing a running filter must not come
  // here, as O_TRUNC would wipe what has been written.
  if (m_State == State_Stopped) {
    CAutoLock write(&m_WriteLock);
    if (m_FileName.Path().empty())
      return E_FAIL;
    m_File = open(m_FileName.Path().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // As O_CREAT makes a missing file, ENOENT points to a missing folder in the path.
    if (m_File < 0)
      return HRESULT_FROM_WIN32(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
    m_Position = 0;
  }
  return CBaseFilter::Pause();
}

STDMETHODIMP CFileWriterFilter::Stop()
{
  // The graph stops the file's end first; the filter that feeds it is stopped before it,
  // so what that filter writes as it stops (a multiplexer's index and sizes) still
  // reaches the file.
  IPin* connected = IsStopped() ? nullptr : m_pInput->GetConnected();
  PIN_INFO upstream = {};
  if (connected && SUCCEEDED(connected->QueryPinInfo(&upstream)) && upstream.pFilter) {
    // Called with neither lock held, because the upstream filter may write through Receive while
    // it stops, perhaps from another thread.
    upstream.pFilter->Stop();
    // QueryPinInfo returned the filter with a reference added.
    upstream.pFilter->Release();
  }
  // The file is closed only after the base class has stopped the pin. A failed close is reported
  // unless stopping had already failed, and the handle is forgotten either way.
  HRESULT result = CBaseFilter::Stop();
  CAutoLock write(&m_WriteLock);
  if (m_File >= 0 && close(m_File) != 0 && SUCCEEDED(result))
    result = E_FAIL;
  m_File = -1;
  return result;
}

// A given position also moves the point where later unplaced data goes: 100 bytes written at 0
// leave m_Position at 100, even if the file is longer.
HRESULT CFileWriterFilter::Write(const BYTE* data, LONG length, const LONGLONG* position)
{
  CAutoLock write(&m_WriteLock);
  if (m_File < 0)
    return VFW_E_WRONG_STATE;
  if (position) {
    if (*position < 0)
      return E_INVALIDARG;
    m_Position = *position;
  }
  LONG done = 0;
  while (done < length) {
    // pwrite may take less than asked: if 1000 of 4096 bytes are written, the next round writes
    // 3096 at 1000 further on.
    ssize_t written = pwrite(m_File, data + done, size_t(length - done), off_t(m_Position + done));
    if (written < 0 && errno == EINTR)
      continue;
    // The graph is told to abort, and m_Position does not count the part already written.
    if (written <= 0) {
      NotifyEvent(EC_ERRORABORT, E_FAIL, 0);
      return E_FAIL;
    }
    done += LONG(written);
  }
  m_Position += length;
  return S_OK;
}

HRESULT CFileWriterFilter::EndOfStream()
{
  {
    CAutoLock write(&m_WriteLock);
    // EINVAL comes from targets that cannot be synchronised, such as a pipe, and is no error here.
    // Completion is signalled only after the data has been synchronised.
    if (m_File >= 0 && fsync(m_File) != 0 && errno != EINVAL) {
      NotifyEvent(EC_ERRORABORT, E_FAIL, 0);
      return E_FAIL;
    }
  }
  NotifyEvent(EC_COMPLETE, S_OK, 0);
  return S_OK;
}

STDMETHODIMP CFileWriterFilter::SetFileName(LPCOLESTR fileName, const AM_MEDIA_TYPE*)
{
  CAutoLock lock(&m_Lock);
  // The name is read when Pause opens the file, so a change while streaming would leave GetCurFile
  // naming a file that is not the one being written.
  if (m_State != State_Stopped)
    return VFW_E_NOT_STOPPED;
  return m_FileName.Set(fileName);
}

STDMETHODIMP CFileWriterFilter::GetCurFile(LPOLESTR* fileName, AM_MEDIA_TYPE* type)
{
  CAutoLock lock(&m_Lock);
  return m_FileName.Get(fileName, type, MEDIATYPE_Stream);
}
