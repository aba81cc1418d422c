/*
 * Lists the compressors whose encoders are present, works out which formats each audio one can
 * write, and makes their filters. Two constant tables hold the candidates, and lookups walk them
 * in order, skipping rows without an encoder. Audio types come from probing: the table's values
 * are expanded into candidates, the distinct probes run on a few threads, and the accepted answers
 * become media types. That happens once, at the first request for audio types, and the result is
 * kept until the process ends. Audio entries passed back in must be the table's own rows, not
 * copies, because their address gives the row number.
 */
#include "CCompressorTable.h"

#include "CAudioCompressorFilter.h"
#include "CFfmpegAudioEncoder.h"
#include "CFfmpegVideoEncoder.h"
#include "CVideoCompressorFilter.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>

namespace {

// The first character lands in the lowest byte, so "MSVC" gives 0x4356534D. The BYTE casts keep a
// negative char from spreading its sign over the higher bytes.
constexpr DWORD FourCC(const char code[5])
{
  return DWORD(BYTE(code[0])) | DWORD(BYTE(code[1])) << 8 | DWORD(BYTE(code[2])) << 16 | DWORD(BYTE(code[3])) << 24;
}

// The inputs are those the codecs take on the platform, so that other formats go through the
// colour space converter.
const SVideoCompressorEntry kVideo[] = {
  {"msvideo1", FourCC("MSVC"), "msvc", "Microsoft Video 1", {&MEDIASUBTYPE_RGB555, nullptr}, 0, {0, 0}, false},
  {"cinepak", FourCC("cvid"), "cvid", "Cinepak Codec by Radius", {&MEDIASUBTYPE_RGB24, nullptr}, 0, {0, 0}, false},
  {"", BI_RLE8, "mrle", "Microsoft RLE", {&MEDIASUBTYPE_RGB24, nullptr}, 0, {0, 0}, false, true},
  {"mjpeg", FourCC("MJPG"), "MJPEG Compressor", "MJPEG Compressor", {&MEDIASUBTYPE_RGB24, &MEDIASUBTYPE_YUY2, nullptr},
   0, {0, 0}, true},
  {"dvvideo", FourCC("dvsd"), "DV Video Encoder", "DV Video Encoder", {&MEDIASUBTYPE_RGB24, &MEDIASUBTYPE_YUY2, nullptr},
   720, {480, 576}, false},
  {"mpeg4", FourCC("DIVX"), "divx", "MPEG-4 Part 2 Video",
   {&MEDIASUBTYPE_RGB24, &MEDIASUBTYPE_YUY2, &MEDIASUBTYPE_IYUV, &MEDIASUBTYPE_YV12, nullptr}, 0, {0, 0}, true},
  {"msmpeg4", FourCC("MP43"), "mp43", "MPEG-4 Video Version 3",
   {&MEDIASUBTYPE_RGB24, &MEDIASUBTYPE_YUY2, &MEDIASUBTYPE_IYUV, &MEDIASUBTYPE_YV12, nullptr}, 0, {0, 0}, true},
};

// The rows of kAudio copy these vectors while the program starts, so they must stay defined above
// the table.
const std::vector<DWORD> kPcmRates = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 96000};
const std::vector<DWORD> kAdpcmRates = {8000, 11025, 22050, 44100};
const std::vector<WORD> kBothChannels = {1, 2};

// PCM must stay the first row, since Pcm() returns row 0 without a search.
const SAudioCompressorEntry kAudio[] = {
  {"pcm_s16le", WAVE_FORMAT_PCM, "PCM", kPcmRates, kBothChannels, {8, 16}, {}},
  {"adpcm_ms", 0x0002, "Microsoft ADPCM", kAdpcmRates, kBothChannels, {4}, {}},
  {"adpcm_ima_wav", 0x0011, "IMA ADPCM", kAdpcmRates, kBothChannels, {4}, {}},
  {"pcm_alaw", 0x0006, "CCITT A-Law", kAdpcmRates, kBothChannels, {8}, {}},
  {"pcm_mulaw", 0x0007, "CCITT u-Law", kAdpcmRates, kBothChannels, {8}, {}},
  {"libgsm_ms", 0x0031, "GSM 6.10", {8000}, {1}, {0}, {}},
  // 6.3 kbit/s G.723.1 codes each 30 ms in 24 bytes.
  {"g723_1", 0x0042, "Microsoft G.723.1", {8000}, {1}, {0}, {6300}, 24},
  // Below 32000 Hz layer III is MPEG-2, whose bit rates end at 160 kbit/s, and below
  // 16000 Hz MPEG-2.5, which the encoder writes up to 64 kbit/s. Under those ceilings each bit
  // rate is one of the layer's own, kept as asked, in mono and in stereo alike.
  {"libmp3lame", 0x0055, "MPEG Layer-3", {11025, 22050, 44100, 48000}, kBothChannels, {0},
   {32000, 48000, 64000, 96000, 128000, 160000, 192000, 256000, 320000}, 0, {{16000, 64000}, {32000, 160000}}, true},
  {"wmav2", 0x0161, "Windows Media Audio V2", {22050, 32000, 44100, 48000}, kBothChannels, {0},
   {32000, 48000, 64000, 96000, 128000, 160000, 192000}},
};

