/*
 * Connects a media reader to a file source without taking data from it. When the input pin is
 * connected, it asks the upstream filter for its file name and has the reader open that file,
 * which creates the output pins; breaking the connection removes them again. The input pin is
 * always pin 0, ahead of the reader's own.
 */
#include "CMediaSplitterFilter.h"

#include "CSinkFileName.h"
#include "dshow_readers.h"

namespace {

// The file the source upstream of a pin names, in the file system's UTF-8.
HRESULT UpstreamFile(IPin* pin, std::string* path)
{
  PIN_INFO info = {};
  HRESULT result = pin->QueryPinInfo(&info);
  if (FAILED(result))
    return result;
  IFileSourceFilter* source = nullptr;
  result = info.pFilter ? info.pFilter->QueryInterface(IID_IFileSourceFilter, reinterpret_cast<void**>(&source))
                        : E_NOINTERFACE;
  // QueryPinInfo hands over a reference to the filter, which must be released whether or not the
  // interface was found.
  if (info.pFilter)
    info.pFilter->Release();
  // A source that cannot name a file is reported as an unsuitable type.
  if (FAILED(result))
    return VFW_E_TYPE_NOT_ACCEPTED;
  LPOLESTR name = nullptr;
  result = source->GetCurFile(&name, nullptr);
  source->Release();
  if (FAILED(result))
    return result;
  CSinkFileName file;
  result = file.Set(name);
  // GetCurFile allocates the name for the caller, so it is freed here once converted, even if the
  // conversion failed.
  CoTaskMemFree(name);
  if (SUCCEEDED(result))
    *path = file.Path();
  return result;
}

} // namespace

CSplitterInputPin::CSplitterInputPin(CMediaSplitterFilter* filter, CCritSec* lock, HRESULT* result)
    : CBaseInputPin(NAME("Splitter input"), filter, lock, result, u"Input"), m_pSplitter(filter)
{
}

HRESULT CSplitterInputPin::CheckMediaType(const CMediaType* type)
{
  // Any subtype is accepted, as the container is recognised from the file itself.
  return type->majortype == MEDIATYPE_Stream ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CSplitterInputPin::CheckConnect(IPin* pin)
{
  HRESULT result = CBaseInputPin::CheckConnect(pin);
  if (FAILED(result))
    return result;
  std::string path;
  // Only tests that a file name can be had; the name is fetched again in CompleteConnect.
  return UpstreamFile(pin, &path);
}

HRESULT CSplitterInputPin::CompleteConnect(IPin* receivePin)
{
  HRESULT result = CBaseInputPin::CompleteConnect(receivePin);
  std::string path;
  if (SUCCEEDED(result))
    result = UpstreamFile(receivePin, &path);
  // An error from opening the file becomes the result of the connection.
  if (SUCCEEDED(result))
    result = m_pSplitter->OpenFile(path);
  return result;
}

HRESULT CSplitterInputPin::BreakConnect()
{
  m_pSplitter->CloseFile();
  return CBaseInputPin::BreakConnect();
}

CMediaSplitterFilter::CMediaSplitterFilter(LPUNKNOWN outer, REFCLSID clsid)
    : CMediaReaderFilter(NAME("Splitter"), outer, clsid)
{
  HRESULT result = S_OK;
  m_pInput = std::make_unique<CSplitterInputPin>(this, pStateLock(), &result);
}

int CMediaSplitterFilter::GetPinCount()
{
  return CMediaReaderFilter::GetPinCount() + 1;
}

CBasePin* CMediaSplitterFilter::GetPin(int index)
{
  // Index 0 is the input, so index 1 maps to the reader's pin 0. GetPinCount adds the same one.
  return index == 0 ? m_pInput.get() : CMediaReaderFilter::GetPin(index - 1);
}
