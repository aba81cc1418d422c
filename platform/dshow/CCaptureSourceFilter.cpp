#include "CCaptureSourceFilter.h"

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/macros.h>
}

#include <dlfcn.h>

#include <algorithm>
#include <mutex>
#include <new>

DEFINE_GUID(CLSID_CaptureSource, 0x5C3E11D0, 0x4B6F, 0x4E8A, 0x9D, 0x21, 0x3A, 0x55, 0x0C, 0x7E, 0x81, 0x42);

CCaptureSourcePin::CCaptureSourcePin(CCaptureSourceFilter* filter, HRESULT* result)
    : CSourceStream(NAME("Capture pin"), result, filter, u"Capture")
{
}

HRESULT CCaptureSourcePin::GetMediaType(CMediaType* type)
{
  *type = m_Stream.Type();
  return S_OK;
}

// Sound comes in chunks of the device's own size: a buffer holds a second of it.
LONG CCaptureSourcePin::BufferSize() const
{
  const CMediaType& type = m_Stream.Type();
  if (type.majortype == MEDIATYPE_Audio && type.cbFormat >= sizeof(WAVEFORMATEX))
    return std::max(m_Stream.SampleSize(), LONG(reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat)->nAvgBytesPerSec));
  return m_Stream.SampleSize();
}

HRESULT CCaptureSourcePin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
  request->cBuffers = std::max(request->cBuffers, LONG(4));
  request->cbBuffer = std::max(request->cbBuffer, BufferSize());
  ALLOCATOR_PROPERTIES actual;
  HRESULT result = allocator->SetProperties(request, &actual);
  if (FAILED(result))
    return result;
  return actual.cbBuffer < BufferSize() ? E_FAIL : S_OK;
}

HRESULT CCaptureSourcePin::FillBuffer(IMediaSample* sample)
{
  if (m_Pending.Done()) {
    HRESULT result = m_Stream.Next(m_Pending);
    if (result != S_OK)
      return result;
  }
  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;
  m_Pending.CopyPart(sample, &start, &stop);
  sample->SetTime(&start, &stop);
  sample->SetSyncPoint(TRUE);
  return S_OK;
}

CCaptureSourceFilter::CCaptureSourceFilter(LPUNKNOWN outer) : CSource(NAME("Capture source"), outer, CLSID_CaptureSource)
{
}

const AVInputFormat* CCaptureSourceFilter::FindInputFormat(const char* format)
{
  // libavdevice brings libavfilter and the device back ends with it, which graphs that only
  // read and write files never need: it is opened here, at the first capture source, in the
  // version this build was compiled against, and stays loaded, since libavformat keeps the
  // formats it registers. Without it no device input is found.
  static std::once_flag registered;
  std::call_once(registered, [] {
    if (void* library = dlopen("libavdevice.so." AV_STRINGIFY(LIBAVDEVICE_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL))
      if (auto registerAll = reinterpret_cast<decltype(&avdevice_register_all)>(dlsym(library, "avdevice_register_all")))
        registerAll();
  });
  return av_find_input_format(format);
}

HRESULT CCaptureSourceFilter::Create(const char* format, const std::string& device, AVMediaType kind,
                                     IBaseFilter** filter)
{
  if (!filter)
    return E_POINTER;
  *filter = nullptr;
  auto* source = new (std::nothrow) CCaptureSourceFilter(nullptr);
  if (!source)
    return E_OUTOFMEMORY;
  source->NonDelegatingAddRef();
  HRESULT result = S_OK;
  auto* pin = new (std::nothrow) CCaptureSourcePin(source, &result);
  if (!pin)
    result = E_OUTOFMEMORY;
  else if (SUCCEEDED(result))
    result = pin->Open(FindInputFormat(format), device, kind);
  if (SUCCEEDED(result))
    result = source->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(filter));
  source->NonDelegatingRelease();
  return result;
}
