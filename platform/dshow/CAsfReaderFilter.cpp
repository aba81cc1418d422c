/*
 * Lets the media reader act as its own file source: Load opens the file through the base class
 * under the state lock and keeps its name, and GetCurFile hands that name back with the ASF
 * subtype.
 */
#include "CAsfReaderFilter.h"

#include "LayerFilterFactory.h"

CAsfReaderFilter::CAsfReaderFilter(LPUNKNOWN outer)
    : CMediaReaderFilter(NAME("WM ASF Reader"), outer, CLSID_WMAsfReader)
{
}

HRESULT CAsfReaderFilter::Create(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  return CreateLayerFilter<CAsfReaderFilter>(outer, iid, object);
}

STDMETHODIMP CAsfReaderFilter::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IFileSourceFilter)
    return GetInterface(static_cast<IFileSourceFilter*>(this), object);
  return CMediaReaderFilter::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CAsfReaderFilter::Load(LPCOLESTR fileName, const AM_MEDIA_TYPE*)
{
  CAutoLock lock(pStateLock());
  if (!IsStopped())
    return VFW_E_NOT_STOPPED;
  CSinkFileName name;
  HRESULT result = name.Set(fileName);
  if (SUCCEEDED(result))
    result = OpenFile(name.Path());
  if (FAILED(result)) {
    CloseFile();
    return result;
  }
  // Stored only once the file has opened, so a failed Load leaves m_FileName as it was.
  m_FileName = name;
  return S_OK;
}

STDMETHODIMP CAsfReaderFilter::GetCurFile(LPOLESTR* fileName, AM_MEDIA_TYPE* type)
{
  CAutoLock lock(pStateLock());
  HRESULT result = m_FileName.Get(fileName, type, MEDIATYPE_Stream);
  // The shared name helper is given only the major type, so the subtype is filled in here.
  if (SUCCEEDED(result) && type)
    type->subtype = MEDIASUBTYPE_Asf;
  return result;
}
