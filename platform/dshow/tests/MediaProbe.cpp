/*
 * Runs the ffprobe and ffmpeg programs through a shell pipe and turns what they print into facts,
 * pixels, samples and numbers a test can compare. Their error text is discarded, so a failed
 * command shows up only as missing output, and each reader turns that into its own empty value,
 * such as an empty vector or NaN. AsfSendTimes works on the file's bytes directly, and
 * MeanDifference compares two pictures in memory.
 */
#include "MediaProbe.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Collects the command's whole standard output. The exit status is not passed on, so callers judge
// success by what came back. Appending by count keeps zero bytes, which raw pictures and sound
// contain.
std::string Run(const std::string& command)
{
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return out;
  char buffer[65536];
  size_t read = 0;
  while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    out.append(buffer, read);
  pclose(pipe);
  return out;
}

std::string Quoted(const std::string& text)
{
  return "'" + text + "'";
}

} // namespace

std::map<std::string, std::string> ProbeMedia(const std::string& path)
{
  std::map<std::string, std::string> facts;
  // Counting packets makes ffprobe read the file through, which is what fills nb_read_packets.
  std::string out = Run("ffprobe -v error -count_packets -show_entries "
                        "stream=codec_type,codec_name,width,height,nb_frames,nb_read_packets,duration,"
                        "sample_rate,channels,bits_per_sample,bit_rate,start_time:format=duration,format_name -of flat=s=. " +
                        Quoted(path) + " 2>/dev/null");
  std::istringstream lines(out);
  std::string line;
  std::map<std::string, std::string> byIndex;
  while (std::getline(lines, line)) {
    size_t equals = line.find('=');
    if (equals == std::string::npos)
      continue;
    std::string key = line.substr(0, equals);
    std::string value = line.substr(equals + 1);
    // The flat format puts text values in quotes and leaves numbers bare; only the quoted ones are
    // trimmed.
    if (value.size() >= 2 && value.front() == '"')
      value = value.substr(1, value.size() - 2);
    byIndex[key] = value;
  }
  // A second pass is needed because a stream's codec_type may be printed after its other keys.
  // With streams.stream.0.codec_type=video, the key streams.stream.0.width ends up as video.width.
  // When two streams share a kind, the one whose key sorts last as text stays.
  for (const auto& [key, value] : byIndex) {
    if (key.rfind("format.", 0) == 0) {
      facts[key] = value;
      continue;
    }
    // streams.stream.N.key: named after the stream's kind.
    size_t last = key.rfind('.');
    std::string prefix = key.substr(0, last);
    auto kind = byIndex.find(prefix + ".codec_type");
    if (kind != byIndex.end())
      facts[kind->second + "." + key.substr(last + 1)] = value;
  }
  return facts;
}

std::vector<unsigned char> DecodeFrame(const std::string& path, double seconds, int width, int height)
{
  // The frame shown at a time is the last one that starts at or before it; a repeated frame
  // has no packet of its own, so the decoded frames are filtered rather than sought.
  std::string out = Run("ffmpeg -v error -i " + Quoted(path) + " -vf \"select='lte(t\\," + std::to_string(seconds) +
                        ")'\" -fps_mode passthrough -f rawvideo -pix_fmt rgb24 -s " + std::to_string(width) + "x" +
                        std::to_string(height) + " - 2>/dev/null");
  // Three bytes a pixel: a 64 by 48 frame takes 9216. The output has to be a whole number of such
  // frames, and the last one is the frame shown at the time asked for.
  size_t frame = size_t(width) * height * 3;
  if (out.size() < frame || out.size() % frame)
    return {};
  return std::vector<unsigned char>(out.end() - std::ptrdiff_t(frame), out.end());
}

double DecodedAudioSeconds(const std::string& path)
{
  // The rate cancels out: 16000 mono samples at 8000 a second are 2 seconds.
  constexpr int kRate = 8000;
  return double(DecodedAudio(path, kRate).size()) / kRate;
}

std::vector<short> DecodedAudio(const std::string& path, int rate)
{
  std::string out = Run("ffmpeg -v error -i " + Quoted(path) + " -vn -f s16le -ac 1 -ar " + std::to_string(rate) +
                        " - 2>/dev/null");
  // The division drops an odd last byte. The s16le bytes are copied unchanged, which suits a
  // little-endian machine.
  std::vector<short> samples(out.size() / sizeof(short));
  memcpy(samples.data(), out.data(), samples.size() * sizeof(short));
  return samples;
}

