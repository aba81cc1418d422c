/*
 * Builds ready-made profiles from fixed tables, one table for each generation of codecs. Load
 * finds the row by version and index, creates a profile and adds an audio stream, a video stream
 * or both, depending on which bit rates are not zero. Version 9 shares the table of version 8 and
 * yields version 8 profiles. The position of a row is its public index, so inserting or reordering
 * rows changes what callers get for a given number.
 */
#include "WmfSystemProfiles.h"

#include "WmfProfile.h"

#include <cmath>
#include <iterator>
#include <span>

namespace {

// One system profile; a bit rate of 0 means that the profile has no such stream.
struct SSystemProfile {
  // Plain ASCII, as Wide turns each char into one UTF-16 unit.
  const char* name;
  // Bits per second. Zero also means that size and frame rate are not used.
  DWORD videoBitrate;
  LONG width;
  LONG height;
  // Fractional because some rows need it, such as 7.5. It must not be zero in a row with video,
  // since VideoStream divides by it.
  double framesPerSecond;
  DWORD audioBitrate;
  DWORD sampleRate;
  WORD channels;
};

const SSystemProfile kVersion4[] = {
  {"Video for Web servers (28.8 Kbps)", 17000, 160, 120, 7.5, 5000, 8000, 1},
  {"Video for Web servers (56 Kbps)", 32000, 176, 144, 15, 8000, 8000, 1},
  {"Video for single-channel ISDN (64 Kbps)", 48000, 176, 144, 15, 16000, 16000, 1},
  {"Video for e-mail and dual-channel ISDN (128 Kbps)", 96000, 240, 176, 15, 32000, 22050, 2},
  {"Video for broadband NTSC (256 Kbps)", 224000, 320, 240, 30, 32000, 32000, 2},
  {"Video for broadband film content (768 Kbps)", 704000, 320, 240, 24, 64000, 44100, 2},
  {"Video for broadband NTSC (1 Mbps)", 936000, 320, 240, 30, 64000, 44100, 2},
  {"Audio for AM radio quality (8 Kbps)", 0, 0, 0, 0, 8000, 8000, 1},
  {"Audio for FM radio quality (28.8 Kbps)", 0, 0, 0, 0, 20000, 22050, 2},
  {"Audio for dual-channel ISDN (64 Kbps)", 0, 0, 0, 0, 64000, 44100, 2},
  {"Audio for near-CD quality (96 Kbps)", 0, 0, 0, 0, 96000, 44100, 2},
  {"Audio for CD quality (128 Kbps)", 0, 0, 0, 0, 128000, 44100, 2},
};

// Seventeen rows, eleven with video and then six with audio alone.
const SSystemProfile kVersion7[] = {
  {"Windows Media Video 7 for Dial-up Modems (28.8 Kbps)", 20000, 160, 120, 15, 5000, 8000, 1},
  {"Windows Media Video 7 for Dial-up Modems (56 Kbps)", 32000, 176, 144, 15, 10000, 11025, 1},
  {"Windows Media Video 7 for Single-channel ISDN (64 Kbps)", 48000, 176, 144, 15, 16000, 16000, 1},
  {"Windows Media Video 7 for Dual-channel ISDN (128 Kbps)", 96000, 240, 176, 15, 32000, 22050, 2},
  {"Windows Media Video 7 for Local Area Network (100 Kbps)", 68000, 240, 176, 15, 32000, 22050, 2},
  {"Windows Media Video 7 for Broadband (256 Kbps)", 224000, 320, 240, 30, 32000, 32000, 2},
  {"Windows Media Video 7 for Broadband (384 Kbps)", 320000, 320, 240, 30, 64000, 44100, 2},
  {"Windows Media Video 7 for Broadband (768 Kbps)", 704000, 320, 240, 30, 64000, 44100, 2},
  {"Windows Media Video 7 for Broadband (1500 Kbps)", 1436000, 640, 480, 30, 64000, 44100, 2},
  {"Windows Media Video 7 for Broadband Film Content (700 Kbps)", 636000, 320, 240, 24, 64000, 44100, 2},
  {"Windows Media Video 7 for Broadband Film Content (1500 Kbps)", 1372000, 640, 480, 24, 128000, 44100, 2},
  {"Windows Media Audio 7 for Dial-up Modems (Mono, 28.8 Kbps)", 0, 0, 0, 0, 20000, 22050, 1},
  {"Windows Media Audio 7 for Dial-up Modems (FM Radio Stereo, 28.8 Kbps)", 0, 0, 0, 0, 20000, 22050, 2},
  {"Windows Media Audio 7 for Dial-up Modems (Near FM Radio Stereo, 56 Kbps)", 0, 0, 0, 0, 32000, 32000, 2},
  {"Windows Media Audio 7 for ISDN (Near CD Quality, 64 Kbps)", 0, 0, 0, 0, 64000, 44100, 2},
  {"Windows Media Audio 7 for Broadband (CD Quality, 96 Kbps)", 0, 0, 0, 0, 96000, 44100, 2},
  {"Windows Media Audio 7 for Broadband (CD Quality, 128 Kbps)", 0, 0, 0, 0, 128000, 44100, 2},
};

// Twenty rows, fourteen with video and then six with audio alone. The first two have video without
// sound, so their profiles hold a single stream that still carries the video number.
const SSystemProfile kVersion8[] = {
  {"Windows Media Video 8 for Dial-up Modem (No audio, 28.8 Kbps)", 22000, 160, 120, 15, 0, 0, 0},
  {"Windows Media Video 8 for Dial-up Modem (No audio, 56 Kbps)", 43000, 176, 144, 15, 0, 0, 0},
  {"Windows Media Video 8 for Dial-up Modem (28.8 Kbps)", 16000, 160, 120, 10, 5000, 8000, 1},
  {"Windows Media Video 8 for Dial-up Modem (56 Kbps)", 32000, 176, 144, 15, 10000, 11025, 1},
  {"Windows Media Video 8 for Local Area Network (100 Kbps)", 68000, 320, 240, 15, 32000, 32000, 2},
  {"Windows Media Video 8 for Local Area Network (256 Kbps)", 224000, 320, 240, 30, 32000, 32000, 2},
  {"Windows Media Video 8 for Local Area Network (384 Kbps)", 320000, 320, 240, 30, 64000, 44100, 2},
  {"Windows Media Video 8 for Local Area Network (768 Kbps)", 704000, 640, 480, 30, 64000, 44100, 2},
  {"Windows Media Video 8 for Broadband (NTSC, 700 Kbps)", 636000, 640, 480, 30, 64000, 44100, 2},
  {"Windows Media Video 8 for Broadband (NTSC, 1400 Kbps)", 1272000, 640, 480, 30, 128000, 44100, 2},
  {"Windows Media Video 8 for Broadband (PAL, 384 Kbps)", 320000, 384, 288, 25, 64000, 44100, 2},
  {"Windows Media Video 8 for Broadband (PAL, 700 Kbps)", 636000, 384, 288, 25, 64000, 44100, 2},
  {"Windows Media Video 8 for Pocket PC (150 Kbps)", 118000, 208, 160, 15, 32000, 32000, 2},
  {"Windows Media Video 8 for Pocket PC (225 Kbps)", 193000, 240, 176, 15, 32000, 32000, 2},
  {"Windows Media Audio 8 for Dial-up Modem (Mono, 28.8 Kbps)", 0, 0, 0, 0, 20000, 22050, 1},
  {"Windows Media Audio 8 for Dial-up Modem (FM Radio Stereo, 28.8 Kbps)", 0, 0, 0, 0, 20000, 22050, 2},
  {"Windows Media Audio 8 for Dial-up Modem (Near CD quality, 48 Kbps)", 0, 0, 0, 0, 48000, 44100, 2},
  {"Windows Media Audio 8 for ISDN (Near CD quality, 64 Kbps)", 0, 0, 0, 0, 64000, 44100, 2},
  {"Windows Media Audio 8 for ISDN (CD quality, 96 Kbps)", 0, 0, 0, 0, 96000, 44100, 2},
  {"Windows Media Audio 8 for Broadband (CD quality, 128 Kbps)", 0, 0, 0, 0, 128000, 44100, 2},
};

constexpr REFERENCE_TIME kUnitsPerSecond = 10000000;
// Ten seconds, or 100000000 units.
constexpr LONGLONG kKeyFrameSpacing = 10 * kUnitsPerSecond;
// In milliseconds; replaces the record's own default of 3000.
constexpr DWORD kBufferWindow = 5000;
constexpr DWORD kVideoQuality = 75;
// Stream numbers are fixed by kind, so they stay distinct within a profile and do not depend on
// which streams a row has.
constexpr WORD kAudioStreamNumber = 1;
constexpr WORD kVideoStreamNumber = 2;

// The one place that knows which versions exist; the version test, the count and the load all rest
// on it. The spans refer to static tables and stay valid for the life of the program.
std::span<const SSystemProfile> Table(WMT_VERSION version)
{
  switch (version) {
  case WMT_VER_4_0:
    return kVersion4;
  case WMT_VER_7_0:
    return kVersion7;
  case WMT_VER_8_0:
  case WMT_VER_9_0:
    return kVersion8;
  }
  // An empty span stands for an unknown version, which IsSystemVersion reports as false and Count
  // as 0.
  return {};
}

std::u16string Wide(const char* text)
{
  return std::u16string(text, text + strlen(text));
}

// Block alignment comes from the bit rate by whole-number division: 64000 / 8 / 16 gives 500
// bytes. It is kept at 1 or more, and the largest rate in the tables, 128000, gives 1000, well
// inside a WORD.
SWmfStreamInfo AudioStream(const SSystemProfile& row, WMT_VERSION version)
{
  SWmfStreamInfo stream;
  stream.type = WMMEDIATYPE_Audio;
  stream.subtype = CWmfSystemProfiles::AudioCodec(version);
  stream.number = kAudioStreamNumber;
  stream.name = u"Audio Stream";
  stream.connection = u"Audio1";
  stream.bitrate = row.audioBitrate;
  stream.bufferWindow = kBufferWindow;
  stream.channels = row.channels;
  stream.sampleRate = row.sampleRate;
  stream.bitsPerSample = 16;
  // The codecs' packets are sized so that a second of sound fills a whole number of them.
  stream.blockAlign = WORD(std::max<DWORD>(row.audioBitrate / 8 / 16, 1));
  return stream;
}

// Called only for rows with a video bit rate, which are the rows that have a frame rate.
SWmfStreamInfo VideoStream(const SSystemProfile& row, WMT_VERSION version)
{
  SWmfStreamInfo stream;
  stream.type = WMMEDIATYPE_Video;
  stream.subtype = CWmfSystemProfiles::VideoCodec(version);
  stream.number = kVideoStreamNumber;
  stream.name = u"Video Stream";
  stream.connection = u"Video1";
  stream.bitrate = row.videoBitrate;
  stream.bufferWindow = kBufferWindow;
  stream.width = row.width;
  stream.height = row.height;
  // Rounded to the nearest unit instead of cut off: 15 frames per second gives 666667 and 7.5
  // gives 1333333.
  stream.frameTime = REFERENCE_TIME(std::llround(kUnitsPerSecond / row.framesPerSecond));
  stream.quality = kVideoQuality;
  stream.keyFrameSpacing = kKeyFrameSpacing;
  return stream;
}

} // namespace

