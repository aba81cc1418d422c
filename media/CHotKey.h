// One key combination: the modifier keys and the key's virtual-key code.
#pragma once

#include "CPersistObject.h"
#include "win_input.h"

// A persistent record of three modifier flags and one key code. A change enters through a setter,
// passes the matching virtual Validate hook and reaches URecordUtils::Change together with a
// change code and a side-effect hook, while the getters read the members directly. Subclasses
// override the hooks to adjust a value or to react to its change; the defaults accept the value as
// it is and do nothing afterwards.
class CHotKey : public CPersistObject {
  QZ_PERSIST_CLASS(CHotKey)

public:
  static const long kType = 'hotk';
  static const long kCtlChanged = 'hotl';
  static const long kAltChanged = 'hotm';
  static const long kShiftChanged = 'hotn';
  static const long kKeyCodeChanged = 'hoto';

  CHotKey() = default;
  CHotKey(const CHotKey& other) = default;
  CHotKey& operator=(const CHotKey& other) = default;
  ~CHotKey() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CPersistObject::IsInstanceOf(type); }
  CPersistObject* Clone() const override { return new CHotKey(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  // Fills the members straight from the stream, so the Validate and SideEffect hooks are not
  // called here.
  void LoadSelf(CPersistStorage& storage) override;

  virtual bool ValidateCtl(bool on) { return on; }
  virtual void SideEffectCtlChanged() {}
  virtual bool ValidateAlt(bool on) { return on; }
  virtual void SideEffectAltChanged() {}
  virtual bool ValidateShift(bool on) { return on; }
  virtual void SideEffectShiftChanged() {}
  virtual unsigned char ValidateKeyCode(unsigned char code) { return code; }
  virtual void SideEffectKeyCodeChanged() {}

  bool SetCtl(bool on);
  bool GetCtl() const { return mCtl; }
  bool SetAlt(bool on);
  bool GetAlt() const { return mAlt; }
  bool SetShift(bool on);
  bool GetShift() const { return mShift; }
  // A virtual-key code (VK_...).
  bool SetKeyCode(unsigned char code);
  unsigned char GetKeyCode() const { return mKeyCode; }

private:
  // A new hot key is Ctrl+Alt+Escape.
  bool mCtl = true;
  bool mAlt = true;
  bool mShift = false;
  unsigned char mKeyCode = VK_ESCAPE;
};
