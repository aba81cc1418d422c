/*
 * Ends a chain with a renderer or a file sink, each behind a single input pin. A sink needs its
 * path before Create, which passes it to the filter; Release drops the sink interface, then the
 * pin, then the filter.
 */
#include "COutputFilter.h"

#include "UComInterfaces.h"
#include "UFileUtils.h"
#include "UWideString.h"
#include "dshow_readers.h"
#include "dshow_video.h"
#include "dshow_writers.h"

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
  // A refused name answers false but keeps the interface, which Release gives back.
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
  mClassId = CLSID_VideoRenderer;
}

CFileWriterFilter::CFileWriterFilter(CDirectShowGraph* graph, const char* name) : CFileSinkFilter(graph, name)
{
  // Runs after the base constructor and so replaces the MP3 sink's class id.
  mClassId = CLSID_FileWriter;
}

bool CFileWriterFilter::Create()
{
  // Must come before the base Create, which gives the filter this same path.
  UFileUtils::DeleteFileA(GetFilePath());
  return CFileSinkFilter::Create();
}

} // namespace QzEngine
