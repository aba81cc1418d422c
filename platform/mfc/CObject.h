// The framework's root class and its run-time class records, which answer a class's name
// and base and create objects of classes declared dynamically creatable.
#pragma once

#include "windows.h"

#include <utility>

class CObject;

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  CObject* (*m_pfnCreateObject)();
  const CRuntimeClass* m_pBaseClass;

  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
  // The class record registered under this name, or null.
  static const CRuntimeClass* FromName(LPCSTR className);
};

// Registers a run-time class record by name when its library loads.
struct AFX_CLASSINIT {
  explicit AFX_CLASSINIT(const CRuntimeClass* runtimeClass);
};

class CObject {
public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* runtimeClass) const;

  static const CRuntimeClass classCObject;

protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(theClass) (&theClass::class##theClass)

#define DECLARE_DYNAMIC(theClass)                                 \
public:                                                           \
  static const CRuntimeClass class##theClass;                     \
  const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(theClass) \
  DECLARE_DYNAMIC(theClass)         \
  static CObject* CreateObject();

#define QZ_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, create)                                                  \
  const CRuntimeClass theClass::class##theClass = {#theClass, int(sizeof(theClass)), create,                   \
                                                   RUNTIME_CLASS(baseClass)};                                  \
  static const AFX_CLASSINIT _init_##theClass(RUNTIME_CLASS(theClass));                                        \
  const CRuntimeClass* theClass::GetRuntimeClass() const { return RUNTIME_CLASS(theClass); }

#define IMPLEMENT_DYNAMIC(theClass, baseClass) QZ_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, nullptr)

#define IMPLEMENT_DYNCREATE(theClass, baseClass)                    \
  CObject* theClass::CreateObject() { return new theClass; }        \
  QZ_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, theClass::CreateObject)
