// Pins: connection and media-type agreement, and the output and input pins that move
// samples through an allocator.
#pragma once

#include "CBaseFilter.h"
#include "CMediaType.h"

// One end of a connection. A derived pin must supply CheckMediaType and may override the other
// hooks; the connection sequence calls them in a fixed order and undoes a failure with
// BreakConnect. Connecting and disconnecting through IPin require a stopped filter.
class CBasePin : public CUnknown, public IPin, public IQualityControl {
public:
  CBasePin(const TCHAR* objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* result, LPCWSTR name,
           PIN_DIRECTION direction);
  virtual ~CBasePin();

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;
  // A pin lives as long as its filter: its references are the filter's.
  STDMETHODIMP_(ULONG) NonDelegatingAddRef() override;
  STDMETHODIMP_(ULONG) NonDelegatingRelease() override;

  STDMETHODIMP Connect(IPin* receivePin, const AM_MEDIA_TYPE* type) override;
  STDMETHODIMP ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override;
  STDMETHODIMP Disconnect() override;
  STDMETHODIMP ConnectedTo(IPin** pin) override;
  STDMETHODIMP ConnectionMediaType(AM_MEDIA_TYPE* type) override;
  STDMETHODIMP QueryPinInfo(PIN_INFO* info) override;
  STDMETHODIMP QueryDirection(PIN_DIRECTION* direction) override;
  STDMETHODIMP QueryId(LPWSTR* id) override;
  STDMETHODIMP QueryAccept(const AM_MEDIA_TYPE* type) override;
  STDMETHODIMP EnumMediaTypes(IEnumMediaTypes** types) override;
  STDMETHODIMP QueryInternalConnections(IPin** pins, ULONG* count) override;
  STDMETHODIMP EndOfStream() override;
  STDMETHODIMP NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;
  STDMETHODIMP Notify(IBaseFilter* self, Quality quality) override;
  STDMETHODIMP SetSink(IQualityControl* sink) override;

  // S_OK alone accepts a type; any other code, S_FALSE included, refuses it. QueryAccept also
  // calls it outside a connection attempt, so it should not change the pin.
  virtual HRESULT CheckMediaType(const CMediaType* type) = 0;
  virtual HRESULT SetMediaType(const CMediaType* type);
  virtual HRESULT CheckConnect(IPin* pin);
  // Can run after a failed CheckConnect or a refused type, so an override must cope with a
  // connection that was only partly made.
  virtual HRESULT BreakConnect();
  virtual HRESULT CompleteConnect(IPin* receivePin);
  // The types the pin proposes, from position 0; VFW_S_NO_MORE_ITEMS past the last.
  virtual HRESULT GetMediaType(int position, CMediaType* type);
  virtual LONG GetMediaTypeVersion() { return m_TypeVersion; }
  // Call this when the proposed types change; existing enumerators then answer
  // VFW_E_ENUM_OUT_OF_SYNC until they are reset.
  void IncrementTypeVersion() { ++m_TypeVersion; }
  // The filter calls Active when it leaves the stopped state, Run when it starts running and
  // Inactive when it stops, and only on connected pins. A failure of Active or Run aborts the
  // filter's own transition.
  virtual HRESULT Active() { return S_OK; }
  virtual HRESULT Inactive() { return S_OK; }
  virtual HRESULT Run(REFERENCE_TIME) { return S_OK; }

  BOOL IsConnected() const { return m_Connected != nullptr; }
  IPin* GetConnected() const { return m_Connected; }
  BOOL IsStopped() const { return m_pFilter->IsStopped(); }
  CMediaType& CurrentMediaType() { return m_mt; }
  const std::u16string& Name() const { return m_Name; }
  HRESULT DisconnectInternal();

protected:
  HRESULT AgreeMediaType(IPin* receivePin, const CMediaType* type);
  HRESULT TryMediaTypes(IPin* receivePin, const CMediaType* type, IEnumMediaTypes* types);
  HRESULT AttemptConnection(IPin* receivePin, const CMediaType* type);

  std::u16string m_Name;
  // Holds a reference from the moment the type is accepted until the connection is broken. Null
  // means unconnected.
  IPin* m_Connected = nullptr;
  PIN_DIRECTION m_dir;
  // Borrowed from the creator, who must keep it alive as long as the pin.
  CCritSec* m_pLock;
  // While TRUE, CheckStreaming refuses samples with VFW_E_RUNTIME_ERROR. Stopping the pin clears
  // it, and so does EndFlush on an input pin.
  std::atomic<BOOL> m_bRunTimeError{FALSE};
  // Compared with the pass number in AgreeMediaType, so it must be exactly TRUE or FALSE.
  BOOL m_bTryMyTypesFirst = FALSE;
  // A plain pointer without a reference of its own: the pin's count is the filter's, and a counted
  // one would keep the filter alive forever.
  CBaseFilter* m_pFilter;
  IQualityControl* m_pQSink = nullptr;
  std::atomic<LONG> m_TypeVersion{1};
  // The type set by the latest SetMediaType. It is not cleared on disconnection, so it is
  // meaningful only while connected.
  CMediaType m_mt;
  REFERENCE_TIME m_tStart = 0;
  REFERENCE_TIME m_tStop = 0;
  double m_dRate = 1.0;
};

