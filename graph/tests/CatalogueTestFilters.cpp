#include "CatalogueTestFilters.h"

#include "com_answer.h"

CTypeOfferingStream::CTypeOfferingStream(HRESULT* result, CSource* filter, std::vector<CMediaType> types)
    : CSourceStream(NAME("Type offering stream"), result, filter, u"Output"), m_Types(std::move(types))
{
}

HRESULT CTypeOfferingStream::GetMediaType(int position, CMediaType* type)
{
  if (position < 0)
    return E_INVALIDARG;
  // Past the end is a success code that stops the enumeration: with two types, positions 0 and 1
  // are answered and 2 ends the list.
  if (size_t(position) >= m_Types.size())
    return VFW_S_NO_MORE_ITEMS;
  *type = m_Types[size_t(position)];
  return S_OK;
}

HRESULT CTypeOfferingStream::CheckMediaType(const CMediaType*)
{
  return S_OK;
}

HRESULT CTypeOfferingStream::DecideBufferSize(IMemAllocator*, ALLOCATOR_PROPERTIES*)
{
  // The base output pin asks for this while completing a connection, so the failure undoes the
  // connection although the type was accepted.
  return E_FAIL;
}

HRESULT CTypeOfferingStream::FillBuffer(IMediaSample*)
{
  // S_FALSE tells the base class's streaming loop that the stream is over.
  return S_FALSE;
}

CTypeOfferingSource::CTypeOfferingSource(HRESULT* result, const std::vector<CMediaType>& types)
    : CSource(NAME("Type offering source"), nullptr, CLSID_TypeOfferingSource),
      m_pStream(new CTypeOfferingStream(result, this, types))
{
}

IBaseFilter* CTypeOfferingSource::Create(const std::vector<CMediaType>& types)
{
  HRESULT result = S_OK;
  auto* source = new CTypeOfferingSource(&result, types);
  IBaseFilter* filter = nullptr;
  // A new object starts with a count of zero, and this query adds the single reference the caller
  // receives.
  source->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&filter));
  return filter;
}

CConnectorPin::CConnectorPin(CConnectorFilter* filter, CCritSec* lock, HRESULT* result, const std::u16string& name,
                             bool mixer)
    : CBaseInputPin(NAME("Connector pin"), filter, lock, result, name.c_str()), m_HasMixer(mixer)
{
}

STDMETHODIMP CConnectorPin::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  // A pin without mixer falls through to the base class, which does not know the interface and
  // refuses it.
  if (iid == IID_IAMAudioInputMixer && m_HasMixer)
    return GetInterface(static_cast<IAMAudioInputMixer*>(this), object);
  return CBaseInputPin::NonDelegatingQueryInterface(iid, object);
}

HRESULT CConnectorPin::CheckMediaType(const CMediaType*)
{
  // The base class takes anything but S_OK as a refusal, so no connection succeeds.
  return S_FALSE;
}

STDMETHODIMP CConnectorPin::put_Enable(BOOL enable)
{
  // Enabling one pin leaves the others untouched, so a test sees exactly which pins were set.
  m_Enabled = enable;
  return S_OK;
}

STDMETHODIMP CConnectorPin::get_Enable(BOOL* enable)
{
  return QzAnswer(enable, m_Enabled);
}

STDMETHODIMP CConnectorPin::put_Mono(BOOL mono)
{
  m_Mono = mono;
  return S_OK;
}

STDMETHODIMP CConnectorPin::get_Mono(BOOL* mono)
{
  return QzAnswer(mono, m_Mono);
}

STDMETHODIMP CConnectorPin::put_MixLevel(double level)
{
  m_MixLevel = level;
  return S_OK;
}

STDMETHODIMP CConnectorPin::get_MixLevel(double* level)
{
  return QzAnswer(level, m_MixLevel);
}

CConnectorFilter::CConnectorFilter(const std::vector<SConnector>& connectors)
    : CBaseFilter(NAME("Connector filter"), nullptr, &m_Lock, CLSID_ConnectorFilter)
{
  HRESULT result = S_OK;
  for (const SConnector& connector : connectors)
    m_Pins.push_back(new CConnectorPin(this, &m_Lock, &result, connector.name, connector.mixer));
}

CConnectorFilter::~CConnectorFilter()
{
  // References to a pin are counted on its filter, so the pins are deleted directly here, together
  // with it.
  for (CConnectorPin* pin : m_Pins)
    delete pin;
}

CConnectorFilter* CConnectorFilter::Create(const std::vector<SConnector>& connectors)
{
  auto* filter = new CConnectorFilter(connectors);
  filter->NonDelegatingAddRef();
  return filter;
}

CBasePin* CConnectorFilter::GetPin(int index)
{
  return index < 0 || index >= GetPinCount() ? nullptr : m_Pins[size_t(index)];
}
