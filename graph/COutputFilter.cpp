#include "COutputFilter.h"

#include "UComInterfaces.h"
#include "UFileUtils.h"
#include "UWideString.h"
#include "dshow_readers.h"
#include "dshow_writers.h"

namespace {

// The video renderer; the layer's declaration of it is not shared yet.
DEFINE_GUID(kVideoRenderer, 0x70E102B0, 0x5556, 0x11CE, 0x97, 0xC0, 0x00, 0xAA, 0x00, 0x55, 0x59, 0x5A);

} // namespace

COutputFilter::COutputFilter(CDirectShowGraph* graph, const char* name)
    : CDirectShowFilter(graph, name), mInput(this, "Input", true)
{
}

COutputFilter::~COutputFilter()
{
  COutputFilter::Release();
}

void COutputFilter::Release()
{
  mInput.Release();
  CDirectShowFilter::Release();
}

CFileSinkFilter::CFileSinkFilter(CDirectShowGraph* graph, const char* name) : COutputFilter(graph, name)
{
  mClassId = CLSID_Mp3FileSink;
}

CFileSinkFilter::~CFileSinkFilter()
{
  CFileSinkFilter::Release();
}

bool CFileSinkFilter::Create()
{
  if (!COutputFilter::Create())
    return false;
  mFileSink = UComInterfaces::Query<IFileSinkFilter>(GetFilter(), IID_IFileSinkFilter);
  return mFileSink && SUCCEEDED(mFileSink->SetFileName(ToWideString(mFilePath).c_str(), nullptr));
}

void CFileSinkFilter::Release()
{
  UComInterfaces::Release(mFileSink);
  COutputFilter::Release();
}

inline namespace QzEngine {

CAudioRendererFilter::CAudioRendererFilter(CDirectShowGraph* graph, const char* name) : COutputFilter(graph, name)
{
  mClassId = CLSID_DSoundRender;
}

CVideoRendererFilter::CVideoRendererFilter(CDirectShowGraph* graph, const char* name) : COutputFilter(graph, name)
{
  mClassId = kVideoRenderer;
}

CFileWriterFilter::CFileWriterFilter(CDirectShowGraph* graph, const char* name) : CFileSinkFilter(graph, name)
{
  mClassId = CLSID_FileWriter;
}

bool CFileWriterFilter::Create()
{
  UFileUtils::DeleteFileA(GetFilePath());
  return CFileSinkFilter::Create();
}

} // namespace QzEngine
