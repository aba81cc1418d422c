/*
 * Checks a file once at Load and then offers it on a single output pin, which exists only from
 * that moment on. The pin's one media type carries the subtype that the probe found, so Load has
 * to come before pins are enumerated or connected.
 */
#include "CAsyncFileSource.h"

#include "LayerFilterFactory.h"
#include "CMediaFileStream.h"

CAsyncFileOutput::CAsyncFileOutput(CAsyncFileSource* filter, CCritSec* lock, HRESULT* result)
    : CBaseOutputPin(NAME("File source output"), filter, lock, result, u"Output"), m_pSource(filter)
{
}

HRESULT CAsyncFileOutput::CheckMediaType(const CMediaType* type)
{
  return type->majortype == MEDIATYPE_Stream ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CAsyncFileOutput::GetMediaType(int position, CMediaType* type)
{
  if (position < 0)
    return E_INVALIDARG;
  if (position > 0)
    return VFW_S_NO_MORE_ITEMS;
  type->InitMediaType();
  type->SetType(&MEDIATYPE_Stream);
  type->SetSubtype(&m_pSource->Subtype());
  return S_OK;
}

// Nothing flows through the pin: the splitter reads the file by its name.
HRESULT CAsyncFileOutput::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
  // One buffer of one byte is the smallest request that is not empty.
  request->cBuffers = 1;
  request->cbBuffer = 1;
  ALLOCATOR_PROPERTIES actual;
  return allocator->SetProperties(request, &actual);
}

CAsyncFileSource::CAsyncFileSource(LPUNKNOWN outer)
    : CBaseFilter(NAME("File Source"), outer, &m_Lock, CLSID_AsyncReader)
{
}

HRESULT CAsyncFileSource::Create(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  return CreateLayerFilter<CAsyncFileSource>(outer, iid, object);
}

STDMETHODIMP CAsyncFileSource::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IFileSourceFilter)
    return GetInterface(static_cast<IFileSourceFilter*>(this), object);
  return CBaseFilter::NonDelegatingQueryInterface(iid, object);
}

int CAsyncFileSource::GetPinCount()
{
  CAutoLock lock(&m_Lock);
  // No pins are shown until a file is loaded.
  return m_pOutput ? 1 : 0;
}

CBasePin* CAsyncFileSource::GetPin(int index)
{
  CAutoLock lock(&m_Lock);
  return index == 0 ? m_pOutput.get() : nullptr;
}

STDMETHODIMP CAsyncFileSource::Load(LPCOLESTR fileName, const AM_MEDIA_TYPE*)
{
  CAutoLock lock(&m_Lock);
  // A source loads one file in its life; once the pin exists, another Load is refused. After a
  // failed probe there is no pin yet, so Load can be tried again.
  if (m_pOutput)
    return E_UNEXPECTED;
  CSinkFileName name;
  HRESULT result = name.Set(fileName);
  if (SUCCEEDED(result))
    result = CMediaFileStream::Probe(name.Path(), &m_Subtype);
  if (FAILED(result))
    return result;
  m_FileName = name;
  // Made after the probe has filled m_Subtype, which the pin reads when it lists its type.
  m_pOutput = std::make_unique<CAsyncFileOutput>(this, &m_Lock, &result);
  // Tells pin enumerators made before Load that the count has changed.
  IncrementPinVersion();
  return result;
}

STDMETHODIMP CAsyncFileSource::GetCurFile(LPOLESTR* fileName, AM_MEDIA_TYPE* type)
{
  CAutoLock lock(&m_Lock);
  HRESULT result = m_FileName.Get(fileName, type, MEDIATYPE_Stream);
  if (SUCCEEDED(result) && type)
    type->subtype = m_Subtype;
  return result;
}
