/*
 * Presents device entries as COM monikers and lists them through an enumerator.
 * CEnumDeviceMonikers holds its own copy of the entries, and Next makes a new CDeviceMoniker from
 * the entry at the current position, so a moniker does not depend on the enumerator that made it.
 * From a moniker the caller reads the name through BindToStorage and Read, or gets the filter
 * through BindToObject, which is where the entry's bind function runs.
 */
#include "CDeviceMoniker.h"

#include <cstring>
#include <new>

HRESULT CDeviceMoniker::Create(const SDeviceEntry& entry, IMoniker** moniker)
{
  return QzHandOutObject(new (std::nothrow) CDeviceMoniker(nullptr, entry), IID_IMoniker,
                         reinterpret_cast<void**>(moniker));
}

STDMETHODIMP CDeviceMoniker::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IMoniker)
    return GetInterface(static_cast<IMoniker*>(this), object);
  if (iid == IID_IPropertyBag)
    return GetInterface(static_cast<IPropertyBag*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CDeviceMoniker::BindToObject(IBindCtx*, IMoniker*, REFIID iid, void** object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  IBaseFilter* filter = nullptr;
  HRESULT result = m_Entry.bind(&filter);
  if (FAILED(result))
    return result;
  // The reference from bind is dropped whatever this returns: on success the caller's new
  // reference keeps the filter alive, on failure none is left behind.
  result = filter->QueryInterface(iid, object);
  filter->Release();
  return result;
}

STDMETHODIMP CDeviceMoniker::BindToStorage(IBindCtx*, IMoniker*, REFIID iid, void** object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  if (iid != IID_IPropertyBag)
    return E_NOINTERFACE;
  return NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CDeviceMoniker::GetDisplayName(IBindCtx*, IMoniker*, LPOLESTR* name)
{
  if (!name)
    return E_POINTER;
  // The size includes the terminating null: a name of 3 characters takes (3 + 1) * 2 = 8 bytes.
  // The caller frees the block with CoTaskMemFree.
  size_t bytes = (m_Entry.displayName.size() + 1) * sizeof(OLECHAR);
  *name = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
  if (!*name)
    return E_OUTOFMEMORY;
  memcpy(*name, m_Entry.displayName.c_str(), bytes);
  return S_OK;
}

STDMETHODIMP CDeviceMoniker::Read(LPCOLESTR name, VARIANT* value, IErrorLog*)
{
  if (!name || !value)
    return E_POINTER;
  if (std::u16string(name) != u"FriendlyName")
    return E_INVALIDARG;
  if (value->vt != VT_EMPTY && value->vt != VT_BSTR)
    return E_FAIL;
  // The string is made before the VARIANT is touched, so a failed allocation leaves the caller's
  // value as it was.
  BSTR text = SysAllocString(m_Entry.friendlyName.c_str());
  if (!text)
    return E_OUTOFMEMORY;
  value->vt = VT_BSTR;
  value->bstrVal = text;
  return S_OK;
}

STDMETHODIMP CDeviceMoniker::Write(LPCOLESTR, VARIANT*)
{
  return E_ACCESSDENIED;
}

HRESULT CEnumDeviceMonikers::Create(std::vector<SDeviceEntry> entries, size_t position, IEnumMoniker** enumerator)
{
  return QzHandOutObject(new (std::nothrow) CEnumDeviceMonikers(nullptr, std::move(entries), position),
                         IID_IEnumMoniker, reinterpret_cast<void**>(enumerator));
}

STDMETHODIMP CEnumDeviceMonikers::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IEnumMoniker)
    return GetInterface(static_cast<IEnumMoniker*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CEnumDeviceMonikers::Next(ULONG count, IMoniker** monikers, ULONG* fetched)
{
  // The count may go unreported only when one moniker is asked for, as the return code then says
  // whether it was stored.
  if (!monikers || (!fetched && count != 1))
    return E_POINTER;
  ULONG got = 0;
  // With 3 entries and the position at 2, a request for 2 stores one moniker, reports 1 and
  // returns S_FALSE.
  while (got < count && m_Position < m_Entries.size()) {
    HRESULT result = CDeviceMoniker::Create(m_Entries[m_Position], &monikers[got]);
    if (FAILED(result)) {
      while (got > 0)
        monikers[--got]->Release();
      return result;
    }
    ++m_Position;
    ++got;
  }
  if (fetched)
    *fetched = got;
  return got == count ? S_OK : S_FALSE;
}

STDMETHODIMP CEnumDeviceMonikers::Skip(ULONG count)
{
  // Landing exactly on the end still succeeds: with 3 entries and the position at 1, skipping 2
  // gives S_OK, skipping 3 stops at the end with S_FALSE.
  if (m_Position + count > m_Entries.size()) {
    m_Position = m_Entries.size();
    return S_FALSE;
  }
  m_Position += count;
  return S_OK;
}

STDMETHODIMP CEnumDeviceMonikers::Reset()
{
  m_Position = 0;
  return S_OK;
}

STDMETHODIMP CEnumDeviceMonikers::Clone(IEnumMoniker** clone)
{
  // Create takes the entries by value, so the clone starts at the same position and then moves on
  // its own.
  return Create(m_Entries, m_Position, clone);
}
