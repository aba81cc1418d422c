// The container and compression kinds that settings records store and the engine
// turns into filters. Values are stored as 32-bit longs; the type is fixed at 32 bits
// so that any value read from a document is a valid value.
#pragma once

#include <cstdint>

enum ESplitterType : int32_t {
  kSplitterNone = 0,
  kSplitterAvi = 1,
  kSplitterMpeg1 = 2,
  // MPEG-2 when reading; the writers read the same value as MP3.
  kSplitterMpeg2 = 3,
  kSplitterMp3 = 3,
  kSplitterWindowsMedia = 4,
  kSplitterWav = 5,
  kSplitterQuickTime = 6,
  kSplitterRealVideo = 7,
  kSplitterDvCamcorder = 8,
  kSplitterAnalogVideo = 9,
  kSplitterMidi = 10,
  kSplitterMod = 11,
};

enum EAudioType : int32_t {
  kAudioNotSet = 0,
  kAudioNone = 1,
  kAudioPcm = 2,
  kAudioMp3 = 4,
  kAudioWindowsMedia = 6,
  kAudioTrueSpeech = 11,
  kAudioMsAdpcm = 12,
  kAudioWmaV2 = 15,
};

enum EVideoType : int32_t {
  kVideoNotSet = 0,
  kVideoNone = 1,
  kVideoDv = 5,
  kVideoIndeo3 = 6,
  kVideoIndeo4 = 7,
  kVideoIndeo5 = 8,
  kVideoMotionJpeg = 9,
  kVideoCinepak = 14,
  kVideoMsRle = 15,
  kVideoMsVideo1 = 16,
};
