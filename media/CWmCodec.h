// The Windows Media encoding of a conversion: the profile's format version and name.
#pragma once

#include "CPersistObject.h"
#include "CString.h"

class CWmCodec : public CPersistObject {
  // Declares the factory, the initialiser and the metaclass that QZ_MEDIA_CLASS defines in
  // QzMediaRegistration.cpp.
  QZ_PERSIST_CLASS(CWmCodec)

public:
  static const long kType = 'wmcd';
  // Equal to kType without a clash: this one is passed to Notify as a change code, the other is
  // compared as an object type.
  static const long kVersionChanged = 'wmcd';
  static const long kProfileChanged = 'wmce';

  CWmCodec() = default;
  CWmCodec(const CWmCodec& other) = default;
  CWmCodec& operator=(const CWmCodec& other) = default;
  ~CWmCodec() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CPersistObject::IsInstanceOf(type); }
  // The caller receives a new object of its own.
  CPersistObject* Clone() const override { return new CWmCodec(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  // Accepts every version; an override can narrow the range before SetVersion compares and stores.
  virtual unsigned short ValidateVersion(unsigned short version) { return version; }
  virtual void SideEffectVersionChanged() {}
  virtual CString ValidateProfile(const char* profile) { return CString(profile); }
  virtual void SideEffectProfileChanged() {}

  bool SetVersion(unsigned short version);
  unsigned short GetVersion() const { return mVersion; }
  bool SetProfile(const char* profile);
  const CString& GetProfile() const { return mProfile; }

private:
  unsigned short mVersion = 8;
  CString mProfile;
};
