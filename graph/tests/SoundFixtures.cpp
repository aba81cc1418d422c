/*
 * Writes a sine tone as a WAV file, header and samples by hand, and has ffmpeg convert such a file
 * for the other codecs.
 */
#include "SoundFixtures.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <vector>

namespace {

template <class TValue>
void Put(std::ofstream& out, TValue value)
{
  // Writes the bytes in the machine's own order, which matches WAV only on a little-endian one.
  // Callers name the type, as arithmetic on 16-bit values gives an int and would write four bytes.
  out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

void WriteTone(const std::string& path, double seconds)
{
  const uint32_t rate = 44100;
  const uint16_t channels = 2, bits = 16;
  uint32_t frames = uint32_t(seconds * rate);
  std::vector<int16_t> samples(size_t(frames) * channels);
  for (uint32_t i = 0; i < frames; ++i)
    samples[2 * i] = samples[2 * i + 1] = int16_t(8000 * std::sin(2 * M_PI * 440 * i / rate));
  uint32_t dataBytes = uint32_t(samples.size() * sizeof(int16_t));
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus the
  // samples.
  Put<uint32_t>(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put<uint32_t>(out, 16);
  Put<uint16_t>(out, 1);
  Put<uint16_t>(out, channels);
  Put<uint32_t>(out, rate);
  // Bytes per second: 44100 * 2 * 16 / 8 = 176400.
  Put<uint32_t>(out, rate * channels * bits / 8);
  Put<uint16_t>(out, channels * bits / 8);
  Put<uint16_t>(out, bits);
  out.write("data", 4);
  Put<uint32_t>(out, dataBytes);
  out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

bool WriteEncodedTone(const std::string& path, double seconds, const char* codec)
{
  std::string wave = path + ".source.wav";
  WriteTone(wave, seconds);
  std::string command = "ffmpeg -v error -y -i '" + wave + "' -c:a " + codec + " '" + path + "'";
  int status = std::system(command.c_str());
  std::remove(wave.c_str());
  // std::system returns a wait status, so a killed shell has to be told from an exit code first.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
