/*
 * Keeps a list of class records, filled by static objects as libraries load, and answers name and
 * ancestry questions from the records and their base links.
 */
#include "CObject.h"

#include <cstring>
#include <vector>

namespace {

std::vector<const CRuntimeClass*>& Classes()
{
  // Built on first use, because records register from static constructors in other sources, whose
  // order is not fixed.
  static std::vector<const CRuntimeClass*> classes;
  return classes;
}

}  // namespace

const CRuntimeClass CObject::classCObject = {"CObject", int(sizeof(CObject)), nullptr, nullptr};

CObject* CRuntimeClass::CreateObject() const
{
  return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

// A class counts as derived from itself. Records are compared by address, not by name.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
    if (c == base)
      return TRUE;
  return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(LPCSTR className)
{
  for (const CRuntimeClass* c : Classes())
    if (className && std::strcmp(c->m_lpszClassName, className) == 0)
      return c;
  return nullptr;
}

AFX_CLASSINIT::AFX_CLASSINIT(const CRuntimeClass* runtimeClass)
{
  Classes().push_back(runtimeClass);
}

const CRuntimeClass* CObject::GetRuntimeClass() const
{
  return &classCObject;
}

BOOL CObject::IsKindOf(const CRuntimeClass* runtimeClass) const
{
  return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}
