/*
 * Implements a persistent object's name: SetName validates and announces a change, while saving
 * and loading append the name to the base class's data.
 */
#include "CNamedObject.h"

#include "UPersistUtils.h"

CPersistObject* CNamedObject::Create()
{
  return new CNamedObject;
}

bool CNamedObject::Initialize()
{
  sMetaClass.SetType(kType);
  sMetaClass.SetNewObjectFunc(Create);
  return true;
}

// The library's one persistent class registers when the library loads.
QZ_REGISTER_PERSIST_CLASS(CNamedObject)

bool CNamedObject::SetName(const char* text)
{
  CString name = ValidateName(text);
  if (name == mName)
    return false;
  mName = name;
  // Sent after the name is stored, so listeners that ask for it get the new one.
  Notify(kNameChanged, 0, 0);
  SideEffectNameChanged();
  return true;
}

void CNamedObject::SaveSelf(CPersistStorage& storage)
{
  CPersistObject::SaveSelf(storage);
  storage.Save(static_cast<const char*>(mName));
}

void CNamedObject::LoadSelf(CPersistStorage& storage)
{
  CPersistObject::LoadSelf(storage);
  UPersistUtils::Load(storage, mName);
}
