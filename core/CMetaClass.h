// The run-time class registry that re-creates persistent objects from their type codes.
// Each concrete persistent class constructs its metaclass and at once runs its
// Initialize when its library loads; the first class registered for a code wins.
#pragma once

#include "CPointerList.h"

class CPersistObject;

class CMetaClass {
public:
  typedef CPersistObject* (*NewObjectFunc)();

  CMetaClass();
  CMetaClass(const CMetaClass&) = delete;
  CMetaClass& operator=(const CMetaClass&) = delete;
  virtual ~CMetaClass();

  void SetType(long type) { mType = type; }
  long GetType() const { return mType; }
  void SetNewObjectFunc(NewObjectFunc factory) { mFactory = factory; }
  CPersistObject* CreateOne() const;

private:
  long mType = 0;
  NewObjectFunc mFactory = nullptr;
};

class CMetaClassController {
public:
  static void Initialize() {}
  static void AddMetaClass(CMetaClass* metaClass);
  static void RemoveMetaClass(CMetaClass* metaClass);
  static CMetaClass* GetMetaClass(long type);
  static CPersistObject* CreateOne(long type);

  static CPointerList mClassList;
};

// The registration members of a concrete persistent class, declared in its class body.
#define QZ_PERSIST_CLASS(Class)       \
public:                               \
  static CMetaClass sMetaClass;       \
  static bool sInitialized;           \
  static CPersistObject* Create();    \
  static bool Initialize();

// Their definitions: a library's registration unit lists its classes in table order,
// which is the order they register in.
#define QZ_REGISTER_PERSIST_CLASS(Class) \
  CMetaClass Class::sMetaClass;          \
  bool Class::sInitialized = Class::Initialize();
