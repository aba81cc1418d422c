// A media file through the layer's readers: the decoded streams of the file, then the
// file source with each splitter connected behind it.
#include "CMediaFileStream.h"
#include "FuzzInput.h"
#include "dshow_readers.h"
#include "windows.h"

#include <vector>

namespace {

const GUID* const kSplitters[] = {&CLSID_AviSplitter, &CLSID_MPEG1Splitter, &CLSID_WAVEParser, &CLSID_QuickTimeParser};

// Takes the pointer by reference so that it ends up null. A null pointer is accepted, which lets
// callers drop pointers that a failed call never filled.
template <class T> void Drop(T*& object)
{
  if (object)
    object->Release();
  object = nullptr;
}

// The first few decoded samples of the file's stream of the kind.
void Decode(const std::string& path, AVMediaType kind)
{
  CMediaFileStream stream;
  if (FAILED(stream.Open(path, kind)))
    return;
  std::vector<BYTE> sample;
  REFERENCE_TIME start = 0, stop = 0;
  // The work is done in the condition, so the body is empty. At most eight samples are read, and
  // any result but S_OK ends the loop, even another success code such as S_FALSE.
  for (int i = 0; i < 8 && stream.Next(sample, &start, &stop) == S_OK; ++i) {
  }
  // One more read after going back to the start exercises decoding again from a position already
  // passed, possibly after the end of the stream.
  if (SUCCEEDED(stream.Seek(0)))
    stream.Next(sample, &start, &stop);
}

void ConnectSplitters(const std::u16string& path)
{
  IGraphBuilder* graph = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                              reinterpret_cast<void**>(&graph))))
    return;
  IBaseFilter* source = nullptr;
  IPin* output = nullptr;
  if (SUCCEEDED(graph->AddSourceFilter(path.c_str(), u"File", &source)) && SUCCEEDED(source->FindPin(u"Output", &output)))
    for (const GUID* splitter : kSplitters) {
      IBaseFilter* filter = nullptr;
      IPin* input = nullptr;
      if (SUCCEEDED(CoCreateInstance(*splitter, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                     reinterpret_cast<void**>(&filter))) &&
          SUCCEEDED(graph->AddFilter(filter, u"Splitter")) && SUCCEEDED(filter->FindPin(u"Input", &input)))
        graph->ConnectDirect(output, input, nullptr);
      // Removing the filter also breaks its connection, which frees the one output pin for the
      // next splitter. The filter may exist even when a later step of the condition failed, hence
      // the separate test.
      if (filter)
        graph->RemoveFilter(filter);
      Drop(input);
      Drop(filter);
    }
  Drop(output);
  Drop(source);
  Drop(graph);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  // COM has to be initialised before ConnectSplitters can create the graph and its filters.
  CoInitialize(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const std::string path = FuzzPath("media");
  if (!WriteFuzzFile(path, data, size))
    return 0;
  GUID subtype;
  CMediaFileStream::Probe(path, &subtype);
  Decode(path, AVMEDIA_TYPE_VIDEO);
  Decode(path, AVMEDIA_TYPE_AUDIO);
  ConnectSplitters(std::u16string(path.begin(), path.end()));
  return 0;
}
