/*
 * Gives the two outputs a major type with no subtype fixed, and releases the three pins ahead of
 * the base filter they were built on.
 */
#include "CSplitterFilter.h"

CSplitterFilter::CSplitterFilter(CDirectShowGraph* graph, const char* name)
    : CDirectShowFilter(graph, name), mInput(this, "Input", true), mVideoOut(this, "Video Out", false),
      mAudioOut(this, "Audio Out", false)
{
  mVideoOut.SetMediaType(MEDIATYPE_Video, GUID_NULL);
  mAudioOut.SetMediaType(MEDIATYPE_Audio, GUID_NULL);
}

CSplitterFilter::~CSplitterFilter()
{
  CSplitterFilter::Release();
}

void CSplitterFilter::Release()
{
  mVideoOut.Release();
  mAudioOut.Release();
  mInput.Release();
  CDirectShowFilter::Release();
}
