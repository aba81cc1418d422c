// Filters that stand for hardware and codecs the machine lacks: a source whose only pin offers
// chosen media types, and a capture filter whose input pins are named connectors, some of
// them with a mixer control that records how it was set.
#pragma once

#include "dshow_audio_mixer.h"
#include "streams.h"

#include <string>
#include <vector>

DEFINE_GUID(CLSID_TypeOfferingSource, 0x3A7C2E51, 0x16D4, 0x4B8A, 0x92, 0x0F, 0x5E, 0x11, 0xC4, 0x7D, 0x28, 0xB6);
DEFINE_GUID(CLSID_ConnectorFilter, 0x3A7C2E52, 0x16D4, 0x4B8A, 0x92, 0x0F, 0x5E, 0x11, 0xC4, 0x7D, 0x28, 0xB6);

class CTypeOfferingStream : public CSourceStream {
public:
  CTypeOfferingStream(HRESULT* result, CSource* filter, std::vector<CMediaType> types);

  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;

protected:
  HRESULT FillBuffer(IMediaSample* sample) override;

private:
  std::vector<CMediaType> m_Types;
};

class CTypeOfferingSource : public CSource {
public:
  // Made with one reference, which the caller releases.
  static IBaseFilter* Create(const std::vector<CMediaType>& types);
  IPin* Output() { return m_pStream; }

private:
  CTypeOfferingSource(HRESULT* result, const std::vector<CMediaType>& types);
  CTypeOfferingStream* m_pStream;
};

class CConnectorFilter;

class CConnectorPin : public CBaseInputPin, public IAMAudioInputMixer {
public:
  CConnectorPin(CConnectorFilter* filter, CCritSec* lock, HRESULT* result, const std::u16string& name, bool mixer);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;
  HRESULT CheckMediaType(const CMediaType* type) override;

  STDMETHODIMP put_Enable(BOOL enable) override;
  STDMETHODIMP get_Enable(BOOL* enable) override;
  STDMETHODIMP put_Mono(BOOL mono) override;
  STDMETHODIMP get_Mono(BOOL* mono) override;
  STDMETHODIMP put_MixLevel(double level) override;
  STDMETHODIMP get_MixLevel(double* level) override;

  bool m_HasMixer;
  BOOL m_Enabled = FALSE;
  BOOL m_Mono = FALSE;
  double m_MixLevel = 1.0;
};

class CConnectorFilter : public CBaseFilter {
public:
  struct SConnector {
    std::u16string name;
    bool mixer;
  };
  // Made with one reference, which the caller releases.
  static CConnectorFilter* Create(const std::vector<SConnector>& connectors);
  ~CConnectorFilter() override;

  int GetPinCount() override { return int(m_Pins.size()); }
  CBasePin* GetPin(int index) override;
  CConnectorPin* Connector(int index) { return m_Pins[size_t(index)]; }

private:
  explicit CConnectorFilter(const std::vector<SConnector>& connectors);
  CCritSec m_Lock;
  std::vector<CConnectorPin*> m_Pins;
};
