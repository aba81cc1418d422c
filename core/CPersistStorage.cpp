/*
 * Encodes values into mData and decodes them again. The typed overloads all end in the byte-array
 * Save or Load, which alone translate bytes and move the read position. Initialize must run before
 * the first load, because the inverse table holds only zeros until then. Fields carry no tags, so
 * loads must repeat the order and types of the saves. Since a short read sets mFailed and carries
 * on, a caller can read several fields and test HasFailed once afterwards.
 */
#include "CPersistStorage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// Changing one value of this table makes every stored document unreadable.
const unsigned char CPersistStorage::sSaveLookup[256] = {
  0xE3, 0xCF, 0xA3, 0xA4, 0x24, 0xE9, 0xCC, 0xB2, 0xC5, 0xB7, 0x86, 0x57, 0x0A, 0xF8, 0x21, 0xF1,
  0x23, 0x1F, 0x8F, 0x39, 0x9F, 0x03, 0xD0, 0xD6, 0x0D, 0x95, 0xD9, 0xDF, 0x18, 0x04, 0x90, 0xB1,
  0xDB, 0x87, 0x16, 0x3A, 0x43, 0x67, 0x63, 0x34, 0x97, 0x00, 0x4D, 0xE1, 0x81, 0x85, 0x7C, 0x2A,
  0x12, 0xEF, 0x5F, 0xAD, 0x64, 0x2E, 0x7D, 0xBC, 0x0E, 0x71, 0xC6, 0xB3, 0x3E, 0x20, 0x4E, 0x6F,
  0xBF, 0x2D, 0xFC, 0xFE, 0xBD, 0x22, 0xAE, 0x7E, 0xE4, 0x26, 0x8B, 0x6D, 0x1D, 0xEE, 0xD8, 0x7A,
  0x38, 0xC3, 0x06, 0xCB, 0xD5, 0xC4, 0x84, 0xC8, 0xC7, 0x41, 0x66, 0x45, 0xB5, 0xF2, 0xBB, 0x73,
  0xC9, 0x27, 0x32, 0x53, 0x72, 0x88, 0x51, 0x5B, 0x6C, 0xE2, 0xA5, 0x60, 0xFD, 0xA7, 0x09, 0x75,
  0x91, 0x8D, 0x92, 0x37, 0x94, 0x80, 0x2C, 0xA8, 0xDD, 0xAB, 0x35, 0xF4, 0x56, 0xF7, 0x08, 0x30,
  0x1C, 0x74, 0x3B, 0x4C, 0xCE, 0xDC, 0xD7, 0x01, 0x9E, 0x2B, 0xCD, 0x83, 0xEC, 0x8C, 0x0F, 0xD4,
  0xFF, 0x52, 0xA2, 0x5E, 0x8A, 0x48, 0x25, 0x68, 0x6A, 0x93, 0x14, 0x70, 0x3C, 0xC0, 0x78, 0x55,
  0xF5, 0x59, 0x69, 0xE5, 0x05, 0x0C, 0xF0, 0x15, 0x76, 0xA0, 0x6B, 0xE6, 0x2F, 0x82, 0x02, 0x19,
  0x7F, 0x1A, 0xFA, 0x77, 0x96, 0xA6, 0xF6, 0xA1, 0x9C, 0x61, 0xBE, 0xBA, 0x07, 0x54, 0xC2, 0x98,
  0x6E, 0x33, 0x4A, 0x4B, 0xAC, 0xE7, 0x79, 0x5A, 0xEA, 0x99, 0xB6, 0x29, 0x10, 0x28, 0x8E, 0xE0,
  0x47, 0xE8, 0xF9, 0x44, 0x65, 0x40, 0x31, 0xFB, 0xD2, 0x1E, 0x11, 0x36, 0x58, 0xC1, 0xD3, 0x49,
  0xAF, 0x0B, 0x1B, 0xAA, 0xF3, 0xEB, 0x13, 0x17, 0x9D, 0x9A, 0x89, 0xB4, 0x3D, 0xDE, 0x7B, 0x9B,
  0x5D, 0x62, 0x42, 0x4F, 0x46, 0xED, 0xA9, 0xB0, 0x50, 0x3F, 0xB8, 0x5C, 0xDA, 0xD1, 0xB9, 0xCA,
};

