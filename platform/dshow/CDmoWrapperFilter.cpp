/*
 * Runs a media object as a filter with one input and one output pin. The object comes from the
 * constructor or from Init, and connecting needs it. While pins connect, types are tried on the
 * object itself, with the input set before its output can be asked for. While streaming, Transform
 * hands each sample to ProcessInput, and DeliverOutputs then pulls and delivers what the object
 * has ready.
 */
#include "CDmoWrapperFilter.h"

#include "CDmoRegistry.h"
#include "CMediaBuffer.h"
#include "LayerFilterFactory.h"

CDmoWrapperFilter::CDmoWrapperFilter(LPUNKNOWN outer)
    : CStreamTransformFilter(NAME("DMO wrapper"), outer, CLSID_DMOWrapperFilter, u"in0", u"out0")
{
}

CDmoWrapperFilter::CDmoWrapperFilter(const TCHAR* name, LPUNKNOWN outer, REFCLSID clsid, IMediaObject* object)
    : CStreamTransformFilter(name, outer, clsid, u"in0", u"out0"), m_pObject(object)
{
  // The filter takes a reference of its own, which the destructor releases; the caller keeps its
  // own.
  if (m_pObject)
    m_pObject->AddRef();
}

CDmoWrapperFilter::~CDmoWrapperFilter()
{
  if (m_pObject)
    m_pObject->Release();
}

HRESULT CDmoWrapperFilter::Create(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  return CreateLayerFilter<CDmoWrapperFilter>(outer, iid, object);
}

STDMETHODIMP CDmoWrapperFilter::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IDMOWrapperFilter)
    return GetInterface(static_cast<IDMOWrapperFilter*>(this), object);
  return CStreamTransformFilter::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CDmoWrapperFilter::Init(REFCLSID dmo, REFCLSID category)
{
  CAutoLock lock(&m_FilterLock);
  // The object is chosen once: after a successful Init a second call fails, as does Init on a
  // filter constructed with an object.
  if (m_pObject)
    return E_UNEXPECTED;
  // The class must be an installed media object of that category before it is created.
  if (!CDmoRegistry::Find(dmo, category))
    return REGDB_E_CLASSNOTREG;
  return CoCreateInstance(dmo, nullptr, CLSCTX_INPROC_SERVER, IID_IMediaObject, reinterpret_cast<void**>(&m_pObject));
}

