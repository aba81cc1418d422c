/*
 * Keeps a chain of owned filters and runs each step over the places that are filled. AddFilters
 * works from the encoders towards the sink, while Release and the destructor go from the sink
 * back. A connection is undone from its input pin.
 */
#include "CChainOutputFilters.h"

#include "CAudioEncoderFilter.h"
#include "CMultiplexerFilter.h"
#include "COutputFilter.h"
#include "CVideoEncoderFilter.h"

namespace {

template <class TFilter>
void Replace(TFilter*& place, TFilter* filter)
{
  // Setting the same filter again must not delete it, or the place would keep a dangling pointer.
  if (place == filter)
    return;
  delete place;
  place = filter;
}

bool CreateIfPresent(CDirectShowFilter* filter)
{
  // An empty place counts as success, so the chain of && passes over it.
  return !filter || filter->Create();
}

void ReleaseIfPresent(CDirectShowFilter* filter)
{
  if (filter)
    filter->Release();
}

void DisconnectIfPresent(CFilterPin* pin)
{
  if (pin)
    pin->Disconnect();
}

} // namespace

CChainOutputFilters::~CChainOutputFilters()
{
  CChainOutputFilters::Release();
  delete mSink;
  delete mMultiplexer;
  delete mAudioEncoder;
  delete mVideoEncoder;
}

void CChainOutputFilters::SetVideoEncoder(CVideoEncoderFilter* filter)
{
  Replace(mVideoEncoder, filter);
}

void CChainOutputFilters::SetAudioEncoder(CAudioEncoderFilter* filter)
{
  Replace(mAudioEncoder, filter);
}

void CChainOutputFilters::SetMultiplexer(CMultiplexerFilter* filter)
{
  Replace(mMultiplexer, filter);
}

void CChainOutputFilters::SetSink(CFileSinkFilter* filter)
{
  Replace(mSink, filter);
}

bool CChainOutputFilters::AddFilters()
{
  // Filters made before a failure stay created until Release is called.
  return CreateIfPresent(mVideoEncoder) && CreateIfPresent(mAudioEncoder) && CreateIfPresent(mMultiplexer) &&
         CreateIfPresent(mSink);
}

void CChainOutputFilters::Release()
{
  ReleaseIfPresent(mSink);
  ReleaseIfPresent(mMultiplexer);
  ReleaseIfPresent(mAudioEncoder);
  ReleaseIfPresent(mVideoEncoder);
}

void CChainOutputFilters::Disconnect()
{
  if (mSink)
    mSink->GetInputPin()->Disconnect();
  if (mMultiplexer) {
    mMultiplexer->GetAudioInPin()->Disconnect();
    mMultiplexer->GetVideoInPin()->Disconnect();
  }
  // These go through the virtual getters, so a subclass that names other input pins has those
  // disconnected.
  DisconnectIfPresent(GetFirstInputPin());
  DisconnectIfPresent(GetSecondInputPin());
}

CFilterPin* CChainOutputFilters::GetFirstInputPin()
{
  return mVideoEncoder ? mVideoEncoder->GetInputPin() : nullptr;
}

CFilterPin* CChainOutputFilters::GetSecondInputPin()
{
  return mAudioEncoder ? mAudioEncoder->GetInputPin() : nullptr;
}

bool CFileOutputFilters::AddFilters()
{
  if (GetSink())
    GetSink()->SetFilePath(mFilePath);
  return CChainOutputFilters::AddFilters();
}
