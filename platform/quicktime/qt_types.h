// The basic types of the movie calls: results, four-character codes, fixed-point numbers,
// handles, rectangles and file specifications.
#pragma once

#include <cstdint>

typedef int16_t OSErr;
typedef int32_t OSStatus;
typedef uint32_t OSType;
typedef uint32_t FourCharCode;
typedef int32_t Fixed;
typedef uint32_t UnsignedFixed;
typedef unsigned char Boolean;
typedef int8_t SInt8;
typedef char* Ptr;
typedef Ptr* Handle;
typedef unsigned char Str255[256];
typedef unsigned char* StringPtr;
typedef int32_t TimeValue;
typedef int32_t TimeScale;

const Fixed fixed1 = 0x00010000;

enum : OSErr {
  noErr = 0,
  unimpErr = -4,
  ioErr = -36,
  bdNamErr = -37,
  eofErr = -39,
  fnfErr = -43,
  paramErr = -50,
  memFullErr = -108,
  nilHandleErr = -109,
  cDepthErr = -157,
  badFormat = -206,
  siUnknownInfoType = -231,
  couldNotResolveDataRef = -2000,
  invalidMedia = -2008,
  invalidTrack = -2009,
  invalidMovie = -2010,
  invalidTime = -2015,
  movieToolboxUninitialized = -2020,
  userDataItemNotFound = -2026,
  badTrackIndex = -2028,
  noMovieFound = -2048,
  codecErr = -8960
};

struct Rect {
  short top;
  short left;
  short bottom;
  short right;
};

// The layer's file specification names a file by its whole path, never cut to fit a
// length byte.
const int kFSSpecPathBytes = 4096;
struct FSSpec {
  short vRefNum;
  int32_t parID;
  char path[kFSSpecPathBytes];
};
