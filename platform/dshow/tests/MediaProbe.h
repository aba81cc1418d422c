// Reads written files back with the ffprobe and ffmpeg programs.
#pragma once

#include <map>
#include <string>
#include <vector>

// The "key=value" lines ffprobe prints for the file's streams and format, as
// "<codec_type>.<key>" and "format.<key>".
std::map<std::string, std::string> ProbeMedia(const std::string& path);
// The frame shown at a time, decoded to top-down RGB24 of the given size; empty on failure.
std::vector<unsigned char> DecodeFrame(const std::string& path, double seconds, int width, int height);
// Seconds of sound the file's audio stream decodes to.
double DecodedAudioSeconds(const std::string& path);
// The audio stream decoded to 16-bit mono at the rate, from its first decoded sample on.
std::vector<short> DecodedAudio(const std::string& path, int rate);
// The time stamp, in seconds, of the first frame the stream of that kind ("a", "v") decodes
// to; NaN without one.
double FirstFrameSeconds(const std::string& path, const char* kind);
// The sizes of the audio stream's packets, in file order.
std::vector<int> AudioPacketSizes(const std::string& path);
// Bits a second the audio packets hold for the time they play (or, without durations, for
// the time the sound decodes to); 0 without packets.
double AudioPacketBitrate(const std::string& path);
// The send time, in milliseconds, of each data packet of an ASF file, in file order; empty
// when the file cannot be read so.
std::vector<unsigned long> AsfSendTimes(const std::string& path);
// Mean absolute difference of two pictures of the same size.
double MeanDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);
