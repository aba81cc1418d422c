/*
 * Turns saved primitives into numbered settings and gets them back by replaying the same calls in
 * the same order. The typed Save and Load overloads go through SaveValue, SaveString, LoadValue
 * and LoadStringA, which take the current index from mCounter and advance it. Saving and loading
 * share that counter, so reading back through the same object needs ResetLoad(true) first. No type
 * is stored with a value, so loads must match the saves in kind as well as order.
 */
#include "CRegistryPersistStorage.h"

#include "CRegistry.h"

#include <charconv>
#include <cstdio>
#include <cstring>

CRegistryPersistStorage::CRegistryPersistStorage(const char* section, const char* iniPath)
  : mIni(nullptr), mSection(section)
{
  if (iniPath) {
    mIni = new CIniProfile;
    mIni->SetIniFile(iniPath);
  }
}

CRegistryPersistStorage::~CRegistryPersistStorage()
{
  // A counter above 0 means something was saved or loaded since the last rewind. The setting
  // borrows mIni, so the profile may be deleted only after this write.
  if (mCounter != 0)
    CRegistry(mSection, "Has Data", mIni).SetValue(1);
  delete mIni;
}

CRegistry CRegistryPersistStorage::ValueAt(long index) const
{
  char key[24];
  std::snprintf(key, sizeof key, "%ld", index);
  return CRegistry(mSection, key, mIni);
}

CString CRegistryPersistStorage::GetKey()
{
  CString key;
  key.Format("%ld", mCounter);
  return key;
}

void CRegistryPersistStorage::SaveValue(unsigned long value)
{
  ValueAt(mCounter++).SetValue(value);
}

void CRegistryPersistStorage::SaveString(const char* text)
{
  ValueAt(mCounter++).SetTextValue(text);
}

unsigned long CRegistryPersistStorage::LoadValue()
{
  return ValueAt(mCounter++).GetValue(0);
}

CString CRegistryPersistStorage::LoadStringA()
{
  return ValueAt(mCounter++).GetTextValue(nullptr);
}

bool CRegistryPersistStorage::HasData()
{
  // A missing mark reads as 0. The counter is not involved, so asking does not move the stream.
  return CRegistry(mSection, "Has Data", mIni).GetValue(0) != 0;
}

// "%f" without the locale: to_chars always writes a '.'.
CString CRegistryPersistStorage::FormatReal(double value)
{
  char text[400];
  // The largest double has 309 digits before the point; with sign, point and six decimals that
  // makes 317 characters, so the buffer fits every finite value. to_chars writes no terminator,
  // hence the byte held back for it.
  std::to_chars_result result = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 6);
  *result.ptr = 0;
  return CString(text);
}

// The text's leading number, read without the locale; 0 when there is none.
double CRegistryPersistStorage::LoadReal()
{
  CString text = LoadStringA();
  const char* first = text;
  // from_chars accepts neither leading blanks nor a '+', so both are skipped by hand.
  while (*first == ' ' || *first == '\t')
    ++first;
  if (*first == '+')
    ++first;
  double value = 0;
  if (std::from_chars(first, first + std::strlen(first), value).ec != std::errc())
    value = 0;
  return value;
}

void CRegistryPersistStorage::Save(const char* text)
{
  // Null is stored like an empty string: length 0, then empty text.
  if (!text)
    text = "";
  SaveValue(std::strlen(text));
  SaveString(text);
}

void CRegistryPersistStorage::Save(float value)
{
  SaveString(FormatReal(value));
}

void CRegistryPersistStorage::Save(double value)
{
  SaveString(FormatReal(value));
}

void CRegistryPersistStorage::Save(long value)
{
  SaveValue(static_cast<unsigned long>(value));
}

void CRegistryPersistStorage::Save(unsigned long value)
{
  SaveValue(value);
}

void CRegistryPersistStorage::Save(short value)
{
  // Widening through long keeps the sign: -5 goes out as 4294967291, whose low 16 bits
  // Load(short&) turns back into -5.
  SaveValue(static_cast<unsigned long>(long(value)));
}

void CRegistryPersistStorage::Save(unsigned short value)
{
  SaveValue(value);
}

void CRegistryPersistStorage::Save(bool value)
{
  SaveValue(value ? 1 : 0);
}

void CRegistryPersistStorage::Save(char value)
{
  SaveValue(static_cast<unsigned long>(long(static_cast<signed char>(value))));
}

void CRegistryPersistStorage::Save(unsigned char value)
{
  SaveValue(value);
}

void CRegistryPersistStorage::Save(const unsigned char*, unsigned long)
{
}

void CRegistryPersistStorage::ResetLoad(bool reset)
{
  if (reset)
    mCounter = 0;
}

void CRegistryPersistStorage::Load(long* value)
{
  Load(*value);
}

void CRegistryPersistStorage::Load(char* text, unsigned long capacity)
{
  // The stored length is read only to step past it; the text's own length decides the copy. Both
  // values are consumed even at capacity 0, which keeps later loads in step. With capacity 4,
  // "hello" arrives as "hel" and a zero.
  LoadValue();
  CString value = LoadStringA();
  if (capacity == 0)
    return;
  unsigned long length = std::min<unsigned long>(value.GetLength(), capacity - 1);
  std::memcpy(text, static_cast<const char*>(value), length);
  text[length] = 0;
}

void CRegistryPersistStorage::Load(float& value)
{
  value = float(LoadReal());
}

void CRegistryPersistStorage::Load(double& value)
{
  value = LoadReal();
}

// Stored numbers are 32 bits wide; a long comes back with its sign.
void CRegistryPersistStorage::Load(long& value)
{
  value = long(int32_t(LoadValue()));
}

void CRegistryPersistStorage::Load(unsigned long& value)
{
  value = uint32_t(LoadValue());
}

void CRegistryPersistStorage::Load(short& value)
{
  value = short(LoadValue());
}

void CRegistryPersistStorage::Load(unsigned short& value)
{
  value = static_cast<unsigned short>(LoadValue());
}

void CRegistryPersistStorage::Load(bool& value)
{
  value = LoadValue() != 0;
}

void CRegistryPersistStorage::Load(char& value)
{
  value = char(LoadValue());
}

void CRegistryPersistStorage::Load(unsigned char& value)
{
  value = static_cast<unsigned char>(LoadValue());
}

void CRegistryPersistStorage::Load(unsigned char* bytes, unsigned long count)
{
  CString value = LoadStringA();
  unsigned long length = std::min<unsigned long>(value.GetLength(), count);
  std::memcpy(bytes, static_cast<const char*>(value), length);
  bytes[length] = 0;
}

unsigned char* CRegistryPersistStorage::GetData(unsigned long&)
{
  return nullptr;
}

void CRegistryPersistStorage::SetData(const unsigned char*, unsigned long)
{
}

unsigned long CRegistryPersistStorage::GetRemaining() const
{
  // A missing value reads back as whatever default is asked for, text or number alike.
  unsigned long total = 0;
  for (long index = mCounter;; ++index) {
    CRegistry value = ValueAt(index);
    CString text = value.GetTextValue("\x01");
    // Two different defaults tell stored from missing: a stored "\x01" comes back both times,
    // while a missing value echoes each default.
    bool isText = text != "\x01" || value.GetTextValue("\x02") != "\x02";
    bool isNumber = value.GetValue(1) == value.GetValue(2);
    if (!isText && !isNumber)
      return total;
    // For a saved "hello" the length value counts 4 and the text 6, together 10.
    total += isText ? std::max<unsigned long>(text.GetLength() + 1, 4) : 4;
  }
}
