// A capture device as a source filter: one input of a libavdevice input format (a
// video4linux2 camera, an ALSA input) read live and decoded, on the output pin "Capture".
// The system device enumerator binds its capture monikers to it.
#pragma once

#include "CMediaFileStream.h"
#include "CSource.h"

#include <string>

class CCaptureSourceFilter;

class CCaptureSourcePin : public CSourceStream {
public:
  CCaptureSourcePin(CCaptureSourceFilter* filter, HRESULT* result);

  HRESULT Open(const AVInputFormat* format, const std::string& device, AVMediaType kind)
  {
    return m_Stream.OpenDevice(format, device, kind);
  }

  HRESULT GetMediaType(CMediaType* type) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;

protected:
  HRESULT FillBuffer(IMediaSample* sample) override;

private:
  LONG BufferSize() const;

  CMediaFileStream m_Stream;
  SDecodedChunk m_Pending;
};

class CCaptureSourceFilter : public CSource {
public:
  explicit CCaptureSourceFilter(LPUNKNOWN outer);

  // A filter reading the device of the input format ("video4linux2", "alsa", ...), opened at
  // once; VFW_E_NOT_FOUND when the device does not open.
  static HRESULT Create(const char* format, const std::string& device, AVMediaType kind, IBaseFilter** filter);
  // libavdevice's input format of that name, the library loaded and its devices registered
  // on first use; null when this build has no such format or the library does not load.
  static const AVInputFormat* FindInputFormat(const char* format);
};
