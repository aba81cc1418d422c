// The basic types of the movie calls: results, four-character codes, fixed-point numbers,
// handles, rectangles and file records (FSSpec).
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

const OSErr noErr = 0;
const OSErr unimpErr = -4;
const OSErr ioErr = -36;
const OSErr bdNamErr = -37;
const OSErr eofErr = -39;
const OSErr fnfErr = -43;
const OSErr paramErr = -50;
const OSErr memFullErr = -108;
const OSErr nilHandleErr = -109;
const OSErr cDepthErr = -157;
const OSErr badFormat = -206;
const OSErr siUnknownInfoType = -231;
const OSErr couldNotResolveDataRef = -2000;
const OSErr invalidMedia = -2008;
const OSErr invalidTrack = -2009;
const OSErr invalidMovie = -2010;
const OSErr invalidTime = -2015;
const OSErr movieToolboxUninitialized = -2020;
const OSErr userDataItemNotFound = -2026;
const OSErr badTrackIndex = -2028;
const OSErr noMovieFound = -2048;
const OSErr codecErr = -8960;

struct Rect {
  short top;
  short left;
  short bottom;
  short right;
};

// The layer's FSSpec names a file by its whole path, never cut to fit a
// length byte.
const int kFSSpecPathBytes = 4096;
struct FSSpec {
  short vRefNum;
  int32_t parID;
  char path[kFSSpecPathBytes];
};
