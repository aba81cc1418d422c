/*
 * Wraps multiplexers with a video input, an audio input and an output, each found by direction and
 * media type.
 */
#include "CMultiplexerFilter.h"

#include "UComInterfaces.h"

CMultiplexerFilter::CMultiplexerFilter(CDirectShowGraph* graph, const char* name)
    : CDirectShowFilter(graph, name), mVideoIn(this, "Video In", true), mAudioIn(this, "Audio In", true),
      mOutput(this, "Output", false)
{
  // The two inputs share a direction, so their major types tell them apart.
  mVideoIn.SetMediaType(MEDIATYPE_Video, GUID_NULL);
  mAudioIn.SetMediaType(MEDIATYPE_Audio, GUID_NULL);
}

CMultiplexerFilter::~CMultiplexerFilter()
{
  CMultiplexerFilter::Release();
}

void CMultiplexerFilter::Release()
{
  mOutput.Release();
  mVideoIn.Release();
  mAudioIn.Release();
  CDirectShowFilter::Release();
}

CAviMultiplexer::CAviMultiplexer(CDirectShowGraph* graph, const char* name) : CMultiplexerFilter(graph, name)
{
  mClassId = CLSID_AviDest;
  for (CFilterPin* input : {GetVideoInPin(), GetAudioInPin()}) {
    // Undoes the major types set by the base constructor, so that either input accepts a pin of
    // any type.
    input->SetMediaType(GUID_NULL, GUID_NULL);
    input->MakeDynamic();
  }
}

bool CAviMultiplexer::Create()
{
  if (!CMultiplexerFilter::Create())
    return false;
  // Queried only as a test: the answer is kept as a flag and the reference given back at once.
  IConfigInterleaving* interleaving = UComInterfaces::Query<IConfigInterleaving>(GetFilter(), IID_IConfigInterleaving);
  bool answers = interleaving != nullptr;
  UComInterfaces::Release(interleaving);
  return answers;
}

CWavMultiplexer::CWavMultiplexer(CDirectShowGraph* graph, const char* name) : CMultiplexerFilter(graph, name)
{
  mClassId = CLSID_WavMultiplexer;
  GetAudioInPin()->SetMediaType(GUID_NULL, GUID_NULL);
}