bool AudioPresent(const SAudioCompressorEntry& entry)
{
  return CFfmpegAudioEncoder::IsPresent(entry.encoder);
}

// What the encoder says of one output format.
struct SAudioProbe {
  SAudioProbe(const char* encoder, DWORD rate, WORD channels, DWORD bitrate)
    : encoder(encoder), rate(rate), channels(channels), bitrate(bitrate)
  {
  }

  const char* encoder;
  DWORD rate;
  WORD channels;
  DWORD bitrate;
  bool taken = false;
  WORD blockAlign = 0;
  int frameSamples = 0;
  DWORD actualBitrate = 0;
  std::vector<BYTE> extra;

  // Writes only this object's members, so different probes can run at the same time. A format with
  // more than 1024 bytes of extra data is dropped, which also keeps its size within the 16-bit
  // cbSize.
  void Run()
  {
    taken = CFfmpegAudioEncoder::Probe(encoder, rate, channels, bitrate, &blockAlign, &frameSamples, &actualBitrate,
                                       &extra) &&
            extra.size() <= 1024;
  }
};

// One format a compressor's output may offer, and the probe that tells whether it does.
struct SAudioCandidate {
  const SAudioCompressorEntry* entry;
  DWORD rate;
  WORD channels;
  WORD bits;
  // The bit rate the filter opens the encoder with (0: the codec's own), and the one written.
  DWORD encoderBitrate;
  DWORD bitrate;
  // An index into the probe list and not a pointer, because that list still grows, and may move,
  // while candidates are collected.
  size_t probe;
};

// The type of a candidate whose probe was taken.
bool MakeAudioType(const SAudioCandidate& candidate, const SAudioProbe& probe, CMediaType* type)
{
  const SAudioCompressorEntry& entry = *candidate.entry;
  WORD blockAlign = probe.blockAlign;
  // A shared probe ran at the first bit rate of the entry, so its answer does not hold for the
  // others and the candidate's own rate is used.
  DWORD actual = entry.probeEachRateOnce ? candidate.bitrate : probe.actualBitrate;
  // With a fixed frame size the rate follows from the frame length: 24 bytes for 240 samples at
  // 8000 Hz make 24 * 8 * 8000 / 240 = 6400 bit/s, written below as 800 bytes per second.
  if (entry.blockAlign) {
    blockAlign = entry.blockAlign;
    actual = DWORD(uint64_t(blockAlign) * 8 * candidate.rate / DWORD(probe.frameSamples));
  }
  type->InitMediaType();
  type->SetType(&MEDIATYPE_Audio);
  // Wave subtypes differ only in their first field, which carries the format tag, so the PCM
  // identifier serves as the template.
  GUID subtype = MEDIASUBTYPE_PCM;
  subtype.Data1 = entry.formatTag;
  type->SetSubtype(&subtype);
  type->SetFormatType(&FORMAT_WaveFormatEx);
  const std::vector<BYTE>& extra = probe.extra;
  auto* wave = reinterpret_cast<WAVEFORMATEX*>(type->AllocFormatBuffer(ULONG(sizeof(WAVEFORMATEX) + extra.size())));
  if (!wave)
    return false;
  wave->wFormatTag = entry.formatTag;
  wave->nChannels = candidate.channels;
  wave->nSamplesPerSec = candidate.rate;
  wave->wBitsPerSample = candidate.bits;
  // PCM figures are computed, not probed: 16-bit stereo at 44100 Hz has blocks of 4 bytes and
  // 176400 bytes per second.
  wave->nBlockAlign = entry.formatTag == WAVE_FORMAT_PCM ? WORD(candidate.channels * candidate.bits / 8) : blockAlign;
  wave->nAvgBytesPerSec = entry.formatTag == WAVE_FORMAT_PCM ? candidate.rate * wave->nBlockAlign : actual / 8;
  wave->cbSize = WORD(extra.size());
  if (!extra.empty())
    memcpy(reinterpret_cast<BYTE*>(wave) + sizeof(WAVEFORMATEX), extra.data(), extra.size());
  type->SetSampleSize(wave->nBlockAlign);
  return true;
}

