// Base of every stored record: a broadcaster with an identity header (serial, object id,
// version) and a four-character type code, saved and loaded through a CPersistStorage.
#pragma once

#include "CBroadcaster.h"
#include "CMetaClass.h"
#include "CPersistStorage.h"

enum dropType { dropNone = 0 };

class CPersistObject : public CBroadcaster {
public:
  CPersistObject();
  // A copy is a new object: it takes a fresh identity and nothing of its source.
  CPersistObject(const CPersistObject& other);
  // Copies nothing; subclasses call it and then copy their own fields.
  CPersistObject& operator=(const CPersistObject& other);
  ~CPersistObject() override = default;

  virtual long GetObjectType() const { return 0; }
  virtual bool IsInstanceOf(long) const { return false; }
  virtual bool IsList() const { return false; }
  virtual dropType Accept(CPersistObject*) { return dropNone; }
  virtual void Clean() {}
  virtual CPersistObject* Clone() const;
  virtual void Save(CPersistStorage& storage);
  virtual void Load(CPersistStorage& storage);
  virtual void SaveSelf(CPersistStorage&) {}
  virtual void LoadSelf(CPersistStorage&) {}

  unsigned long GetSerial() const { return mSerial; }
  unsigned long GetObjectId() const { return mObjectId; }
  unsigned long GetVersion() const { return mVersion; }
  static void SetSerial(unsigned long serial) { sSerial = serial; }

  // One list item standing alone: the type code, then the object.
  void SaveComplete(CPersistStorage& storage);
  static CPersistObject* LoadComplete(CPersistStorage& storage);

  static constexpr unsigned long kVersion = 1000;
  static unsigned long sSerial;
  static unsigned long sObjectId;

private:
  unsigned long mSerial;
  unsigned long mObjectId;
  unsigned long mVersion = kVersion;
};