unsigned char CPersistStorage::sLoadLookup[256];

bool CPersistStorage::Initialize()
{
  // A byte v is stored as sSaveLookup[v], so writing v at that index undoes the step. This needs
  // all 256 table values to be distinct.
  for (int i = 0; i < 256; ++i)
    sLoadLookup[sSaveLookup[i]] = static_cast<unsigned char>(i);
  return true;
}

template <typename T>
void CPersistStorage::SaveInteger(T value)
{
  unsigned char bytes[sizeof(T)];
  // Shifting, rather than copying memory, puts the highest byte first on any processor: 0x01020304
  // becomes 01 02 03 04.
  for (size_t i = 0; i < sizeof(T); ++i)
    bytes[i] = static_cast<unsigned char>(value >> (8 * (sizeof(T) - 1 - i)));
  Save(bytes, sizeof(T));
}

template <typename T>
T CPersistStorage::LoadInteger()
{
  unsigned char bytes[sizeof(T)];
  Load(bytes, sizeof(T));
  // Collects the bits unsigned, so shifting never touches a sign; the final cast restores it. For
  // a short, FF FE gives 0xFFFE, which is returned as -2.
  std::make_unsigned_t<T> value = 0;
  for (size_t i = 0; i < sizeof(T); ++i)
    value = static_cast<std::make_unsigned_t<T>>((value << 8) | bytes[i]);
  return static_cast<T>(value);
}

void CPersistStorage::Save(CHandle& handle)
{
  Save(static_cast<unsigned long>(handle.GetSize()));
  Save(handle.GetBuffer(), handle.GetSize());
}

void CPersistStorage::Save(const char* text)
{
  // Null is stored like an empty string, so the two cannot be told apart after loading.
  if (!text)
    text = "";
  // The length counts the terminating zero: "ab" is stored as 3 and three bytes.
  unsigned long length = std::strlen(text) + 1;
  Save(length);
  Save(reinterpret_cast<const unsigned char*>(text), length);
}

void CPersistStorage::Save(float value)
{
  Save(reinterpret_cast<const unsigned char*>(&value), sizeof value);
}

void CPersistStorage::Save(double value)
{
  Save(reinterpret_cast<const unsigned char*>(&value), sizeof value);
}

void CPersistStorage::Save(long value)
{
  // Fixes the stored width at 4 bytes even where long has 8; a value outside 32 bits loses its
  // upper part.
  SaveInteger(static_cast<int32_t>(value));
}

void CPersistStorage::Save(unsigned long value)
{
  SaveInteger(static_cast<uint32_t>(value));
}

void CPersistStorage::Save(short value)
{
  SaveInteger(value);
}

void CPersistStorage::Save(unsigned short value)
{
  SaveInteger(value);
}

void CPersistStorage::Save(bool value)
{
  Save(static_cast<unsigned char>(value ? 1 : 0));
}

void CPersistStorage::Save(char value)
{
  Save(static_cast<unsigned char>(value));
}

void CPersistStorage::Save(unsigned char value)
{
  Save(&value, 1);
}

void CPersistStorage::Save(const unsigned char* bytes, unsigned long count)
{
  // Encoding happens in the stream's copy, leaving the caller's bytes unchanged. Starting at the
  // old size keeps earlier data from being encoded twice.
  unsigned long start = mData.GetSize();
  mData.Append(bytes, count);
  for (unsigned long i = start; i < start + count; ++i)
    *mData.GetPtr(i) = sSaveLookup[*mData.GetPtr(i)];
}

