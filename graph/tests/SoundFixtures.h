// Sound track fixtures written by the tests: a tone as a WAV file, and converted by the
// ffmpeg program into other containers.
#pragma once

#include <string>

// A 440 Hz tone, 16-bit stereo at 44100 samples per second.
void WriteTone(const std::string& path, double seconds);
// The tone of the given length converted with the ffmpeg program's codec; false on failure.
bool WriteEncodedTone(const std::string& path, double seconds, const char* codec);