// Runs work(0) … work(count - 1) on a few threads. The calling thread takes its share, so the
// work gets done even when no thread can start.
void RunConcurrently(size_t count, const std::function<void(size_t)>& work)
{
  // Every open allocates and frees large blocks: past a few threads they wait on each other's
  // memory mappings more than they gain.
  constexpr unsigned kMostThreads = 4;
  // Each index is handed out once, whichever thread asks. A thread stops when it draws a number at
  // or past count.
  std::atomic<size_t> next{0};
  auto share = [&] {
    for (size_t i; (i = next++) < count;)
      work(i);
  };
  // hardware_concurrency may return 0, which the clamp raises to 1. With 8 hardware threads and 30
  // items, 4 are wanted: three helpers and the caller.
  size_t wanted = std::min<size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads), count);
  std::vector<std::thread> helpers;
  try {
    while (helpers.size() + 1 < wanted)
      helpers.emplace_back(share);
  } catch (const std::system_error&) {
    // Fewer helpers, then.
  }
  share();
  // The helpers use next and work by reference, so all must end before this function returns.
  for (std::thread& helper : helpers)
    helper.join();
}

// The types of one compressor with the bit rate each is written at.
struct SAudioTypes {
  // The two vectors run in parallel: the bit rate at an index belongs to the type at the same
  // index, so both must grow together.
  std::vector<CMediaType> types;
  std::vector<DWORD> encoderBitrates;
};

// The types of every compressor of the table, by its row. An open of an encoder costs up to a
// millisecond, so each distinct format is probed once, several side by side.
std::vector<SAudioTypes> MakeAudioTypes()
{
  std::vector<SAudioProbe> probes;
  // The encoder name is keyed as a string, so equal names match by content and not by address.
  std::map<std::tuple<std::string, DWORD, WORD, DWORD>, size_t> probeOf;
  std::vector<SAudioCandidate> candidates;
  for (const SAudioCompressorEntry& entry : kAudio) {
    if (!AudioPresent(entry))
      continue;
    // A codec without listed bit rates gets the single value 0, so the loop below still runs once
    // for it.
    std::vector<DWORD> bitrates = entry.bitrates.empty() ? std::vector<DWORD>{0} : entry.bitrates;
    for (DWORD encoderBitrate : bitrates)
      for (DWORD rate : entry.rates)
        for (WORD channels : entry.channels)
          for (WORD bits : entry.bits) {
            DWORD bitrate = entry.formatTag == WAVE_FORMAT_PCM ? rate * channels * bits : encoderBitrate;
            // For MPEG Layer-3 at 22050 Hz, 160000 passes and 192000 is skipped; at 11025 Hz
            // nothing above 64000 passes.
            if (std::any_of(entry.bitrateCeilings.begin(), entry.bitrateCeilings.end(),
                            [&](const auto& ceiling) { return rate < ceiling.first && bitrate > ceiling.second; }))
              continue;
            const char* encoder = CCompressorTable::AudioEncoder(entry, bits);
            // One probe stands for all channel counts and bit rates of a sample rate here: the 54
            // Layer-3 candidates need only 4 probes.
            WORD probedChannels = entry.probeEachRateOnce ? entry.channels.front() : channels;
            DWORD probedBitrate = entry.probeEachRateOnce ? bitrates.front() : bitrate;
            // The size before insertion is the index the new probe will get, so the probe must be
            // appended exactly when the key was added.
            auto [found, added] = probeOf.try_emplace({encoder, rate, probedChannels, probedBitrate}, probes.size());
            if (added)
              probes.emplace_back(encoder, rate, probedChannels, probedBitrate);
            candidates.push_back({&entry, rate, channels, bits, encoderBitrate, bitrate, found->second});
          }
  }
  RunConcurrently(probes.size(), [&probes](size_t i) { probes[i].Run(); });
  // One slot for every table row, present or not, so that a row's position finds its types. Rows
  // without an encoder stay empty.
  std::vector<SAudioTypes> known(std::size(kAudio));
  for (const SAudioCandidate& candidate : candidates) {
    const SAudioProbe& probe = probes[candidate.probe];
    SAudioTypes& made = known[size_t(candidate.entry - kAudio)];
    CMediaType type;
    // When two candidates come out as the same type, the first one wins and its bit rate is the
    // one kept, so a type leads to a single bit rate.
    if (probe.taken && MakeAudioType(candidate, probe, &type) &&
        std::find(made.types.begin(), made.types.end(), type) == made.types.end()) {
      made.types.push_back(type);
      made.encoderBitrates.push_back(candidate.encoderBitrate);
    }
  }
  return known;
}

