// A decoding media object on libavcodec: one input stream of the compressions of its entry,
// one output stream of bottom-up RGB32 video or interleaved 16-bit PCM of the input's rate
// and channels. Each input buffer is decoded at once; its frames wait until they are taken.
#pragma once

#include "CDmoRegistry.h"
#include "CMediaDecoder.h"
#include "CUnknown.h"

#include <deque>
#include <mutex>
#include <vector>

class CDmoDecoder : public CUnknown, public IMediaObject {
public:
  CDmoDecoder(const SDmoEntry& entry, LPUNKNOWN outer);
  ~CDmoDecoder() override;
  static HRESULT Create(const SDmoEntry& entry, LPUNKNOWN outer, REFIID iid, LPVOID* object);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  STDMETHODIMP GetStreamCount(DWORD* inputStreams, DWORD* outputStreams) override;
  STDMETHODIMP GetInputStreamInfo(DWORD stream, DWORD* flags) override;
  STDMETHODIMP GetOutputStreamInfo(DWORD stream, DWORD* flags) override;
  STDMETHODIMP GetInputType(DWORD stream, DWORD index, DMO_MEDIA_TYPE* type) override;
  STDMETHODIMP GetOutputType(DWORD stream, DWORD index, DMO_MEDIA_TYPE* type) override;
  STDMETHODIMP SetInputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) override;
  STDMETHODIMP SetOutputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) override;
  STDMETHODIMP GetInputCurrentType(DWORD stream, DMO_MEDIA_TYPE* type) override;
  STDMETHODIMP GetOutputCurrentType(DWORD stream, DMO_MEDIA_TYPE* type) override;
  STDMETHODIMP GetInputSizeInfo(DWORD stream, DWORD* size, DWORD* lookahead, DWORD* alignment) override;
  STDMETHODIMP GetOutputSizeInfo(DWORD stream, DWORD* size, DWORD* alignment) override;
  STDMETHODIMP GetInputMaxLatency(DWORD stream, REFERENCE_TIME* latency) override;
  STDMETHODIMP SetInputMaxLatency(DWORD stream, REFERENCE_TIME latency) override;
  STDMETHODIMP Flush() override;
  STDMETHODIMP Discontinuity(DWORD stream) override;
  STDMETHODIMP AllocateStreamingResources() override;
  STDMETHODIMP FreeStreamingResources() override;
  STDMETHODIMP GetInputStatus(DWORD stream, DWORD* flags) override;
  STDMETHODIMP ProcessInput(DWORD stream, IMediaBuffer* buffer, DWORD flags, REFERENCE_TIME timestamp,
                            REFERENCE_TIME timelength) override;
  STDMETHODIMP ProcessOutput(DWORD flags, DWORD count, DMO_OUTPUT_DATA_BUFFER* buffers, DWORD* status) override;
  STDMETHODIMP Lock(LONG lock) override;

private:
  // One decoded frame in the output format; what a buffer could not hold stays here.
  struct SOutput {
    std::vector<BYTE> data;
    size_t offset = 0;
    REFERENCE_TIME start = 0;
    REFERENCE_TIME length = 0;
  };

  // The compression of an input type this object takes, with a well-formed format block.
  const SDmoCompression* CheckInput(const AM_MEDIA_TYPE* type) const;
  HRESULT OpenDecoder(const AM_MEDIA_TYPE* type, const SDmoCompression& compression, CMediaDecoder& decoder) const;
  // Takes every frame the decoder has ready.
  HRESULT TakeFrames();

  const SDmoEntry& m_Entry;
  std::mutex m_Lock;
  CMediaType m_InputType;
  CMediaType m_OutputType;
  bool m_bOutputSet = false;
  CMediaDecoder m_Decoder;
  REFERENCE_TIME m_NextTime = 0;
  std::deque<SOutput> m_Outputs;
};
