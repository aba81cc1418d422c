/*
 * Metaclasses enter a shared list on construction and leave it on destruction; CreateOne looks up
 * a type code there and calls its factory, giving null if either is absent.
 */
#include "CMetaClass.h"

// Constant initialization has the list ready before any metaclass constructor in another unit
// runs.
constinit CPointerList CMetaClassController::mClassList;

CMetaClass::CMetaClass()
{
  CMetaClassController::AddMetaClass(this);
}

CMetaClass::~CMetaClass()
{
  CMetaClassController::RemoveMetaClass(this);
}

CPersistObject* CMetaClass::CreateOne() const
{
  return mFactory ? mFactory() : nullptr;
}

void CMetaClassController::AddMetaClass(CMetaClass* metaClass)
{
  // The constructor calls this while the type is still 0, so each metaclass needs its type set
  // before the next is constructed.
  if (!GetMetaClass(metaClass->GetType()))
    mClassList.Add(metaClass);
}

void CMetaClassController::RemoveMetaClass(CMetaClass* metaClass)
{
  mClassList.Remove(metaClass);
}

CMetaClass* CMetaClassController::GetMetaClass(long type)
{
  for (int i = 0; i < mClassList.GetItemCount(); ++i) {
    auto* metaClass = static_cast<CMetaClass*>(mClassList.GetAt(i));
    if (metaClass->GetType() == type)
      return metaClass;
  }
  return nullptr;
}

CPersistObject* CMetaClassController::CreateOne(long type)
{
  CMetaClass* metaClass = GetMetaClass(type);
  return metaClass ? metaClass->CreateOne() : nullptr;
}
