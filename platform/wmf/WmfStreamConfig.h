// One stream of a profile: its record, and the configuration object that hands it out.
#pragma once

#include "wmf_interfaces.h"

#include <atomic>
#include <string>

// What a profile keeps of a stream. Video fields are used by video streams, audio fields by
// audio streams; the codec is the sub type (a four-character code or a format tag).
struct SWmfStreamInfo {
  GUID type = GUID_NULL;
  GUID subtype = GUID_NULL;
  WORD number = 0;
  std::u16string name;
  std::u16string connection;
  DWORD bitrate = 0;
  DWORD bufferWindow = 3000;
  LONG width = 0;
  LONG height = 0;
  REFERENCE_TIME frameTime = 0;
  DWORD quality = 0;
  LONGLONG keyFrameSpacing = 0;
  WORD channels = 0;
  DWORD sampleRate = 0;
  WORD blockAlign = 0;
  WORD bitsPerSample = 16;

  bool IsVideo() const { return type == WMMEDIATYPE_Video; }
  bool IsAudio() const { return type == WMMEDIATYPE_Audio; }
  // Whether the record describes a stream a writer can encode: a stream number of 1 to 63,
  // names and bit rate inside the limits below, and valid media.
  bool IsValid() const;
  // A known kind and codec with sizes and rates inside the limits below.
  bool IsValidMedia() const;

  static constexpr size_t kMaxNameLength = 256;
  static constexpr LONG kMaxFrameSide = 4096;
  static constexpr DWORD kMaxSampleRate = 48000;
  static constexpr WORD kMaxChannels = 2;
  static constexpr WORD kMaxStreamNumber = 63;
  static constexpr DWORD kMaxBitrate = 100000000;
};

class CWmfStreamConfig : public IWMStreamConfig, public IWMVideoMediaProps {
public:
  explicit CWmfStreamConfig(const SWmfStreamInfo& info);
  virtual ~CWmfStreamConfig() = default;

  const SWmfStreamInfo& Info() const { return mInfo; }

  // Reads a stream through the public interfaces, so that a configuration made by any
  // implementation can be added to a profile or saved.
  static HRESULT ReadInfo(IWMStreamConfig* config, SWmfStreamInfo* info);

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

  STDMETHODIMP GetStreamType(GUID* type) override;
  STDMETHODIMP GetStreamNumber(WORD* number) override;
  STDMETHODIMP SetStreamNumber(WORD number) override;
  STDMETHODIMP GetStreamName(WCHAR* name, WORD* length) override;
  STDMETHODIMP SetStreamName(const WCHAR* name) override;
  STDMETHODIMP GetConnectionName(WCHAR* name, WORD* length) override;
  STDMETHODIMP SetConnectionName(const WCHAR* name) override;
  STDMETHODIMP GetBitrate(DWORD* bitrate) override;
  STDMETHODIMP SetBitrate(DWORD bitrate) override;
  STDMETHODIMP GetBufferWindow(DWORD* milliseconds) override;
  STDMETHODIMP SetBufferWindow(DWORD milliseconds) override;

  STDMETHODIMP GetType(GUID* type) override;
  STDMETHODIMP GetMediaType(WM_MEDIA_TYPE* type, DWORD* size) override;
  STDMETHODIMP SetMediaType(WM_MEDIA_TYPE* type) override;
  STDMETHODIMP GetMaxKeyFrameSpacing(LONGLONG* time) override;
  STDMETHODIMP SetMaxKeyFrameSpacing(LONGLONG time) override;
  STDMETHODIMP GetQuality(DWORD* quality) override;
  STDMETHODIMP SetQuality(DWORD quality) override;

private:
  std::atomic<ULONG> mReferences{1};
  SWmfStreamInfo mInfo;
};
