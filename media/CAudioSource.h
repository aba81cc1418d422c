// An audio capture device and the input line to record from, by name.
#pragma once

#include "CPersistObject.h"
#include "CString.h"

// Both names are plain text. Neither is checked against the other or against the devices present,
// since the default validators return what they are given.
class CAudioSource : public CPersistObject {
  QZ_PERSIST_CLASS(CAudioSource)

public:
  static const long kType = 'asrc';
  // The two codes differ so that a listener can tell which name changed.
  static const long kDeviceChanged = 'asrd';
  static const long kConnectorChanged = 'asre';

  CAudioSource() = default;
  CAudioSource(const CAudioSource& other) = default;
  CAudioSource& operator=(const CAudioSource& other) = default;
  ~CAudioSource() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CPersistObject::IsInstanceOf(type); }
  // Returns a new heap object of this exact class; the caller has to release it.
  CPersistObject* Clone() const override { return new CAudioSource(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  // An override can alter the name here before it reaches the field; loading does not pass through
  // it.
  virtual CString ValidateDevice(const char* device) { return CString(device); }
  virtual void SideEffectDeviceChanged() {}
  virtual CString ValidateConnector(const char* connector) { return CString(connector); }
  virtual void SideEffectConnectorChanged() {}

  bool SetDevice(const char* device);
  const CString& GetDevice() const { return mDevice; }
  bool SetConnector(const char* connector);
  const CString& GetConnector() const { return mConnector; }

private:
  CString mDevice;
  CString mConnector;
};
