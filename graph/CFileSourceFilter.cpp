/*
 * Creates the filter that reads a media file, in one of two ways. CFileSourceFilter lets the graph
 * choose a source for the path, while CMediaFileSource makes a given class and has it load the
 * path itself. The classes derived from the latter differ only in the class identifier they set,
 * which must be in place before Create.
 */
#include "CFileSourceFilter.h"

#include "CDirectShowGraph.h"
#include "IQuickTimeColor.h"
#include "UComInterfaces.h"
#include "UWideString.h"
#include "dshow_readers.h"

namespace {

DEFINE_GUID(kWindowsMediaSource, 0x6B6D0800, 0x9ADA, 0x11D0, 0xA5, 0x20, 0x00, 0xA0, 0xD1, 0x01, 0x29, 0xC0);

} // namespace

CFileSourceFilter::CFileSourceFilter(CDirectShowGraph* graph, const char* name) : CInputFilter(graph, name) {}

bool CFileSourceFilter::Create()
{
  // Going on would replace the held filter with a second one.
  if (GetFilter())
    return false;
  IGraphBuilder* builder = GetGraph() ? GetGraph()->GetGraph() : nullptr;
  if (!builder)
    return false;
  IBaseFilter* source = nullptr;
  // This call both creates the source and adds it to the graph.
  if (FAILED(builder->AddSourceFilter(ToWideString(mFilePath).c_str(), ToWideString(GetName()).c_str(), &source)))
    return false;
  SetFilter(source);
  return source != nullptr;
}

CMediaFileSource::CMediaFileSource(CDirectShowGraph* graph, const char* name)
    : CFileSourceFilter(graph, name), mVideoOut(this, "Video Out", false), mAudioOut(this, "Audio Out", false)
{
  mVideoOut.SetMediaType(MEDIATYPE_Video, GUID_NULL);
  mAudioOut.SetMediaType(MEDIATYPE_Audio, GUID_NULL);
}

CMediaFileSource::~CMediaFileSource()
{
  CMediaFileSource::Release();
}

bool CMediaFileSource::Create()
{
  if (!CreateConfigured(IID_IFileSourceFilter, mFileSource))
    return false;
  if (SUCCEEDED(mFileSource->Load(ToWideString(GetFilePath()).c_str(), nullptr)))
    return true;
  // Drops the filter as well as the interface, so a refused file leaves nothing half made.
  Release();
  return false;
}

// The interface and the pins go before the filter they belong to, because releasing a pin first
// disconnects it.
void CMediaFileSource::Release()
{
  UComInterfaces::Release(mFileSource);
  mVideoOut.Release();
  mAudioOut.Release();
  CFileSourceFilter::Release();
}

CWmvFileSourceFilter::CWmvFileSourceFilter(CDirectShowGraph* graph, const char* name) : CMediaFileSource(graph, name)
{
  mClassId = kWindowsMediaSource;
}

CAsfReader::CAsfReader(CDirectShowGraph* graph, const char* name) : CWmvFileSourceFilter(graph, name)
{
  // Runs after the base constructor and so replaces the identifier set there.
  mClassId = CLSID_WMAsfReader;
}

CQuickTimeDecoder::CQuickTimeDecoder(CDirectShowGraph* graph, const char* name) : CMediaFileSource(graph, name)
{
  mClassId = CLSID_QuickTimeSource;
}
