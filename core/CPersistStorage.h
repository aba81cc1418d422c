// The in-memory byte stream every persistent object is saved to and loaded from.
// Integers are stored big-endian (a long in 4 bytes), floating-point values in the
// processor's little-endian order, strings and handles behind a 32-bit length; every
// byte passes through a fixed permutation on the way in and its inverse on the way out.
//
// A load that runs past the end of the data, or meets a length larger than the bytes
// left, yields zeros and marks the stream as failed; the mark stays until SetData.
#pragma once

#include "CHandle.h"

class CPersistStorage {
public:
  CPersistStorage() = default;
  CPersistStorage(const CPersistStorage& other) = default;
  CPersistStorage& operator=(const CPersistStorage& other) = default;
  virtual ~CPersistStorage() = default;

  virtual void Save(CHandle& handle);
  virtual void Save(const char* text);
  virtual void Save(float value);
  virtual void Save(double value);
  virtual void Save(long value);
  virtual void Save(unsigned long value);
  virtual void Save(short value);
  virtual void Save(unsigned short value);
  virtual void Save(bool value);
  virtual void Save(char value);
  virtual void Save(unsigned char value);
  virtual void Save(const unsigned char* bytes, unsigned long count);

  virtual void ResetLoad(bool force);
  virtual void Load(CHandle& handle);
  virtual void Load(long* value);
  // Reads a stored string of at most capacity bytes, its terminating zero included;
  // a longer one fails the stream and leaves "" in the buffer.
  virtual void Load(char* text, unsigned long capacity);
  virtual void Load(float& value);
  virtual void Load(double& value);
  virtual void Load(long& value);
  virtual void Load(unsigned long& value);
  virtual void Load(short& value);
  virtual void Load(unsigned short& value);
  virtual void Load(bool& value);
  virtual void Load(char& value);
  virtual void Load(unsigned char& value);
  virtual void Load(unsigned char* bytes, unsigned long count);

  virtual unsigned char* GetData(unsigned long& count);
  virtual void SetData(const unsigned char* bytes, unsigned long count);

  // The number of bytes a load can still consume; readers check lengths against it.
  virtual unsigned long GetRemaining() const;
  bool HasFailed() const { return mFailed; }
  void SetFailed() { mFailed = true; }

  static bool Initialize();

  static const unsigned char sSaveLookup[256];
  static unsigned char sLoadLookup[256];
  static bool sInitialized;

private:
  template <typename T>
  void SaveInteger(T value);
  template <typename T>
  T LoadInteger();

  CHandle mData;
  unsigned long mReadPosition = 0;
  bool mReadStarted = false;
  bool mFailed = false;
};
