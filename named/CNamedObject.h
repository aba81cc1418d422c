// A persistent object that carries a name.
#pragma once

#include "CPersistObject.h"
#include "CString.h"

class CNamedObject : public CPersistObject {
  QZ_PERSIST_CLASS(CNamedObject)

public:
  static const long kType = 'name';
  static const long kNameChanged = 'namf';

  CNamedObject() = default;
  CNamedObject(const CNamedObject& other) = default;
  CNamedObject& operator=(const CNamedObject& other) = default;
  ~CNamedObject() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CPersistObject::IsInstanceOf(type); }
  CPersistObject* Clone() const override { return new CNamedObject(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  // The name is stored as loaded: no validation, no notification.
  void LoadSelf(CPersistStorage& storage) override;

  // The name to store for a requested text.
  virtual CString ValidateName(const char* text) { return CString(text); }
  virtual void SideEffectNameChanged() {}

  // False, announcing nothing, when the validated text is the current name.
  bool SetName(const char* text);
  const CString& GetName() const { return mName; }

private:
  CString mName = "Untitled";
};
