// A source stream whose samples go through one buffer, as large as the sample of its
// first media type: each sample carries one whole frame or block of sound.
#pragma once

#include "streams.h"

class CSingleBufferStream : public CSourceStream {
public:
  using CSourceStream::CSourceStream;

  // E_FAIL while the first type has no sample size, or the allocator gives less.
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;
};
