// A growable byte buffer: the storage of streams, double buffers and pointer lists.
#pragma once

class CHandle {
public:
  constexpr CHandle() {}
  CHandle(const CHandle& other);
  virtual ~CHandle();
  void operator=(const CHandle& other);

  void Clean();
  static unsigned long GetAllocationSize(unsigned long n);
  // Sets the size to n; reallocates only when the capacity is too small, copying the
  // old bytes when keep is set.
  void Allocate(unsigned long n, bool keep);
  void Append(const unsigned char* bytes, unsigned long n);
  void Insert(const unsigned char* bytes, unsigned long n, unsigned long position);

  unsigned long GetSize() const { return mSize; }
  unsigned long GetCapacity() const { return mCapacity; }
  void SetSize(unsigned long n) { mSize = n; }
  unsigned char* GetBuffer() const { return mBuffer; }
  unsigned char* GetPtr(unsigned long offset) const { return mBuffer + offset; }

private:
  unsigned char* mBuffer = nullptr;
  unsigned long mSize = 0;
  unsigned long mCapacity = 0;
};
