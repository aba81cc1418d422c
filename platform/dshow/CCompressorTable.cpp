#include "CCompressorTable.h"

#include "CAudioCompressorFilter.h"
#include "CFfmpegAudioEncoder.h"
#include "CFfmpegVideoEncoder.h"
#include "CVideoCompressorFilter.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace {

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

const std::vector<DWORD> kPcmRates = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 96000};
const std::vector<DWORD> kAdpcmRates = {8000, 11025, 22050, 44100};
const std::vector<WORD> kBothChannels = {1, 2};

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
  // 16000 Hz MPEG-2.5, which the encoder writes up to 64 kbit/s.
  {"libmp3lame", 0x0055, "MPEG Layer-3", {11025, 22050, 44100, 48000}, kBothChannels, {0},
   {32000, 48000, 64000, 96000, 128000, 160000, 192000, 256000, 320000}, 0, {{16000, 64000}, {32000, 160000}}},
  {"wmav2", 0x0161, "Windows Media Audio V2", {22050, 32000, 44100, 48000}, kBothChannels, {0},
   {32000, 48000, 64000, 96000, 128000, 160000, 192000}},
};

bool AudioPresent(const SAudioCompressorEntry& entry)
{
  return CFfmpegAudioEncoder::IsPresent(entry.encoder);
}

// One type, when the encoder takes the format and writes it at the bit rate asked.
bool MakeAudioType(const SAudioCompressorEntry& entry, DWORD rate, WORD channels, WORD bits, DWORD bitrate,
                   CMediaType* type)
{
  WORD blockAlign = 0;
  int frameSamples = 0;
  DWORD actual = 0;
  std::vector<BYTE> extra;
  if (entry.formatTag == WAVE_FORMAT_PCM)
    bitrate = rate * channels * bits;
  for (const auto& [belowRate, highest] : entry.bitrateCeilings)
    if (rate < belowRate && bitrate > highest)
      return false;
  if (!CFfmpegAudioEncoder::Probe(CCompressorTable::AudioEncoder(entry, bits), rate, channels, bitrate, &blockAlign,
                                  &frameSamples, &actual, &extra) ||
      extra.size() > 1024)
    return false;
  if (entry.blockAlign) {
    blockAlign = entry.blockAlign;
    actual = DWORD(uint64_t(blockAlign) * 8 * rate / DWORD(frameSamples));
  }
  type->InitMediaType();
  type->SetType(&MEDIATYPE_Audio);
  GUID subtype = MEDIASUBTYPE_PCM;
  subtype.Data1 = entry.formatTag;
  type->SetSubtype(&subtype);
  type->SetFormatType(&FORMAT_WaveFormatEx);
  auto* wave = reinterpret_cast<WAVEFORMATEX*>(type->AllocFormatBuffer(ULONG(sizeof(WAVEFORMATEX) + extra.size())));
  if (!wave)
    return false;
  wave->wFormatTag = entry.formatTag;
  wave->nChannels = channels;
  wave->nSamplesPerSec = rate;
  wave->wBitsPerSample = bits;
  wave->nBlockAlign = entry.formatTag == WAVE_FORMAT_PCM ? WORD(channels * bits / 8) : blockAlign;
  wave->nAvgBytesPerSec = entry.formatTag == WAVE_FORMAT_PCM ? rate * wave->nBlockAlign : actual / 8;
  wave->cbSize = WORD(extra.size());
  if (!extra.empty())
    memcpy(reinterpret_cast<BYTE*>(wave) + sizeof(WAVEFORMATEX), extra.data(), extra.size());
  type->SetSampleSize(wave->nBlockAlign);
  return true;
}

// The types of one compressor with the bit rate each is written at.
struct SAudioTypes {
  std::vector<CMediaType> types;
  std::vector<DWORD> encoderBitrates;
};

const SAudioTypes& KnownAudioTypes(const SAudioCompressorEntry& entry)
{
  static std::mutex mutex;
  static auto* known = new std::map<const SAudioCompressorEntry*, SAudioTypes>;
  std::lock_guard<std::mutex> lock(mutex);
  auto found = known->find(&entry);
  if (found != known->end())
    return found->second;
  SAudioTypes& made = (*known)[&entry];
  std::vector<DWORD> bitrates = entry.bitrates.empty() ? std::vector<DWORD>{0} : entry.bitrates;
  for (DWORD bitrate : bitrates)
    for (DWORD rate : entry.rates)
      for (WORD channels : entry.channels)
        for (WORD bits : entry.bits) {
          CMediaType type;
          if (MakeAudioType(entry, rate, channels, bits, bitrate, &type) &&
              std::find(made.types.begin(), made.types.end(), type) == made.types.end()) {
            made.types.push_back(type);
            made.encoderBitrates.push_back(bitrate);
          }
        }
  return made;
}

template <typename TEntry, size_t N, typename TPresent>
const TEntry* NthPresent(const TEntry (&table)[N], int index, TPresent present)
{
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
  made->NonDelegatingAddRef();
  HRESULT result = made->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(filter));
  made->NonDelegatingRelease();
  return result;
}

} // namespace

int CCompressorTable::VideoCount()
{
  int count = 0;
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
