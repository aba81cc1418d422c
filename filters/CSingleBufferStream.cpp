/*
 * Asks the allocator for a single buffer sized by the stream's first media type.
 */
#include "CSingleBufferStream.h"

HRESULT CSingleBufferStream::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
  if (!allocator || !request)
    return E_POINTER;
  CMediaType first;
  if (FAILED(GetMediaType(0, &first)) || first.lSampleSize == 0)
    return E_FAIL;
  request->cBuffers = 1;
  request->cbBuffer = LONG(first.lSampleSize);
  ALLOCATOR_PROPERTIES actual{};
  // SetProperties can succeed yet grant less than asked, so the actual size is checked too.
  if (FAILED(allocator->SetProperties(request, &actual)) || actual.cbBuffer < request->cbBuffer)
    return E_FAIL;
  return S_OK;
}
