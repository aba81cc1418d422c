// A persistence stream that keeps each saved primitive as the next numbered value
// ("0", "1", ...) of one section, in the application's profile or in an INI file, and
// marks the section with "Has Data" = 1 once anything went through it.
//
// A string is two values, its length and then its text, and every string reader of the
// stream consumes both. Floating-point values are text with six decimals and a '.'
// whatever the locale.
#pragma once

#include "CIniProfile.h"
#include "CPersistStorage.h"
#include "CRegistry.h"
#include "CString.h"

class CRegistryPersistStorage : public CPersistStorage {
public:
  // With a null INI path the values go to the application's profile.
  CRegistryPersistStorage(const char* section, const char* iniPath);
  CRegistryPersistStorage(const CRegistryPersistStorage&) = delete;
  CRegistryPersistStorage& operator=(const CRegistryPersistStorage&) = delete;
  ~CRegistryPersistStorage() override;

  CString GetKey();
  void SaveValue(unsigned long value);
  void SaveString(const char* text);
  unsigned long LoadValue();
  CString LoadStringA();
  bool HasData();

  using CPersistStorage::Load;
  using CPersistStorage::Save;

  void Save(const char* text) override;
  void Save(float value) override;
  void Save(double value) override;
  void Save(long value) override;
  void Save(unsigned long value) override;
  void Save(short value) override;
  void Save(unsigned short value) override;
  void Save(bool value) override;
  void Save(char value) override;
  void Save(unsigned char value) override;
  void Save(const unsigned char* bytes, unsigned long count) override;

  void ResetLoad(bool reset) override;
  void Load(long* value) override;
  void Load(char* text, unsigned long capacity) override;
  void Load(float& value) override;
  void Load(double& value) override;
  void Load(long& value) override;
  void Load(unsigned long& value) override;
  void Load(short& value) override;
  void Load(unsigned short& value) override;
  void Load(bool& value) override;
  void Load(char& value) override;
  void Load(unsigned char& value) override;
  // One text value and its zero, at most count bytes of text: the buffer has room for count + 1.
  void Load(unsigned char* bytes, unsigned long count) override;

  unsigned char* GetData(unsigned long& count) override;
  void SetData(const unsigned char* bytes, unsigned long count) override;
  // A bound on what the values from the current one on can hold: each counts its text
  // and a zero, and at least the four bytes of a long, as the byte stream would.
  unsigned long GetRemaining() const override;

private:
  CRegistry ValueAt(long index) const;
  CString FormatReal(double value);
  double LoadReal();

  CIniProfile* mIni;
  CString mSection;
  long mCounter = 0;
};
