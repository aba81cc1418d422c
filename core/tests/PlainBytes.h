// The plain (unpermuted) bytes of a stream, a writer of expected plain layouts, and a
// stream read back from what another one stored.
#pragma once

#include "CPersistObject.h"
#include "CPersistStorage.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

inline std::vector<unsigned char> StoredBytes(CPersistStorage& storage)
{
  unsigned long count = 0;
  unsigned char* bytes = storage.GetData(count);
  return std::vector<unsigned char>(bytes, bytes + count);
}

inline std::vector<unsigned char> StoredBytes(CPersistObject& object)
{
  CPersistStorage storage;
  object.Save(storage);
  return StoredBytes(storage);
}

// Undoes the permutation of stored bytes.
inline std::vector<unsigned char> Unpermuted(std::vector<unsigned char> bytes)
{
  for (unsigned char& byte : bytes)
    byte = CPersistStorage::sLoadLookup[byte];
  return bytes;
}

inline std::vector<unsigned char> PlainBytes(CPersistStorage& storage)
{
  return Unpermuted(StoredBytes(storage));
}

inline std::vector<unsigned char> PlainBytes(CPersistObject& object)
{
  return Unpermuted(StoredBytes(object));
}

// A stream that loads what the given one stored.
inline CPersistStorage Reloaded(CPersistStorage& storage)
{
  unsigned long count = 0;
  unsigned char* data = storage.GetData(count);
  CPersistStorage copy;
  copy.SetData(data, count);
  return copy;
}

// Permutes plain bytes into stored form, as a document file holds them.
inline std::vector<unsigned char> Permuted(const std::vector<unsigned char>& plain)
{
  std::vector<unsigned char> bytes = plain;
  for (unsigned char& byte : bytes)
    byte = CPersistStorage::sSaveLookup[byte];
  return bytes;
}

class CPlainWriter {
public:
  CPlainWriter& Long(uint32_t value) { return BigEndian(value, 4); }
  CPlainWriter& Short(uint16_t value) { return BigEndian(value, 2); }
  CPlainWriter& Byte(uint8_t value) { return BigEndian(value, 1); }
  CPlainWriter& Double(double value)
  {
    unsigned char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    mBytes.insert(mBytes.end(), raw, raw + sizeof value);
    return *this;
  }
  CPlainWriter& String(const std::string& text)
  {
    Long(static_cast<uint32_t>(text.size() + 1));
    mBytes.insert(mBytes.end(), text.begin(), text.end());
    return Byte(0);
  }
  // The object header: serial, object id, version.
  CPlainWriter& Header(const CPersistObject& object)
  {
    return Long(static_cast<uint32_t>(object.GetSerial())).Long(static_cast<uint32_t>(object.GetObjectId())).Long(1000);
  }

  const std::vector<unsigned char>& Bytes() const { return mBytes; }

private:
  CPlainWriter& BigEndian(uint64_t value, int size)
  {
    for (int i = size - 1; i >= 0; --i)
      mBytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    return *this;
  }

  std::vector<unsigned char> mBytes;
};

// Hands a stream the stored form of the given plain bytes, ready to load.
inline void SetPlainData(CPersistStorage& storage, const std::vector<unsigned char>& plain)
{
  std::vector<unsigned char> bytes = Permuted(plain);
  storage.SetData(bytes.data(), bytes.size());
}