const SAudioTypes& KnownAudioTypes(const SAudioCompressorEntry& entry)
{
  // Initialised once even when several threads arrive together; the others wait for the probing to
  // end. It is never freed, so references to it stay valid during process exit.
  static const auto* known = new std::vector<SAudioTypes>(MakeAudioTypes());
  return (*known)[size_t(&entry - kAudio)];
}

template <typename TEntry, size_t N, typename TPresent>
const TEntry* NthPresent(const TEntry (&table)[N], int index, TPresent present)
{
  // The index counts down only on present entries: with the first row absent, index 1 returns the
  // third row if the next two are present.
  for (const TEntry& entry : table)
    if (present(entry) && index-- == 0)
      return &entry;
  return nullptr;
}

bool VideoPresent(const SVideoCompressorEntry& entry)
{
  return entry.rle8 || CFfmpegVideoEncoder::IsPresent(entry.encoder);
}

template <typename TFilter>
HRESULT Hand(TFilter* made, IBaseFilter** filter)
{
  if (!made)
    return E_OUTOFMEMORY;
  // The reference held across the query keeps the filter alive. Releasing it destroys the filter
  // if the query failed, and otherwise leaves the caller holding the only one.
  made->NonDelegatingAddRef();
  HRESULT result = made->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(filter));
  made->NonDelegatingRelease();
  return result;
}

} // namespace

int CCompressorTable::VideoCount()
{
  int count = 0;
  // Counting asks Video itself until it returns null, so the count always agrees with the valid
  // indexes.
  while (Video(count))
    ++count;
  return count;
}

const SVideoCompressorEntry* CCompressorTable::Video(int index)
{
  return index < 0 ? nullptr : NthPresent(kVideo, index, VideoPresent);
}

const SVideoCompressorEntry* CCompressorTable::FindVideo(const char* displayName)
{
  for (const SVideoCompressorEntry& entry : kVideo)
    if (VideoPresent(entry) && displayName && strcmp(entry.displayName, displayName) == 0)
      return &entry;
  return nullptr;
}

int CCompressorTable::AudioCount()
{
  int count = 0;
  while (Audio(count))
    ++count;
  return count;
}

const SAudioCompressorEntry* CCompressorTable::Audio(int index)
{
  return index < 0 ? nullptr : NthPresent(kAudio, index, AudioPresent);
}

const SAudioCompressorEntry* CCompressorTable::FindAudio(WORD formatTag)
{
  for (const SAudioCompressorEntry& entry : kAudio)
    if (AudioPresent(entry) && entry.formatTag == formatTag)
      return &entry;
  return nullptr;
}

const SAudioCompressorEntry& CCompressorTable::Pcm()
{
  return kAudio[0];
}

const char* CCompressorTable::AudioEncoder(const SAudioCompressorEntry& entry, WORD bits)
{
  return entry.formatTag == WAVE_FORMAT_PCM && bits == 8 ? "pcm_u8" : entry.encoder;
}

// The tag is written in decimal with no separator: 0x0055 gives "85MPEG Layer-3".
std::string CCompressorTable::AudioDisplayName(const SAudioCompressorEntry& entry)
{
  return std::to_string(entry.formatTag) + entry.friendlyName;
}

const std::vector<CMediaType>& CCompressorTable::AudioTypes(const SAudioCompressorEntry& entry)
{
  return KnownAudioTypes(entry).types;
}

DWORD CCompressorTable::EncoderBitrate(const SAudioCompressorEntry& entry, const CMediaType& type)
{
  const SAudioTypes& known = KnownAudioTypes(entry);
  // The whole type must be equal to a listed one, extra data included, so callers should pass a
  // type taken from AudioTypes unchanged.
  auto found = std::find(known.types.begin(), known.types.end(), type);
  return found == known.types.end() ? 0 : known.encoderBitrates[size_t(found - known.types.begin())];
}

HRESULT CCompressorTable::CreateAudioCompressor(const SAudioCompressorEntry& entry, IBaseFilter** filter)
{
  if (!filter)
    return E_POINTER;
  *filter = nullptr;
  return Hand(new (std::nothrow) CAudioCompressorFilter(nullptr, entry), filter);
}

HRESULT CCompressorTable::CreateVideoCompressor(const SVideoCompressorEntry& entry, IBaseFilter** filter)
{
  if (!filter)
    return E_POINTER;
  *filter = nullptr;
  return Hand(new (std::nothrow) CVideoCompressorFilter(nullptr, entry), filter);
}