void CPersistStorage::ResetLoad(bool force)
{
  // Without force only the first call has an effect, so each load can call this and continue where
  // the last one stopped. Forcing rewinds but does not clear mFailed.
  if (!mReadStarted || force) {
    mReadPosition = 0;
    mReadStarted = true;
  }
}

unsigned long CPersistStorage::GetRemaining() const
{
  unsigned long position = mReadStarted ? mReadPosition : 0;
  // The minimum keeps the unsigned subtraction from wrapping if the position ever lies beyond the
  // data.
  return mData.GetSize() - std::min(position, mData.GetSize());
}

void CPersistStorage::Load(CHandle& handle)
{
  unsigned long size = 0;
  Load(size);
  // Tested before allocating, so a damaged length cannot request a huge block: 1000 with 20 bytes
  // left fails and leaves the handle at size 0.
  if (size > GetRemaining()) {
    SetFailed();
    handle.Allocate(0, false);
    return;
  }
  handle.Allocate(size, true);
  Load(handle.GetBuffer(), size);
}

void CPersistStorage::Load(long* value)
{
  Load(*value);
}

void CPersistStorage::Load(char* text, unsigned long capacity)
{
  unsigned long length = 0;
  Load(length);
  // Both limits matter: capacity protects the caller's buffer, and the remaining count rejects a
  // length that the data cannot fill.
  if (length > capacity || length > GetRemaining()) {
    SetFailed();
    if (capacity > 0)
      text[0] = 0;
    return;
  }
  Load(reinterpret_cast<unsigned char*>(text), length);
  // Overwrites the last byte, so the text is terminated even if the stored bytes were not. A
  // stored length of 0 still yields "" when there is room for it.
  if (length > 0)
    text[length - 1] = 0;
  else if (capacity > 0)
    text[0] = 0;
}

void CPersistStorage::Load(float& value)
{
  Load(reinterpret_cast<unsigned char*>(&value), sizeof value);
}

void CPersistStorage::Load(double& value)
{
  Load(reinterpret_cast<unsigned char*>(&value), sizeof value);
}

void CPersistStorage::Load(long& value)
{
  // Reads 4 bytes as signed, so a negative value keeps its sign where long is wider.
  value = LoadInteger<int32_t>();
}

void CPersistStorage::Load(unsigned long& value)
{
  value = LoadInteger<uint32_t>();
}

void CPersistStorage::Load(short& value)
{
  value = LoadInteger<short>();
}

void CPersistStorage::Load(unsigned short& value)
{
  value = LoadInteger<unsigned short>();
}

void CPersistStorage::Load(bool& value)
{
  unsigned char byte = 0;
  Load(byte);
  value = byte != 0;
}

void CPersistStorage::Load(char& value)
{
  unsigned char byte = 0;
  Load(byte);
  value = static_cast<char>(byte);
}

void CPersistStorage::Load(unsigned char& value)
{
  Load(&value, 1);
}

void CPersistStorage::Load(unsigned char* bytes, unsigned long count)
{
  ResetLoad(false);
  unsigned long available = std::min(count, GetRemaining());
  for (unsigned long i = 0; i < available; ++i)
    bytes[i] = sLoadLookup[*mData.GetPtr(mReadPosition + i)];
  // Asking for 4 bytes with 3 left decodes three, zeroes the fourth and fails the stream, so the
  // caller's buffer is always fully set.
  if (available < count) {
    std::memset(bytes + available, 0, count - available);
    SetFailed();
  }
  mReadPosition += available;
}

unsigned char* CPersistStorage::GetData(unsigned long& count)
{
  // Hands out the bytes still encoded, which is the form SetData takes.
  count = mData.GetSize();
  return mData.GetBuffer();
}

void CPersistStorage::SetData(const unsigned char* bytes, unsigned long count)
{
  mData.Clean();
  // Appends directly instead of through Save, because the bytes are already encoded and a second
  // pass would garble them.
  mData.Append(bytes, count);
  mReadPosition = 0;
  mReadStarted = true;
  mFailed = false;
}
