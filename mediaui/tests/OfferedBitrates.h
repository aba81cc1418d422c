// The bit rates the audio pages offer for a compressor of this machine's catalogue at a
// wanted resolution. MP3 formats have no resolution of their own, so every wanted one lists
// them all; PCM formats have one, so each size lists its own.
#pragma once

#include "MediaKinds.h"

#include <string>
#include <vector>

struct SOfferedBitrates {
  EAudioType type;
  unsigned long rate;
  unsigned short channels;
  unsigned short bits;
  std::vector<std::string> bitrates;
};

inline const std::vector<std::string> kMp3At44100 = {"32.0 kb/sec",  "48.0 kb/sec",  "64.0 kb/sec",
                                                     "96.0 kb/sec",  "128.0 kb/sec", "160.0 kb/sec",
                                                     "192.0 kb/sec", "256.0 kb/sec", "320.0 kb/sec"};

inline const SOfferedBitrates kOfferedBitrates[] = {
    {kAudioMp3, 44100, 2, 16, kMp3At44100},
    {kAudioMp3, 44100, 2, 8, kMp3At44100},
    {kAudioMp3, 44100, 2, 0, kMp3At44100},
    {kAudioMp3, 22050, 1, 16, {"32.0 kb/sec", "48.0 kb/sec", "64.0 kb/sec", "96.0 kb/sec", "128.0 kb/sec", "160.0 kb/sec"}},
    {kAudioPcm, 44100, 2, 16, {"1411.2 kb/sec"}},
    {kAudioPcm, 44100, 2, 8, {"705.6 kb/sec"}},
    {kAudioPcm, 22050, 1, 8, {"176.4 kb/sec"}},
};
