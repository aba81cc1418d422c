// A sound track marked at both ends, written as a slide show's sound, and found again in a
// decoded sound by cross-correlation.
#pragma once

#include "MediaKinds.h"

#include <string>
#include <vector>

constexpr int kMarkedRate = 22050;
constexpr double kMarkedSeconds = 3.0;
// Each end of the sound track is marked by a rising chirp this long, flush with that end, so
// that sound lost at an end weakens the match as well as moving it.
constexpr double kMarkSeconds = 0.1;

// How a slide show's sound is written: the Windows Media profile, or the AVI sound's compression.
struct SSoundTrackOutput {
  ESplitterType container;
  const char* profile; // Windows Media only
  EAudioType audio;
  unsigned short bits;
  unsigned long bitrate;
};

// Silence with a chirp from 300 Hz to 3300 Hz at each end, 16-bit mono; false on failure.
bool WriteMarkedSoundTrack(const std::string& path);
// One grey slide for the whole sound track, written into the output as the settings say.
bool WriteGreySlideShow(const SSoundTrackOutput& settings, const std::string& soundTrack, const std::string& picture,
                        const std::string& output);

// Where a stretch of the source turns up in the decoded sound.
struct SMatch {
  long lag = 0;            // samples the decoded sound is late by
  double correlation = 0; // normalised, 1 for the same shape
};

SMatch FindStretch(const std::vector<short>& source, const std::vector<short>& decoded, size_t from, size_t to,
                   long maxLag);
