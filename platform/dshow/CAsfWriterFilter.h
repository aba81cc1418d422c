// The Windows Media ASF writer: encodes the streams of a Windows Media profile with FFmpeg's
// Windows Media codecs into an ASF file. Its input pins are made from the profile's streams;
// a video sample may last several seconds and is encoded once, as one frame of that length.
#pragma once

#include "CFfmpegAudioEncoder.h"
#include "CFfmpegVideoEncoder.h"
#include "CSinkFileName.h"
#include "CVideoFrameConverter.h"
#include "CMuxingFilter.h"
#include "dshow_writers.h"
#include "wmsdk.h"

#include <memory>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVStream;
class CAsfWriterFilter;

// What the writer keeps of one stream of its profile.
struct SAsfStreamPlan {
  bool video = false;
  WORD number = 0;
  GUID codec = GUID_NULL;
  DWORD bitrate = 0;
  LONG width = 0;
  LONG height = 0;
  REFERENCE_TIME frameTime = 0;
  DWORD quality = 0;
  LONGLONG keyFrameSpacing = 0;
  DWORD sampleRate = 0;
  WORD channels = 0;
};

class CAsfWriterInput : public CBaseInputPin {
public:
  CAsfWriterInput(CAsfWriterFilter* filter, HRESULT* result, const std::u16string& name, const SAsfStreamPlan& plan);

  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  STDMETHODIMP Receive(IMediaSample* sample) override;
  STDMETHODIMP EndOfStream() override;

  SAsfStreamPlan m_Plan;
  AVStream* m_pStream = nullptr;
  CFfmpegVideoEncoder m_Video;
  CFfmpegAudioEncoder m_Audio;
  CVideoFrameConverter m_Converter;
  bool m_bEnded = false;
  int64_t m_LastFrame = -1;

private:
  CAsfWriterFilter* m_pWriter;
};

class CAsfWriterFilter : public CMuxingFilter, public IFileSinkFilter, public IConfigAsfWriter2, public IAMFilterMiscFlags {
public:
  explicit CAsfWriterFilter(LPUNKNOWN outer);
  virtual ~CAsfWriterFilter();
  static HRESULT Create(LPUNKNOWN outer, REFIID iid, LPVOID* object);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  int GetPinCount() override;
  CBasePin* GetPin(int index) override;

  STDMETHODIMP SetFileName(LPCOLESTR fileName, const AM_MEDIA_TYPE* type) override;
  STDMETHODIMP GetCurFile(LPOLESTR* fileName, AM_MEDIA_TYPE* type) override;

  // Profiles are given as objects only; the runtime's numbered and identified profiles of
  // old are not offered.
  STDMETHODIMP ConfigureFilterUsingProfileId(DWORD profileId) override;
  STDMETHODIMP GetCurrentProfileId(DWORD* profileId) override;
  STDMETHODIMP ConfigureFilterUsingProfileGuid(REFGUID profile) override;
  STDMETHODIMP GetCurrentProfileGuid(GUID* profile) override;
  STDMETHODIMP ConfigureFilterUsingProfile(IWMProfile* profile) override;
  STDMETHODIMP GetCurrentProfile(IWMProfile** profile) override;
  STDMETHODIMP SetIndexMode(BOOL index) override;
  STDMETHODIMP GetIndexMode(BOOL* index) override;
  STDMETHODIMP StreamNumFromPin(IPin* pin, WORD* streamNumber) override;
  STDMETHODIMP SetParam(DWORD param, DWORD value1, DWORD value2) override;
  STDMETHODIMP GetParam(DWORD param, DWORD* value1, DWORD* value2) override;
  STDMETHODIMP ResetMultiPassState() override;
  STDMETHODIMP_(ULONG) GetMiscFlags() override { return AM_FILTER_MISC_FLAGS_IS_RENDERER; }

  // From the inputs, on their streaming threads.
  HRESULT WriteVideo(CAsfWriterInput* input, IMediaSample* sample);
  HRESULT WriteAudio(CAsfWriterInput* input, IMediaSample* sample);
  HRESULT EndOfStream(CAsfWriterInput* input);

  // FFmpeg's Windows Media audio encoder takes no less than this.
  static constexpr DWORD kLowestAudioBitrate = 32000;

private:
  friend class CAsfWriterInput;
  HRESULT OpenWriter() override;
  HRESULT OpenStream(CAsfWriterInput* input);
  HRESULT FinishWriter() override;
  void CloseWriter() override;
  // Under the write lock: the input takes no more samples and its encoder gives what it
  // holds back; false when that fails.
  bool EndInput(CAsfWriterInput* input);
  // Writes the trailer and closes the file, whose preroll then covers the lead-in.
  bool EndFile();
  HRESULT WritePacket(CAsfWriterInput* input, AVPacket* packet);
  // An encoded audio packet, its times in samples of the stream's rate.
  bool WriteAudioPacket(CAsfWriterInput* input, const AVPacket* packet);
  HRESULT Fail(HRESULT result);

  std::vector<std::unique_ptr<CAsfWriterInput>> m_Inputs;
  IWMProfile* m_pProfile = nullptr;
  CSinkFileName m_FileName;
  BOOL m_bIndex = TRUE;
  AVFormatContext* m_pFormat = nullptr;
  bool m_bHeaderWritten = false;
  bool m_bFailed = false;
  // Milliseconds of primed sound before the picture's start: every time is written that much
  // later, since packets cannot be sent before 0, and the preroll is that much longer.
  int64_t m_LeadIn = 0;
};