// The sending end. It needs a downstream pin with IMemInputPin, and its allocator is committed
// only while the filter is paused or running.
class CBaseOutputPin : public CBasePin {
public:
  CBaseOutputPin(const TCHAR* objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* result, LPCWSTR name);

  HRESULT CompleteConnect(IPin* receivePin) override;
  HRESULT CheckConnect(IPin* pin) override;
  HRESULT BreakConnect() override;
  // Commits and decommits the allocator.
  HRESULT Active() override;
  HRESULT Inactive() override;

  // The downstream pin's allocator first, then one of our own; each is sized by
  // DecideBufferSize and handed to the downstream pin.
  virtual HRESULT DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator);
  // Called with the downstream allocator and, if that fails, again with our own; a failure rejects
  // the allocator at hand.
  virtual HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) = 0;
  virtual HRESULT InitAllocator(IMemAllocator** allocator);
  virtual HRESULT GetDeliveryBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* end, DWORD flags);
  virtual HRESULT Deliver(IMediaSample* sample);
  virtual HRESULT DeliverEndOfStream();
  virtual HRESULT DeliverBeginFlush();
  virtual HRESULT DeliverEndFlush();
  virtual HRESULT DeliverNewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate);

  // An output pin receives none of these.
  STDMETHODIMP EndOfStream() override { return E_UNEXPECTED; }
  STDMETHODIMP BeginFlush() override { return E_UNEXPECTED; }
  STDMETHODIMP EndFlush() override { return E_UNEXPECTED; }

protected:
  // Holds a reference from DecideAllocator until BreakConnect.
  IMemAllocator* m_pAllocator = nullptr;
  IMemInputPin* m_pInputPin = nullptr;
};

// The receiving end. It offers an allocator, but uses whichever one the output pin announces
// through NotifyAllocator.
class CBaseInputPin : public CBasePin, public IMemInputPin {
public:
  CBaseInputPin(const TCHAR* objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* result, LPCWSTR name);
  virtual ~CBaseInputPin();

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  STDMETHODIMP GetAllocator(IMemAllocator** allocator) override;
  STDMETHODIMP NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) override;
  STDMETHODIMP GetAllocatorRequirements(ALLOCATOR_PROPERTIES* properties) override;
  // The checks every sample passes; a derived pin calls it first.
  STDMETHODIMP Receive(IMediaSample* sample) override;
  STDMETHODIMP ReceiveMultiple(IMediaSample** samples, LONG count, LONG* processed) override;
  STDMETHODIMP ReceiveCanBlock() override;
  STDMETHODIMP BeginFlush() override;
  STDMETHODIMP EndFlush() override;

  HRESULT BreakConnect() override;
  HRESULT Inactive() override;
  // S_OK while samples may flow; S_FALSE while flushing; an error when stopped or unconnected.
  virtual HRESULT CheckStreaming();
  BOOL IsFlushing() const { return m_bFlushing; }
  BOOL IsReadOnly() const { return m_bReadOnly; }

protected:
  // Either created by GetAllocator or replaced by NotifyAllocator; both hold a reference, which
  // BreakConnect or the destructor releases.
  IMemAllocator* m_pAllocator = nullptr;
  BOOL m_bReadOnly = FALSE;
  // Atomic because the flush calls and CheckStreaming use it without taking the lock.
  std::atomic<BOOL> m_bFlushing{FALSE};
};

// Enumerates the types a pin proposes through GetMediaType.
class CEnumMediaTypes : public TComObject<IEnumMediaTypes, IID_IEnumMediaTypes> {
public:
  CEnumMediaTypes(CBasePin* pin, const CEnumMediaTypes* from);
  virtual ~CEnumMediaTypes();
  STDMETHODIMP Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched) override;
  STDMETHODIMP Skip(ULONG count) override;
  STDMETHODIMP Reset() override;
  STDMETHODIMP Clone(IEnumMediaTypes** clone) override;

private:
  // Holds a reference, which through the pin keeps the filter alive while the enumerator exists.
  CBasePin* m_pPin;
  int m_Position = 0;
  // The pin's type version when the enumeration began or was last reset; a clone inherits it from
  // its source.
  LONG m_Version;
};