bool CWmfSystemProfiles::IsSystemVersion(WMT_VERSION version)
{
  return !Table(version).empty();
}

DWORD CWmfSystemProfiles::Count(WMT_VERSION version)
{
  return DWORD(Table(version).size());
}

HRESULT CWmfSystemProfiles::Load(WMT_VERSION version, DWORD index, IWMProfile** profile)
{
  if (!profile)
    return E_POINTER;
  *profile = nullptr;
  std::span<const SSystemProfile> table = Table(version);
  // Also catches an unknown version, whose empty table has no valid index.
  if (index >= table.size())
    return E_INVALIDARG;
  const SSystemProfile& row = table[index];
  // Both the profile and its codecs use this version, so a profile loaded for version 9 reports
  // version 8.
  WMT_VERSION made = version == WMT_VER_9_0 ? WMT_VER_8_0 : version;
  auto* loaded = new (std::nothrow) CWmfProfile(made);
  if (!loaded)
    return E_OUTOFMEMORY;
  loaded->SetNameText(Wide(row.name));
  // Audio is added before video, and a failure there skips the video step.
  bool added = true;
  if (row.audioBitrate)
    added = loaded->Add(AudioStream(row, made));
  if (added && row.videoBitrate)
    added = loaded->Add(VideoStream(row, made));
  if (!added) {
    // Gives up the only reference; the caller's pointer is still null at this point.
    loaded->Release();
    return E_UNEXPECTED;
  }
  *profile = loaded;
  return S_OK;
}

GUID CWmfSystemProfiles::VideoCodec(WMT_VERSION version)
{
  switch (version) {
  case WMT_VER_4_0:
    return WMMEDIASUBTYPE_MP43;
  case WMT_VER_7_0:
    return WMMEDIASUBTYPE_WMV1;
  // Versions 8 and 9 end up here, as does any value not named above; no error is reported for an
  // unknown version.
  default:
    return WMMEDIASUBTYPE_WMV2;
  }
}

// Only version 4 has its own audio codec; later versions share one, although their video codecs
// differ.
GUID CWmfSystemProfiles::AudioCodec(WMT_VERSION version)
{
  return version == WMT_VER_4_0 ? WMMEDIASUBTYPE_MSAUDIO1 : WMMEDIASUBTYPE_WMAudioV2;
}
