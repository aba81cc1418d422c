// A device of the system device enumerator: its display name, its properties and its filter.
#pragma once

#include "CSystemDeviceEnum.h"

class CDeviceMoniker : public CUnknown, public IMoniker, public IPropertyBag {
public:
  CDeviceMoniker(LPUNKNOWN outer, SDeviceEntry entry)
      : CUnknown(NAME("Device moniker"), outer), m_Entry(std::move(entry))
  {
  }
  static HRESULT Create(const SDeviceEntry& entry, IMoniker** moniker);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  STDMETHODIMP BindToObject(IBindCtx* context, IMoniker* left, REFIID iid, void** object) override;
  STDMETHODIMP BindToStorage(IBindCtx* context, IMoniker* left, REFIID iid, void** object) override;
  STDMETHODIMP GetDisplayName(IBindCtx* context, IMoniker* left, LPOLESTR* name) override;

  // "FriendlyName" as a string; the devices have no other properties, and none is written.
  STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog* log) override;
  STDMETHODIMP Write(LPCOLESTR name, VARIANT* value) override;

private:
  SDeviceEntry m_Entry;
};

// Enumerates a snapshot of a category's monikers.
class CEnumDeviceMonikers : public CUnknown, public IEnumMoniker {
public:
  CEnumDeviceMonikers(LPUNKNOWN outer, std::vector<SDeviceEntry> entries, size_t position)
      : CUnknown(NAME("Device moniker enumerator"), outer), m_Entries(std::move(entries)), m_Position(position)
  {
  }
  static HRESULT Create(std::vector<SDeviceEntry> entries, size_t position, IEnumMoniker** enumerator);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;
  STDMETHODIMP Next(ULONG count, IMoniker** monikers, ULONG* fetched) override;
  STDMETHODIMP Skip(ULONG count) override;
  STDMETHODIMP Reset() override;
  STDMETHODIMP Clone(IEnumMoniker** clone) override;

private:
  std::vector<SDeviceEntry> m_Entries;
  size_t m_Position;
};
