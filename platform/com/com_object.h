// A small COM object of one interface, with its own reference count; it deletes itself at
// its last release. It answers the interface's identifier and those of its bases listed after it.
#pragma once

#include "com_unknown.h"

#include <atomic>

template <class Interface, const IID& kIid, const IID&... kBaseIids>
class TComObject : public Interface {
public:
  TComObject() = default;
  TComObject(const TComObject&) = delete;
  TComObject& operator=(const TComObject&) = delete;
  virtual ~TComObject() = default;

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override
  {
    if (!object)
      return E_POINTER;
    if (iid != IID_IUnknown && iid != kIid && ((iid != kBaseIids) && ...)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<Interface*>(this);
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++m_cRef; }
  STDMETHODIMP_(ULONG) Release() override
  {
    ULONG left = --m_cRef;
    if (left == 0)
      delete this;
    return left;
  }

private:
  std::atomic<ULONG> m_cRef{1};
};
