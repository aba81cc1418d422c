/*
 * Keeps COM identity and lifetime, and counts live objects per module. The non-delegating methods
 * work on the object's own count, and the inner unknown leads to them. The owner is the outer
 * object when there is one, otherwise the inner unknown. The count starts at zero, so a creator
 * must take a reference before releasing.
 */
#include "CUnknown.h"

namespace {

std::atomic<LONG> sLayerObjects{0};
thread_local std::atomic<LONG>* sCreatingCounter = nullptr;

} // namespace

// The chosen counter is remembered, so the destructor lowers the same one even on another thread
// or after the scope has ended.
CBaseObject::CBaseObject(const TCHAR*) : m_pCounter(sCreatingCounter ? sCreatingCounter : &sLayerObjects)
{
  ++*m_pCounter;
}

CBaseObject::~CBaseObject()
{
  --*m_pCounter;
}

LONG CBaseObject::ObjectsActive()
{
  return sLayerObjects;
}

CObjectCountScope::CObjectCountScope(std::atomic<LONG>* counter) : m_pPrevious(sCreatingCounter)
{
  sCreatingCounter = counter;
}

// Putting the previous counter back lets scopes nest, provided they end in reverse order on the
// same thread.
CObjectCountScope::~CObjectCountScope()
{
  sCreatingCounter = m_pPrevious;
}

CUnknown::CUnknown(const TCHAR* name, LPUNKNOWN outer)
    : CBaseObject(name), m_Inner(this), m_pUnknown(outer ? outer : &m_Inner)
{
}

CUnknown::CUnknown(const TCHAR* name, LPUNKNOWN outer, HRESULT*) : CUnknown(name, outer) {}

STDMETHODIMP CUnknown::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (!object)
    return E_POINTER;
  if (iid == IID_IUnknown)
    return GetInterface(&m_Inner, object);
  *object = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CUnknown::NonDelegatingAddRef()
{
  return ULONG(++m_cRef);
}

STDMETHODIMP_(ULONG) CUnknown::NonDelegatingRelease()
{
  LONG left = --m_cRef;
  if (left == 0) {
    // A reference taken and dropped by the destructor must not delete the object again.
    m_cRef = 1;
    delete this;
  }
  return ULONG(left > 0 ? left : 0);
}

STDMETHODIMP CUnknown::CInnerUnknown::QueryInterface(REFIID iid, void** object)
{
  return m_pObject->NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP_(ULONG) CUnknown::CInnerUnknown::AddRef()
{
  return m_pObject->NonDelegatingAddRef();
}

STDMETHODIMP_(ULONG) CUnknown::CInnerUnknown::Release()
{
  return m_pObject->NonDelegatingRelease();
}

HRESULT GetInterface(LPUNKNOWN unknown, void** object)
{
  if (!object)
    return E_POINTER;
  *object = unknown;
  unknown->AddRef();
  return S_OK;
}