double FirstFrameSeconds(const std::string& path, const char* kind)
{
  std::istringstream lines(Run(std::string("ffprobe -v error -select_streams ") + kind +
                               " -show_entries frame=best_effort_timestamp_time -of csv=p=0 " + Quoted(path) +
                               " 2>/dev/null"));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line != "N/A")
      return std::atof(line.c_str());
  return std::nan("");
}

std::vector<int> AudioPacketSizes(const std::string& path)
{
  std::istringstream lines(Run("ffprobe -v error -select_streams a -show_entries packet=size -of csv=p=0 " +
                               Quoted(path) + " 2>/dev/null"));
  std::vector<int> sizes;
  for (std::string line; std::getline(lines, line);)
    if (!line.empty())
      sizes.push_back(std::atoi(line.c_str()));
  return sizes;
}

double AudioPacketBitrate(const std::string& path)
{
  std::istringstream lines(Run("ffprobe -v error -select_streams a -show_entries packet=size,duration_time "
                               "-of default=nw=1 " +
                               Quoted(path) + " 2>/dev/null"));
  double bytes = 0;
  double seconds = 0;
  // The offsets 5 and 14 are the lengths of the two prefixes. A duration printed as N/A converts
  // to 0 and adds nothing.
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("size=", 0) == 0)
      bytes += std::atof(line.c_str() + 5);
    else if (line.rfind("duration_time=", 0) == 0)
      seconds += std::atof(line.c_str() + 14);
  }
  // Chunks of a constant-rate stream carry no durations: the decoded sound gives the time.
  if (seconds <= 0)
    seconds = DecodedAudioSeconds(path);
  return seconds > 0 ? bytes * 8 / seconds : 0;
}

std::vector<unsigned long> AsfSendTimes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reads a little-endian number by starting at its last byte: 34 12 gives 0x1234. The range must
  // lie within the file.
  auto read = [&](size_t at, int size) {
    unsigned long long value = 0;
    for (int i = size - 1; i >= 0; --i)
      value = value << 8 | (unsigned char)bytes[at + size_t(i)];
    return value;
  };
  // The file properties object, found by its id, holds the packet size.
  const char fileProperties[] = "\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11\x8E\xE4\x00\xC0\x0C\x20\x53\x65";
  if (bytes.size() < 30)
    return {};
  // An ASF object starts with a 16-byte id and an 8-byte size, so this is the header's size and
  // also where the data object after it begins.
  size_t dataObject = size_t(read(16, 8));
  // The length is passed because the id contains a zero byte, at which a plain string conversion
  // would stop.
  size_t properties = bytes.find(std::string(fileProperties, 16));
  if (properties == std::string::npos || properties > dataObject || dataObject + 50 > bytes.size())
    return {};
  size_t packetSize = size_t(read(properties + 92, 4));
  unsigned long long packets = read(dataObject + 40, 8);
  // Each packet: error correction, length type and property flags, then the lengths the
  // flags size (0, 1, 2 or 4 bytes each), then the send time.
  auto fieldSize = [](int code) { return code == 3 ? 4 : code; };
  std::vector<unsigned long> times;
  for (unsigned long long k = 0; k < packets && packetSize > 0; ++k) {
    // The data object's own fields take 50 bytes, then packets follow at a fixed stride. One
    // packet reaching past the end empties the whole result instead of shortening it.
    size_t at = dataObject + 50 + size_t(k) * packetSize;
    if (at + packetSize > bytes.size())
      return {};
    unsigned char correction = (unsigned char)bytes[at];
    // The high bit marks error correction data and the low four bits give its length: 0x82 skips
    // three bytes, the flag byte included.
    at += correction & 0x80 ? 1 + (correction & 0x0F) : 0;
    unsigned char lengths = (unsigned char)bytes[at];
    // The 2 covers the two flag bytes. With lengths 0x08 only the last field is present, one byte
    // long, so the send time starts 3 bytes on.
    at += 2 + fieldSize(lengths >> 5 & 3) + fieldSize(lengths >> 1 & 3) + fieldSize(lengths >> 3 & 3);
    times.push_back((unsigned long)read(at, 4));
  }
  return times;
}

// Unequal or empty pictures give 255, the largest mean bytes can reach, so a failed decode never
// looks like a match.
double MeanDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
  if (a.size() != b.size() || a.empty())
    return 255;
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i)
    sum += std::abs(int(a[i]) - int(b[i]));
  return sum / double(a.size());
}
