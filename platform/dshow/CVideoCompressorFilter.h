// A video compressor: one FFmpeg encoder behind the compressor interfaces. It takes only the
// uncompressed formats its codec takes, encodes each frame once, and passes a repeated frame
// (a zero-length sample) on as it is.
#pragma once

#include "CCompressorTable.h"
#include "CFfmpegVideoEncoder.h"
#include "CRle8Encoder.h"
#include "CStreamTransformFilter.h"
#include "CVideoFrameConverter.h"
#include "dshow_writers.h"

class CVideoCompressorFilter : public CStreamTransformFilter, public IAMVideoCompression, public IAMVfwCompressDialogs {
public:
  CVideoCompressorFilter(LPUNKNOWN outer, const SVideoCompressorEntry& entry);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT CheckInputType(const CMediaType* input) override;
  HRESULT CheckTransform(const CMediaType* input, const CMediaType* output) override;
  HRESULT GetOutputType(int position, CMediaType* output) override;
  LONG GetOutputBufferSize() override;
  HRESULT Transform(IMediaSample* input) override;
  HRESULT StartStreaming() override;
  HRESULT StopStreaming() override;

  STDMETHODIMP put_KeyFrameRate(long rate) override;
  STDMETHODIMP get_KeyFrameRate(long* rate) override;
  STDMETHODIMP put_PFramesPerKeyFrame(long frames) override;
  STDMETHODIMP get_PFramesPerKeyFrame(long* frames) override;
  STDMETHODIMP put_Quality(double quality) override;
  STDMETHODIMP get_Quality(double* quality) override;
  STDMETHODIMP put_WindowSize(ULONGLONG windowSize) override;
  STDMETHODIMP get_WindowSize(ULONGLONG* windowSize) override;
  STDMETHODIMP GetInfo(LPWSTR version, int* versionLength, LPWSTR description, int* descriptionLength,
                       long* defaultKeyFrameRate, long* defaultPFramesPerKey, double* defaultQuality,
                       long* capabilities) override;
  STDMETHODIMP OverrideKeyFrame(long frame) override;
  STDMETHODIMP OverrideFrameSize(long frame, long size) override;

  // The codecs have no dialogs; their state is the quality and the key frame rate.
  STDMETHODIMP ShowDialog(int dialog, HWND parent) override;
  STDMETHODIMP GetState(LPVOID state, int* size) override;
  STDMETHODIMP SetState(LPVOID state, int size) override;
  STDMETHODIMP SendDriverMessage(int message, long param1, long param2) override;

private:
  // The frame of whichever encoder the codec has, and its coding into m_Packet.
  AVFrame* EncoderFrame();
  bool EncodeFrame(int64_t number, bool* key);

  static constexpr double kDefaultQuality = 0.75;
  static constexpr long kDefaultKeyFrameRate = 15;

  const SVideoCompressorEntry& m_Entry;
  double m_Quality = kDefaultQuality;
  long m_KeyFrameRate = kDefaultKeyFrameRate;
  CFfmpegVideoEncoder m_Encoder;
  CRle8Encoder m_Rle8;
  CVideoFrameConverter m_Converter;
  std::vector<BYTE> m_Packet;
};
