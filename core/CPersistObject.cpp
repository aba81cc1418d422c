/*
 * Gives each new object the next id and frames its record as type code, serial, id, version, then
 * the subclass's own fields. Loading must read them in that same order.
 */
#include "CPersistObject.h"

unsigned long CPersistObject::sSerial = 0;
unsigned long CPersistObject::sObjectId = 0;

CPersistObject::CPersistObject() : mSerial(sSerial), mObjectId(sObjectId++) {}

CPersistObject::CPersistObject(const CPersistObject&) : CPersistObject() {}

CPersistObject& CPersistObject::operator=(const CPersistObject&)
{
  return *this;
}

CPersistObject* CPersistObject::Clone() const
{
  return new CPersistObject;
}

void CPersistObject::Save(CPersistStorage& storage)
{
  storage.Save(mSerial);
  storage.Save(mObjectId);
  storage.Save(kVersion);
  SaveSelf(storage);
}

void CPersistObject::Load(CPersistStorage& storage)
{
  Clean();
  storage.Load(mSerial);
  storage.Load(mObjectId);
  storage.Load(mVersion);
  LoadSelf(storage);
  // Moves the counter past a loaded id so later objects cannot repeat it: loading 41 makes the
  // next one 42.
  if (mObjectId >= sObjectId)
    sObjectId = mObjectId + 1;
  // LoadSelf could still see the stored version; from here on the object counts as current.
  mVersion = kVersion;
}

void CPersistObject::SaveComplete(CPersistStorage& storage)
{
  storage.Save(GetObjectType());
  Save(storage);
}

CPersistObject* CPersistObject::LoadComplete(CPersistStorage& storage)
{
  long type = 0;
  storage.Load(type);
  CPersistObject* object = CMetaClassController::CreateOne(type);
  if (object)
    object->Load(storage);
  else
    storage.SetFailed();
  return object;
}
