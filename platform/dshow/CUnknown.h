// The reference-counted, aggregatable object the other base classes build on.
#pragma once

#include "dshow.h"

#include <atomic>

struct INonDelegatingUnknown {
  STDMETHOD(NonDelegatingQueryInterface)(REFIID iid, void** object) PURE;
  STDMETHOD_(ULONG, NonDelegatingAddRef)() PURE;
  STDMETHOD_(ULONG, NonDelegatingRelease)() PURE;

protected:
  ~INonDelegatingUnknown() = default;
};

// Counts live objects. An object counts towards the module whose class factory is creating
// objects on this thread at its construction (see CObjectCountScope), otherwise towards the
// layer, so a module's DllCanUnloadNow sees exactly its own objects.
class CBaseObject {
public:
  explicit CBaseObject(const TCHAR* name);
  CBaseObject(const CBaseObject&) = delete;
  CBaseObject& operator=(const CBaseObject&) = delete;
  virtual ~CBaseObject();
  static LONG ObjectsActive();

private:
  std::atomic<LONG>* m_pCounter;
};

class CObjectCountScope {
public:
  explicit CObjectCountScope(std::atomic<LONG>* counter);
  ~CObjectCountScope();
  CObjectCountScope(const CObjectCountScope&) = delete;
  CObjectCountScope& operator=(const CObjectCountScope&) = delete;

private:
  std::atomic<LONG>* m_pPrevious;
};

class CUnknown : public INonDelegatingUnknown, public CBaseObject {
public:
  CUnknown(const TCHAR* name, LPUNKNOWN outer);
  CUnknown(const TCHAR* name, LPUNKNOWN outer, HRESULT* result);

  // The unknown that QueryInterface, AddRef and Release of every interface go to.
  LPUNKNOWN GetOwner() const { return m_pUnknown; }

  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;
  STDMETHODIMP_(ULONG) NonDelegatingAddRef() override;
  STDMETHODIMP_(ULONG) NonDelegatingRelease() override;

protected:
  std::atomic<LONG> m_cRef{0};

private:
  // The object's own IUnknown, which the owner reaches it through when not aggregated.
  class CInnerUnknown : public IUnknown {
  public:
    explicit CInnerUnknown(CUnknown* object) : m_pObject(object) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

  private:
    CUnknown* m_pObject;
  };

  CInnerUnknown m_Inner;
  LPUNKNOWN m_pUnknown;
};

// Hands out an interface with a reference.
HRESULT GetInterface(LPUNKNOWN unknown, void** object);

#define DECLARE_IUNKNOWN                                                          \
  STDMETHODIMP QueryInterface(REFIID iid, void** object)                          \
  {                                                                               \
    return GetOwner()->QueryInterface(iid, object);                               \
  }                                                                               \
  STDMETHODIMP_(ULONG) AddRef() { return GetOwner()->AddRef(); }                  \
  STDMETHODIMP_(ULONG) Release() { return GetOwner()->Release(); }

#define NAME(text) text
