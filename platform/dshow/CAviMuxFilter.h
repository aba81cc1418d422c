// The AVI multiplexer: interleaves any number of streams into an AVI file with libavformat's
// AVI writer (an index, OpenDML beyond 1 GiB) and sends the file's bytes, each sample at its
// position, to the File Writer. A frame that repeats the one before arrives as a zero-length
// sample and is written as a zero-length chunk.
#pragma once

#include "CMuxingFilter.h"
#include "dshow_writers.h"
#include "streams.h"

#include <memory>
#include <vector>

struct AVFormatContext;
struct AVIOContext;
struct AVStream;
class CAviMuxFilter;

class CAviMuxInput : public CBaseInputPin {
public:
  CAviMuxInput(CAviMuxFilter* filter, HRESULT* result, LPCWSTR name);

  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT CompleteConnect(IPin* receivePin) override;
  STDMETHODIMP Receive(IMediaSample* sample) override;
  STDMETHODIMP EndOfStream() override;

  AVStream* m_pStream = nullptr;
  int64_t m_NextDts = 0;
  bool m_bEnded = false;

private:
  CAviMuxFilter* m_pMux;
};

class CAviMuxOutput : public CBaseOutputPin {
public:
  CAviMuxOutput(CAviMuxFilter* filter, HRESULT* result);

  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;
};

class CAviMuxFilter : public CMuxingFilter, public IConfigInterleaving {
public:
  explicit CAviMuxFilter(LPUNKNOWN outer);
  virtual ~CAviMuxFilter();
  static HRESULT Create(LPUNKNOWN outer, REFIID iid, LPVOID* object);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  int GetPinCount() override;
  CBasePin* GetPin(int index) override;

  STDMETHODIMP put_Mode(InterleavingMode mode) override;
  STDMETHODIMP get_Mode(InterleavingMode* mode) override;
  STDMETHODIMP put_Interleaving(const REFERENCE_TIME* leaving, const REFERENCE_TIME* preroll) override;
  STDMETHODIMP get_Interleaving(REFERENCE_TIME* leaving, REFERENCE_TIME* preroll) override;

  // From the inputs, on their streaming threads.
  void InputConnected();
  HRESULT Write(CAviMuxInput* input, IMediaSample* sample);
  HRESULT EndOfStream(CAviMuxInput* input);

  static constexpr int kMaxInputs = 16;

private:
  friend class CAviMuxInput;
  friend class CAviMuxOutput;
  HRESULT OpenWriter() override;
  HRESULT WriteHeader();
  HRESULT FinishWriter() override;
  void CloseWriter() override;
  static int WriteBytes(void* opaque, uint8_t* buffer, int size);
  static int64_t SeekBytes(void* opaque, int64_t offset, int whence);

  std::vector<std::unique_ptr<CAviMuxInput>> m_Inputs;
  std::unique_ptr<CAviMuxOutput> m_pOutput;
  InterleavingMode m_Mode = INTERLEAVE_FULL;
  REFERENCE_TIME m_Leaving = 10000000;
  REFERENCE_TIME m_Preroll = 0;

  AVFormatContext* m_pFormat = nullptr;
  bool m_bHeaderWritten = false;
  bool m_bFailed = false;
  LONGLONG m_BytePosition = 0;
  LONGLONG m_ByteSize = 0;
};
