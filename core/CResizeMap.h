// Index tables of nearest-neighbour resampling: entry i is the byte offset of the input
// sample that output sample i copies. Every scaler resamples through them.
#pragma once

#include <vector>

class CResizeMap {
public:
  CResizeMap() = default;
  virtual ~CResizeMap() = default;

  void SetInputLength(unsigned long length);
  void SetOutputLength(unsigned long length);
  // Byte distance between neighbouring input samples; negative for rows read upwards.
  void SetGap(long gap);
  unsigned long GetInputLength() const { return mInputLength; }
  unsigned long GetOutputLength() const { return mOutputLength; }
  long GetGap() const { return mGap; }

  // Builds the map unless it exists.
  void Initialize();
  void Reset() { mMap.clear(); }
  long Map(unsigned long i) const { return mMap[i]; }
  const long* GetMap() const { return mMap.data(); }

private:
  unsigned long mInputLength = 0;
  unsigned long mOutputLength = 0;
  long mGap = 0;
  std::vector<long> mMap;
};

class CMemoryMap : public CResizeMap {
public:
  void SetStart(unsigned char* start) { mStart = start; }
  unsigned char* GetStart() const { return mStart; }
  unsigned char* GetDataPtr(unsigned long i) const { return mStart + Map(i); }
  unsigned char GetData(unsigned long i) const { return *GetDataPtr(i); }

private:
  unsigned char* mStart = nullptr;
};