HRESULT CDmoWrapperFilter::CheckInputType(const CMediaType* input)
{
  if (!m_pObject)
    return E_UNEXPECTED;
  // A test only, so the object's current input and output stay as they are.
  return m_pObject->SetInputType(0, input, DMO_SET_TYPEF_TEST_ONLY) == S_OK ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CDmoWrapperFilter::SetInput(const CMediaType* input)
{
  if (!m_pObject)
    return E_UNEXPECTED;
  // Setting an input again would make CDmoDecoder reopen its decoder and forget its output type,
  // so an unchanged type is not passed on.
  if (m_ObjectInput.IsValid() && m_ObjectInput == *input)
    return S_OK;
  HRESULT result = m_pObject->SetInputType(0, input, 0);
  if (FAILED(result))
    return result;
  return m_ObjectInput.Set(*input);
}

HRESULT CDmoWrapperFilter::CheckTransform(const CMediaType* input, const CMediaType* output)
{
  // The object can judge an output only against an input that is set, so this check really changes
  // the object's input.
  HRESULT result = SetInput(input);
  if (FAILED(result))
    return result;
  return m_pObject->SetOutputType(0, output, DMO_SET_TYPEF_TEST_ONLY) == S_OK ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CDmoWrapperFilter::GetOutputType(int position, CMediaType* output)
{
  HRESULT result = SetInput(&InputType());
  if (FAILED(result))
    return result;
  AM_MEDIA_TYPE type = {};
  result = m_pObject->GetOutputType(0, DWORD(position), &type);
  if (result == DMO_E_NO_MORE_ITEMS)
    return VFW_S_NO_MORE_ITEMS;
  if (FAILED(result))
    return result;
  result = output->Set(type);
  // The object allocated the format block for this call and output now has its own copy, so the
  // block is freed here.
  FreeMediaType(type);
  return result;
}

LONG CDmoWrapperFilter::GetOutputBufferSize()
{
  DWORD size = 0;
  DWORD alignment = 0;
  // The output type has to be really set here, as CDmoDecoder reports no size before that. A
  // result of 0 means the size could not be found.
  if (!m_pObject || FAILED(m_pObject->SetOutputType(0, &OutputType(), 0)) ||
      FAILED(m_pObject->GetOutputSizeInfo(0, &size, &alignment)))
    return 0;
  return LONG(size);
}

HRESULT CDmoWrapperFilter::StartStreaming()
{
  HRESULT result = SetInput(&InputType());
  // The output is set again even when SetInput found nothing to change, since checking another
  // input in between may have cleared it.
  if (SUCCEEDED(result))
    result = m_pObject->SetOutputType(0, &OutputType(), 0);
  return FAILED(result) ? result : m_pObject->AllocateStreamingResources();
}

HRESULT CDmoWrapperFilter::StopStreaming()
{
  return m_pObject ? m_pObject->FreeStreamingResources() : S_OK;
}

HRESULT CDmoWrapperFilter::Transform(IMediaSample* input)
{
  BYTE* bytes = nullptr;
  input->GetPointer(&bytes);
  LONG length = input->GetActualDataLength();
  // A negative data length is passed on as an empty buffer.
  IMediaBuffer* buffer = CMediaBuffer::Create(bytes, DWORD(input->GetSize()), DWORD(length < 0 ? 0 : length));
  if (!buffer)
    return E_OUTOFMEMORY;
  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;
  DWORD flags = 0;
  HRESULT timed = input->GetTime(&start, &stop);
  // GetTime can succeed without a stop time. Any success gives a usable start, but only S_OK gives
  // a length as well.
  if (SUCCEEDED(timed))
    flags |= DMO_INPUT_DATA_BUFFERF_TIME;
  if (timed == S_OK)
    flags |= DMO_INPUT_DATA_BUFFERF_TIMELENGTH;
  if (input->IsSyncPoint() == S_OK)
    flags |= DMO_INPUT_DATA_BUFFERF_SYNCPOINT;
  // What the object holds back from before the break goes out before the new input.
  HRESULT result = input->IsDiscontinuity() == S_OK ? EndOfStreamReached() : S_OK;
  if (FAILED(result)) {
    buffer->Release();
    return result;
  }
  result = m_pObject->ProcessInput(0, buffer, flags, start, stop - start);
  buffer->Release();
  // A damaged sample is skipped: the object takes the next one afresh.
  if (FAILED(result) && result != DMO_E_NOTACCEPTING)
    return S_OK;
  return DeliverOutputs();
}

// Each round gets an output sample first and lets the object write straight into its memory. The
// times passed to NewOutputSample are placeholders, as the real ones are known only after
// ProcessOutput.
HRESULT CDmoWrapperFilter::DeliverOutputs()
{
  for (;;) {
    IMediaSample* sample = nullptr;
    HRESULT result = NewOutputSample(&sample, 0, 0, 0);
    if (FAILED(result))
      return result;
    BYTE* bytes = nullptr;
    sample->GetPointer(&bytes);
    IMediaBuffer* buffer = CMediaBuffer::Create(bytes, DWORD(sample->GetSize()), 0);
    if (!buffer) {
      sample->Release();
      return E_OUTOFMEMORY;
    }
    DMO_OUTPUT_DATA_BUFFER output = {buffer, 0, 0, 0};
    DWORD status = 0;
    result = m_pObject->ProcessOutput(0, 1, &output, &status);
    if (result == S_OK) {
      DWORD length = 0;
      buffer->GetBufferAndLength(nullptr, &length);
      // The object sets the length on the buffer, so it has to be carried over to the sample.
      sample->SetActualDataLength(LONG(length));
      REFERENCE_TIME start = output.rtTimestamp;
      REFERENCE_TIME stop = start + output.rtTimelength;
      if (output.dwStatus & DMO_OUTPUT_DATA_BUFFERF_TIME)
        sample->SetTime(&start, output.dwStatus & DMO_OUTPUT_DATA_BUFFERF_TIMELENGTH ? &stop : nullptr);
      else
        sample->SetTime(nullptr, nullptr);
      sample->SetSyncPoint(output.dwStatus & DMO_OUTPUT_DATA_BUFFERF_SYNCPOINT ? TRUE : FALSE);
      result = DeliverOutput(sample);
    }
    buffer->Release();
    sample->Release();
    // S_FALSE, whether the object had nothing ready or delivery returned it, ends the loop without
    // being an error.
    if (result != S_OK)
      return FAILED(result) ? result : S_OK;
    if (!(output.dwStatus & DMO_OUTPUT_DATA_BUFFERF_INCOMPLETE))
      return S_OK;
  }
}

// Makes the object give up the frames it holds back and delivers them. Transform also uses it at a
// break in the stream.
HRESULT CDmoWrapperFilter::EndOfStreamReached()
{
  HRESULT result = m_pObject->Discontinuity(0);
  return FAILED(result) ? result : DeliverOutputs();
}
