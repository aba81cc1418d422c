/*
 * Loads a movie file, builds one output pin per track reader and answers seeking calls in seconds.
 * Load opens the movie and makes the pins, which read through the readers that mMovie owns. A seek
 * halts the pins and moves every reader; Restart then sets the pins going again. m_cStateLock
 * guards these calls, and the pins' own locks keep the streaming threads out while positions
 * change.
 */
#include "CQuickTimeSource.h"

#include "CQuickTimeAudioPin.h"
#include "CQuickTimeVideoPin.h"

#include <memory>
#include <new>
#include <vector>

CQuickTimeSource::CQuickTimeSource(LPUNKNOWN outer, HRESULT* result)
    : CSeekableSource(NAME("QuickTime source"), outer, CLSID_QuickTimeSource, result)
{
}

STDMETHODIMP CQuickTimeSource::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (!object)
    return E_POINTER;
  if (iid == IID_IFileSourceFilter)
    return GetInterface(static_cast<IFileSourceFilter*>(this), object);
  return CSeekableSource::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CQuickTimeSource::Load(LPCOLESTR fileName, const AM_MEDIA_TYPE*)
{
  CAutoLock lock(&m_cStateLock);
  if (mMovie.IsOpen())
    return E_UNEXPECTED;
  CSinkFileName name;
  HRESULT result = name.Set(fileName);
  if (FAILED(result))
    return result;
  mMovie.SetPath(name.Path().c_str());
  OSErr opened = mMovie.Open();
  if (opened != noErr) {
    mMovie.Close();
    // Only a missing file gets an error of its own; other failures to open count as a bad format.
    return opened == fnfErr ? HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) : VFW_E_INVALID_FILE_FORMAT;
  }
  // The name is kept only once the movie is open, so GetCurFile does not report a file that failed
  // to open.
  mFileName = name;
  for (int i = 0; i < mMovie.GetTrackCount(); ++i) {
    CQuickTimeTrack* track = mMovie.GetTrack(i);
    HRESULT made = S_OK;
    // A pin adds itself to the filter as it is made.
    CQuickTimePin* pin = nullptr;
    if (track->GetType() == VideoMediaType)
      pin = new (std::nothrow) CQuickTimeVideoPin(&made, this, &mMovie, static_cast<CQuickTimeVideoTrack*>(track));
    else if (track->GetType() == SoundMediaType)
      pin = new (std::nothrow) CQuickTimeAudioPin(&made, this, &mMovie, static_cast<CQuickTimeSoundTrack*>(track));
    if (!pin)
      return E_OUTOFMEMORY;
    if (FAILED(made))
      return made;
  }
  return S_OK;
}

STDMETHODIMP CQuickTimeSource::GetCurFile(LPOLESTR* fileName, AM_MEDIA_TYPE* type)
{
  CAutoLock lock(&m_cStateLock);
  if (!mFileName.Path().empty())
    return mFileName.Get(fileName, type, MEDIATYPE_Stream);
  // The empty name is still allocated, so the caller can free it with CoTaskMemFree.
  if (!fileName)
    return E_POINTER;
  *fileName = static_cast<LPOLESTR>(CoTaskMemAlloc(sizeof(OLECHAR)));
  if (!*fileName)
    return E_OUTOFMEMORY;
  **fileName = 0;
  if (type) {
    *type = {};
    type->majortype = MEDIATYPE_Stream;
  }
  return S_OK;
}

double CQuickTimeSource::GetDuration()
{
  CAutoLock lock(&m_cStateLock);
  return mMovie.GetDuration();
}

double CQuickTimeSource::GetCurrentPosition()
{
  CAutoLock lock(&m_cStateLock);
  return mMovie.GetCurrentPosition();
}

double CQuickTimeSource::GetStopPosition()
{
  CAutoLock lock(&m_cStateLock);
  return mMovie.GetStopPosition();
}

CQuickTimePin* CQuickTimeSource::Pin(int index)
{
  return static_cast<CQuickTimePin*>(m_paStreams[index]);
}

template <class Change> void CQuickTimeSource::ChangePositions(Change change)
{
  // CAutoLock cannot be copied, so each lock lives on the heap until the function returns.
  std::vector<std::unique_ptr<CAutoLock>> locks;
  for (int i = 0; i < m_iPins; ++i)
    locks.push_back(std::make_unique<CAutoLock>(Pin(i)->TrackLock()));
  change();
}

bool CQuickTimeSource::SetCurrentPosition(double seconds)
{
  CAutoLock lock(&m_cStateLock);
  // Samples of the old position are flushed and the threads halted before the jump.
  for (int i = 0; i < m_iPins; ++i)
    Pin(i)->Interrupt();
  // The track locks come after the halt: a thread inside FillBuffer needs its own to finish, and
  // Stop waits for that thread.
  ChangePositions([&] { mMovie.SetCurrentPosition(seconds); });
  return true;
}

bool CQuickTimeSource::SetStopPosition(double seconds)
{
  CAutoLock lock(&m_cStateLock);
  // The threads keep running and meet the new stop at their next read.
  ChangePositions([&] { mMovie.SetStopPosition(seconds); });
  return true;
}

void CQuickTimeSource::Restart()
{
  CAutoLock lock(&m_cStateLock);
  for (int i = 0; i < m_iPins; ++i)
    Pin(i)->Resume();
}
