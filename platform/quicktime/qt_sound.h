// Sound descriptions and the sound converter that makes uncompressed samples of them.
#pragma once

#include "qt_movies.h"

enum : OSType {
  kSoundNotCompressed = 'NONE',
  siDecompressionParams = 'wave'
};
enum : short { notCompressed = 0, fixedCompression = -1, variableCompression = -2 };

struct SoundDescription {
  int32_t descSize;
  int32_t dataFormat;
  int32_t resvd1;
  int16_t resvd2;
  int16_t dataRefIndex;
  int16_t version;
  int16_t revlevel;
  int32_t vendor;
  int16_t numChannels;
  int16_t sampleSize;
  int16_t compressionID;
  int16_t packetSize;
  UnsignedFixed sampleRate;
};
typedef SoundDescription* SoundDescriptionPtr;
typedef SoundDescriptionPtr* SoundDescriptionHandle;

// A new handle with the extension's atom (size, type, data); the caller disposes of it.
OSErr GetSoundDescriptionExtension(SoundDescriptionHandle description, Handle* extension, OSType idType);

struct SoundComponentData {
  int32_t flags;
  OSType format;
  int16_t numChannels;
  int16_t sampleSize;
  UnsignedFixed sampleRate;
  int32_t sampleCount;
  uint8_t* buffer;
  int32_t reserved;
};

typedef struct SoundConverterRecord* SoundConverter;

// Uncompressed output ('NONE') is interleaved little-endian, 8-bit samples unsigned.
OSErr SoundConverterOpen(const SoundComponentData* inputFormat, const SoundComponentData* outputFormat,
                         SoundConverter* converter);
OSErr SoundConverterClose(SoundConverter converter);
// siDecompressionParams takes the atom of a 'wave' extension; siUnknownInfoType for others.
OSErr SoundConverterSetInfo(SoundConverter converter, OSType selector, void* info);
// For input of about the target size: its frames (packets for compressed sound), its bytes
// and at most how many bytes converting it makes.
OSErr SoundConverterGetBufferSizes(SoundConverter converter, unsigned long inputBytesTarget,
                                   unsigned long* inputFrames, unsigned long* inputBytes,
                                   unsigned long* outputBytes);
// Starts a run of buffers afresh, as after a jump in the input.
OSErr SoundConverterBeginConversion(SoundConverter converter);
// Never writes more than GetBufferSizes promised for the input; sound beyond that is kept
// for the next call.
OSErr SoundConverterConvertBuffer(SoundConverter converter, const void* input, unsigned long inputFrames,
                                  void* output, unsigned long* outputFrames, unsigned long* outputBytes);
