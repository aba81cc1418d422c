/*
 * Compares the catalogue of compressors, type names, streaming profiles and capture devices with
 * the system's enumerator, the encoders in libavcodec and fixed tables. The CatalogueTest cases
 * share one CWindowsMediaSystem and just read it, because filling it is costly. The
 * CatalogueListTest cases build catalogues of their own and change them; they count on no other
 * being alive, since the first one made registers itself in CDirectShowSystem::sSystem. Both
 * fixtures keep COM open for as long as their catalogues exist.
 */
#include "CAudioCompressor.h"
#include "CCaptureDevice.h"
#include "CVideoCompressor.h"
#include "CWindowsMediaSystem.h"
#include "CWmProfile.h"
#include "CatalogueTestFilters.h"
#include "GraphTestFilters.h"
#include "UDirectShowPins.h"
#include "dshow_writers.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SCodec {
  // The name libavcodec is asked for; null marks a compressor that is listed in any case.
  const char* encoder;
  // The friendly name the catalogue has to report.
  const char* name;
};

// The compressors that may be installed, in the order the device enumerator lists them.
const SCodec kVideoCodecs[] = {
    // The layer codes RLE itself: it needs no libavcodec encoder.
    {"msvideo1", "Microsoft Video 1"},  {"cinepak", "Cinepak Codec by Radius"}, {nullptr, "Microsoft RLE"},
    {"mjpeg", "MJPEG Compressor"},
    {"dvvideo", "DV Video Encoder"},    {"mpeg4", "MPEG-4 Part 2 Video"},        {"msmpeg4", "MPEG-4 Video Version 3"},
};
const SCodec kAudioCodecs[] = {
    {"pcm_s16le", "PCM"},        {"adpcm_ms", "Microsoft ADPCM"},       {"adpcm_ima_wav", "IMA ADPCM"},
    {"pcm_alaw", "CCITT A-Law"}, {"pcm_mulaw", "CCITT u-Law"},          {"libgsm_ms", "GSM 6.10"},
    {"g723_1", "Microsoft G.723.1"}, {"libmp3lame", "MPEG Layer-3"}, {"wmav2", "Windows Media Audio V2"},
    // The ACM wrapper converts PCM and comes last.
    {"pcm_s16le", "ACM Wrapper"},
};

// Takes the array by reference so that its length is deduced. The table's order is kept, so
// comparing whole vectors also catches wrong order and surplus entries.
template <size_t N>
std::vector<std::string> Installed(const SCodec (&codecs)[N])
{
  std::vector<std::string> names;
  // Asks the library in use at run time: where libmp3lame is not built in, "MPEG Layer-3" simply
  // drops out of the expected list.
  for (const SCodec& codec : codecs)
    if (!codec.encoder || avcodec_find_encoder_by_name(codec.encoder))
      names.push_back(codec.name);
  return names;
}

// One catalogue for the suite: it binds every audio compressor to read its formats.
class CatalogueTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    sCatalogue = new CWindowsMediaSystem;
  }
  // The catalogue goes before COM is closed. Deleting it also empties CDirectShowSystem::sSystem,
  // which the other fixture's tests need to find null.
  static void TearDownTestSuite()
  {
    delete sCatalogue;
    sCatalogue = nullptr;
    CoUninitialize();
  }

  static CWindowsMediaSystem* sCatalogue;
};

CWindowsMediaSystem* CatalogueTest::sCatalogue = nullptr;

TEST_F(CatalogueTest, TheCompressorListsAreTheInstalledEncoders)
{
  std::vector<std::string> video;
  for (int i = 0; i < sCatalogue->GetVideoCompressorCount(); ++i)
    video.push_back(sCatalogue->GetVideoCompressor(i)->GetName().Str());
  std::vector<std::string> audio;
  for (int i = 0; i < sCatalogue->GetAudioCompressorCount(); ++i)
    audio.push_back(sCatalogue->GetAudioCompressor(i)->GetName().Str());
  EXPECT_EQ(Installed(kVideoCodecs), video);
  EXPECT_EQ(Installed(kAudioCodecs), audio);
  // The count itself is the first index out of range, and it gives null just as -1 does.
  EXPECT_EQ(nullptr, sCatalogue->GetVideoCompressor(sCatalogue->GetVideoCompressorCount()));
  EXPECT_EQ(nullptr, sCatalogue->GetAudioCompressor(-1));
}

// The WAVEFORMATEX types that a compressor's free audio output offers.
int OfferedWaveFormats(IBaseFilter* filter)
{
  // The pin found carries a reference that is released below, after its enumerator.
  IPin* pin = FindPinByType(filter, false, MEDIATYPE_Audio, GUID_NULL);
  if (!pin)
    return 0;
  IEnumMediaTypes* types = nullptr;
  EXPECT_EQ(S_OK, pin->EnumMediaTypes(&types));
  int count = 0;
  AM_MEDIA_TYPE* type = nullptr;
  while (types->Next(1, &type, nullptr) == S_OK) {
    count += type->formattype == FORMAT_WaveFormatEx ? 1 : 0;
    // Next hands over ownership of the type, so both the structure and its format block are freed
    // here.
    DeleteMediaType(type);
  }
  types->Release();
  pin->Release();
  return count;
}

// Walks the system's own category in step with the catalogue's list and compares the two filter by
// filter.
TEST_F(CatalogueTest, EveryOutputFormatOfAnAudioCompressorIsASettingInOrder)
{
  ICreateDevEnum* devices = nullptr;
  ASSERT_EQ(S_OK, CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum,
                                   reinterpret_cast<void**>(&devices)));
  IEnumMoniker* monikers = nullptr;
  // An empty category answers S_FALSE and no enumerator, so insisting on S_OK also protects the
  // loop below from a null pointer.
  ASSERT_EQ(S_OK, devices->CreateClassEnumerator(CLSID_AudioCompressorCategory, &monikers, 0));
  IMoniker* moniker = nullptr;
  int index = 0;
  while (monikers->Next(1, &moniker, nullptr) == S_OK) {
    IBaseFilter* filter = nullptr;
    ASSERT_EQ(S_OK, moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&filter)));
    // The index moves with the enumerator, which works because the catalogue keeps the enumeration
    // order.
    CAudioCompressor* compressor = sCatalogue->GetAudioCompressor(index++);
    ASSERT_NE(nullptr, compressor);
    // Equal counts mean that no offered format was dropped and that similar ones were not merged.
    EXPECT_EQ(OfferedWaveFormats(filter), compressor->GetSettingCount()) << compressor->GetName();
    // Neighbours are compared, lowest bitrate first, then lowest sample rate. 22050 Hz mono in 16
    // bits and 44100 Hz mono in 8 bits both need 352800 bit/s, so the 22050 Hz setting must come
    // first. Full ties may stand in either order.
    for (int i = 1; i < compressor->GetSettingCount(); ++i) {
      const CAudioCompressorSetting* a = compressor->GetSetting(i - 1);
      const CAudioCompressorSetting* b = compressor->GetSetting(i);
      EXPECT_TRUE(a->GetBitrate() < b->GetBitrate() ||
                  (a->GetBitrate() == b->GetBitrate() && a->GetSampleRate() <= b->GetSampleRate()))
          << compressor->GetName() << " " << i;
    }
    filter->Release();
    moniker->Release();
  }
  monikers->Release();
  devices->Release();
}

// For PCM the bitrate is rate times channels times bits: 44100 x 2 x 16 = 1411200. The same format
// with 128000 is therefore refused.
TEST_F(CatalogueTest, AudioSettingsCarryTheFormatsRateChannelsBitsAndBitrate)
{
  struct SCase {
    const char* compressor;
    unsigned long rate;
    unsigned short channels;
    // The MPEG, Windows Media and GSM entries give 0 here, as their formats state no sample size.
    unsigned short bits;
    unsigned long bitrate;
    bool offered;
  };
  const SCase cases[] = {
      {"PCM", 44100, 2, 16, 1411200, true},
      {"PCM", 96000, 2, 16, 3072000, true},
      {"PCM", 22050, 1, 8, 176400, true},
      {"PCM", 44100, 2, 16, 128000, false},
      {"ACM Wrapper", 48000, 1, 16, 768000, true},
      {"MPEG Layer-3", 44100, 2, 0, 128000, true},
      {"MPEG Layer-3", 48000, 1, 0, 320000, true},
      {"MPEG Layer-3", 8000, 1, 0, 32000, false},
      {"Windows Media Audio V2", 44100, 2, 0, 128000, true},
      {"Windows Media Audio V2", 44100, 2, 0, 256000, false},
      {"GSM 6.10", 8000, 1, 0, 13000, true},
      {"Microsoft ADPCM", 22050, 2, 4, 0, false},
  };
  for (const SCase& c : cases) {
    CAudioCompressor* compressor = sCatalogue->FindAudioCompressor(c.compressor);
    // A compressor whose encoder is not installed is passed over rather than counted as a failure.
    if (!compressor)
      continue;
    EXPECT_EQ(c.offered, compressor->HasSetting(c.rate, c.channels, c.bits, c.bitrate))
        << c.compressor << " " << c.rate << " " << c.channels << " " << c.bits << " " << c.bitrate;
  }
  CAudioCompressor* adpcm = sCatalogue->FindAudioCompressor("Microsoft ADPCM");
  ASSERT_NE(nullptr, adpcm);
  // The table above refuses this setting with a bitrate of 0. Leaving the bitrate out is thus a
  // different question: it accepts any bitrate.
  EXPECT_TRUE(adpcm->HasSetting(22050, 2, 4));
}

TEST_F(CatalogueTest, TheHighestSampleRateIsBoundedByTheAcmWrapper)
{
  const std::pair<const char*, unsigned long> cases[] = {
      {"PCM", 96000},         {"ACM Wrapper", 96000}, {"MPEG Layer-3", 48000}, {"Windows Media Audio V2", 48000},
      {"Microsoft ADPCM", 44100}, {"GSM 6.10", 8000},
  };
  // Compressors that are not installed are skipped.
  for (const auto& [name, highest] : cases)
    if (CAudioCompressor* compressor = sCatalogue->FindAudioCompressor(name)) {
      EXPECT_EQ(highest, sCatalogue->GetHighestSampleRate(compressor)) << name;
    }

  // A rate the wrapper cannot convert to does not count.
  CAudioCompressor outside;
  // 100000 and 7000 are rates the wrapper cannot produce, so 44100 is the highest that remains.
  for (unsigned long rate : {100000ul, 44100ul, 7000ul}) {
    auto* setting = new CAudioCompressorSetting;
    setting->SetSampleRate(rate);
    outside.AddSetting(setting);
  }
  // The compressor alone knows nothing of that bound and reports its plain maximum.
  EXPECT_EQ(100000u, outside.GetHighestSampleRate());
  EXPECT_EQ(44100u, sCatalogue->GetHighestSampleRate(&outside));
  // No compressor gives 0 rather than the wrapper's own maximum.
  EXPECT_EQ(0u, sCatalogue->GetHighestSampleRate(nullptr));
}

// Looking up by type goes through the type's internal name and succeeds where a compressor is
// listed under exactly that name.
TEST_F(CatalogueTest, CompressorsAreFoundByTheInternalNameOfTheirType)
{
  EXPECT_EQ(sCatalogue->FindVideoCompressor("MJPEG Compressor"), sCatalogue->FindVideoCompressor(kVideoMotionJpeg));
  // The comparison before would also hold with null on both sides; this line rules that out.
  EXPECT_NE(nullptr, sCatalogue->FindVideoCompressor(kVideoMotionJpeg));
  // Video 1 and Cinepak are listed under their friendly names, not their four-character codes.
  EXPECT_EQ(nullptr, sCatalogue->FindVideoCompressor(kVideoCinepak));
  EXPECT_EQ(nullptr, sCatalogue->FindVideoCompressor(kVideoMsVideo1));
  // This type has no entry in the name table, so it has no internal name to search for.
  EXPECT_EQ(nullptr, sCatalogue->FindVideoCompressor(kVideoDv));
  const std::pair<EAudioType, const char*> audio[] = {
      {kAudioPcm, "PCM"},
      {kAudioMp3, "MPEG Layer-3"},
      {kAudioMsAdpcm, "Microsoft ADPCM"},
      {kAudioWmaV2, "Windows Media Audio V2"},
  };
  for (const auto& [type, name] : audio) {
    CAudioCompressor* compressor = sCatalogue->FindAudioCompressor(type);
    ASSERT_NE(nullptr, compressor) << name;
    EXPECT_STREQ(name, compressor->GetName());
  }
  // TrueSpeech has an internal name but no compressor in the list bears it, while kAudioNone has
  // no name at all.
  EXPECT_EQ(nullptr, sCatalogue->FindAudioCompressor(kAudioTrueSpeech));
  EXPECT_EQ(nullptr, sCatalogue->FindAudioCompressor(kAudioNone));
}

// Checks each table in both directions: index to name and type, type to names, and display name
// back to type.
TEST_F(CatalogueTest, TypeNameTables)
{
  const std::pair<ESplitterType, const char*> splitters[] = {
      {kSplitterAvi, "AVI"},
      {kSplitterMpeg1, "MPEG-1 Video"},
      {kSplitterMpeg2, "MPEG-2 Video"},
      {kSplitterWindowsMedia, "Windows Media Video"},
      {kSplitterWav, "WAV Audio"},
      {kSplitterQuickTime, "QuickTime Video"},
      {kSplitterRealVideo, "RealVideo"},
      {kSplitterDvCamcorder, "DV Camcorder"},
      {kSplitterAnalogVideo, "Analog Video"},
      {kSplitterMidi, "MIDI Audio"},
      {kSplitterMod, "MOD Audio"},
  };
  // Asserted first, because the loop's bound is the same number written out and indexes the local
  // table.
  ASSERT_EQ(11, sCatalogue->GetSplitterTypeCount());
  for (int i = 0; i < 11; ++i) {
    EXPECT_STREQ(splitters[i].second, sCatalogue->GetSplitterName(i));
    EXPECT_STREQ(splitters[i].second, sCatalogue->GetSplitterTypeName(splitters[i].first));
    EXPECT_EQ(splitters[i].first, sCatalogue->GetSplitterType(splitters[i].second));
  }

  struct SNamed {
    // A plain integer, so that one structure can hold both video and audio types; the loops cast
    // it back.
    int32_t value;
    const char* name;
    const char* internalName;
  };
  // The registered sign is UTF-8, as the combo boxes hand the names back.
  const SNamed video[] = {
      {kVideoCinepak, "Cinepak", "cvid"},
      {kVideoIndeo3, "Intel Indeo\xC2\xAE Video 3", "iv32"},
      {kVideoIndeo4, "Intel Indeo\xC2\xAE Video 4", "iv41"},
      {kVideoIndeo5, "Intel Indeo\xC2\xAE video 5", "iv50"},
      {kVideoMsRle, "Microsoft RLE", "mrle"},
      {kVideoMsVideo1, "Microsoft Video 1", "msvc"},
      {kVideoMotionJpeg, "Motion JPEG", "MJPEG Compressor"},
  };
  // Names are matched letter for letter, so the small "video" in the Indeo 5 entry belongs to the
  // name and must stay.
  ASSERT_EQ(7, sCatalogue->GetVideoTypeCount());
  for (int i = 0; i < 7; ++i) {
    auto type = EVideoType(video[i].value);
    EXPECT_STREQ(video[i].name, sCatalogue->GetVideoName(i));
    EXPECT_EQ(type, sCatalogue->GetVideoType(i));
    EXPECT_STREQ(video[i].name, sCatalogue->GetVideoTypeName(type));
    EXPECT_STREQ(video[i].internalName, sCatalogue->GetVideoInternalName(type));
    EXPECT_EQ(type, sCatalogue->GetVideoType(video[i].name));
  }

  // The display name and the internal name can differ: PCM is shown as "Uncompressed" but its
  // compressor is listed as "PCM".
  const SNamed audio[] = {
      {kAudioPcm, "Uncompressed", "PCM"},
      {kAudioTrueSpeech, "DSP Group TrueSpeech", "DSP Group TrueSpeech(TM)"},
      {kAudioMsAdpcm, "Microsoft ADPCM", "Microsoft ADPCM"},
      {kAudioMp3, "MP3", "MPEG Layer-3"},
      {kAudioWmaV2, "Windows Media Audio V2", "Windows Media Audio V2"},
  };
  ASSERT_EQ(5, sCatalogue->GetAudioTypeCount());
  for (int i = 0; i < 5; ++i) {
    auto type = EAudioType(audio[i].value);
    EXPECT_STREQ(audio[i].name, sCatalogue->GetAudioName(i));
    EXPECT_EQ(type, sCatalogue->GetAudioType(i));
    EXPECT_STREQ(audio[i].name, sCatalogue->GetAudioTypeName(type));
    EXPECT_STREQ(audio[i].internalName, sCatalogue->GetAudioInternalName(type));
    EXPECT_EQ(type, sCatalogue->GetAudioType(audio[i].name));
  }
}

TEST_F(CatalogueTest, ValuesAndNamesOutsideTheTables)
{
  // A type without a table entry gives an empty string and not null, so callers can use the result
  // directly.
  EXPECT_STREQ("", sCatalogue->GetVideoTypeName(kVideoDv));
  EXPECT_STREQ("", sCatalogue->GetVideoInternalName(kVideoDv));
  EXPECT_STREQ("", sCatalogue->GetAudioTypeName(kAudioNone));
  EXPECT_STREQ("", sCatalogue->GetAudioInternalName(kAudioNone));
  EXPECT_STREQ("", sCatalogue->GetSplitterTypeName(kSplitterNone));
  // One past the last of the eleven entries.
  EXPECT_STREQ("", sCatalogue->GetSplitterName(11));
  EXPECT_STREQ("", sCatalogue->GetVideoName(-1));
  EXPECT_STREQ("", sCatalogue->GetAudioName(5));
  // Out-of-range indexes have different fallbacks: video gives kVideoNone, whereas audio gives
  // kAudioPcm on both sides of the table.
  EXPECT_EQ(kVideoNone, sCatalogue->GetVideoType(7));
  EXPECT_EQ(kAudioPcm, sCatalogue->GetAudioType(5));
  EXPECT_EQ(kAudioPcm, sCatalogue->GetAudioType(-1));
  // The single byte of the old code page is no name here.
  EXPECT_EQ(kVideoNotSet, sCatalogue->GetVideoType("Intel Indeo\xAE Video 3"));
  // Case counts: the table's name is "Cinepak".
  EXPECT_EQ(kVideoNotSet, sCatalogue->GetVideoType("cinepak"));
  // This is the internal name, and the search by text covers display names, where the entry is
  // "Uncompressed".
  EXPECT_EQ(kAudioNotSet, sCatalogue->GetAudioType("PCM"));
  EXPECT_EQ(kSplitterNone, sCatalogue->GetSplitterType("Unknown"));
  // Null is treated like an unknown name.
  EXPECT_EQ(kSplitterNone, sCatalogue->GetSplitterType(nullptr));
}

const char kV8Lan256[] = "Windows Media Video 8 for Local Area Network (256 Kbps)";

TEST_F(CatalogueTest, TheProfilesOfEveryVersion)
{
  // Indexed directly by version, so it has room for versions 0 to 9.
  int counts[10] = {};
  for (int i = 0; i < sCatalogue->GetProfileCount(); ++i)
    ++counts[sCatalogue->GetProfile(i)->GetVersion()];
  EXPECT_EQ(12, counts[4]);
  EXPECT_EQ(17, counts[7]);
  EXPECT_EQ(20, counts[8]);
  EXPECT_EQ(20, counts[9]);
  // 12 + 17 + 20 + 20 = 69, so no profile belongs to any other version.
  EXPECT_EQ(69, sCatalogue->GetProfileCount());
  for (unsigned short version : {4, 7, 8, 9})
    EXPECT_TRUE(sCatalogue->HasProfile(version)) << version;
  // Version 0 means any version in the searches by name and bitrate, but here it is taken
  // literally and finds nothing.
  EXPECT_FALSE(sCatalogue->HasProfile(0));
  EXPECT_FALSE(sCatalogue->HasProfile(5));
  EXPECT_EQ(nullptr, sCatalogue->GetProfile(69));
  EXPECT_EQ(nullptr, sCatalogue->GetProfile(-1));

  CWmProfile* lan = sCatalogue->GetProfile(8, kV8Lan256);
  ASSERT_NE(nullptr, lan);
  EXPECT_TRUE(lan->HasVideo());
  EXPECT_TRUE(lan->HasAudio());
  // The name's 256 Kbps are 256000 bit/s, counted in thousands and not in units of 1024.
  EXPECT_EQ(256000u, lan->GetBitrate());
}

TEST_F(CatalogueTest, ProfilesByVersionAndName)
{
  struct SCase {
    unsigned short version;
    const char* name;
    // 0 means that no profile is expected.
    unsigned short foundVersion;
  };
  // A version of 0 searches all versions in list order, so a name shared by versions 8 and 9
  // yields the version 8 profile. Asking for version 9 reaches the other one. Names must match in
  // case, and an empty or null name finds nothing.
  const SCase cases[] = {
      {8, kV8Lan256, 8},
      // Version 9's system profiles carry version 8's names.
      {9, kV8Lan256, 9},
      {0, kV8Lan256, 8},
      {7, kV8Lan256, 0},
      {0, "Windows Media Video 7 for Broadband (384 Kbps)", 7},
      {4, "Audio for CD quality (128 Kbps)", 4},
      {0, "windows media video 8 for local area network (256 kbps)", 0},
      {0, "", 0},
      {0, nullptr, 0},
  };
  for (const SCase& c : cases) {
    CWmProfile* profile = sCatalogue->GetProfile(c.version, c.name);
    EXPECT_EQ(c.foundVersion, profile ? profile->GetVersion() : 0) << c.version << " " << (c.name ? c.name : "NULL");
    if (profile) {
      EXPECT_STREQ(c.name, profile->GetName());
    }
  }
}

TEST_F(CatalogueTest, TheNearestProfileWithTheWantedStreams)
{
  struct SCase {
    unsigned short version;
    unsigned long bitrate;
    bool video;
    bool audio;
    // Null means that no profile may be found.
    const char* name;
    unsigned short foundVersion;
  };
  // The smallest absolute difference in bitrate wins among profiles with the wanted streams. For
  // 330000, 384000 is 54000 away and 256000 is 74000 away, so the higher rate is taken. A rate
  // beyond the list, such as 4000000, ends at its nearest edge.
  const SCase cases[] = {
      // Exact in versions 7, 8 and 9: the first in the list wins.
      {0, 100000, true, true, "Windows Media Video 7 for Local Area Network (100 Kbps)", 7},
      {8, 100000, true, true, "Windows Media Video 8 for Local Area Network (100 Kbps)", 8},
      {9, 100000, true, true, "Windows Media Video 8 for Local Area Network (100 Kbps)", 9},
      // 128000 bit/s in versions 4 and 7.
      {0, 128000, true, true, "Video for e-mail and dual-channel ISDN (128 Kbps)", 4},
      // 256000 and 384000 lie 64000 from the wanted rate: the earlier wins.
      {8, 320000, true, true, kV8Lan256, 8},
      {8, 330000, true, true, "Windows Media Video 8 for Local Area Network (384 Kbps)", 8},
      // The writer's default rate; only versions 8 and 9 have profiles without sound.
      {0, 65536, true, false, "Windows Media Video 8 for Dial-up Modem (No audio, 56 Kbps)", 8},
      {8, 30000, true, false, "Windows Media Video 8 for Dial-up Modem (No audio, 28.8 Kbps)", 8},
      {4, 30000, true, false, nullptr, 0},
      {0, 0, false, true, "Audio for AM radio quality (8 Kbps)", 4},
      {7, 100000, false, true, "Windows Media Audio 7 for Broadband (CD Quality, 96 Kbps)", 7},
      // Rates compare as signed 32-bit numbers: this one is -1, nearest to the lowest profile.
      {0, 0xFFFFFFFFul, true, true, "Windows Media Video 8 for Dial-up Modem (28.8 Kbps)", 8},
      {0, 4000000, true, true, "Windows Media Video 7 for Broadband (1500 Kbps)", 7},
      {0, 100000, false, false, nullptr, 0},
      {5, 100000, true, true, nullptr, 0},
  };
  for (const SCase& c : cases) {
    CWmProfile* profile = sCatalogue->FindCloseMatch(c.version, c.bitrate, c.video, c.audio);
    // Adds the case's values to any failure reported until the end of this pass.
    SCOPED_TRACE(testing::Message() << c.version << " " << c.bitrate << " " << c.video << c.audio);
    if (!c.name) {
      EXPECT_EQ(nullptr, profile);
      continue;
    }
    ASSERT_NE(nullptr, profile);
    EXPECT_STREQ(c.name, profile->GetName());
    EXPECT_EQ(c.foundVersion, profile->GetVersion());
    // The streams must match exactly: asking for video without sound may not return a profile that
    // also has sound.
    EXPECT_EQ(c.video, profile->HasVideo());
    EXPECT_EQ(c.audio, profile->HasAudio());
    // FindClosestBitrate takes no version and searches them all, so the two answers are comparable
    // just for version 0.
    if (c.version == 0) {
      EXPECT_EQ(profile->GetBitrate(), sCatalogue->FindClosestBitrate(c.bitrate, c.video, c.audio));
    }
  }
  // With no stream wanted nothing matches, and 0 stands for no bitrate.
  EXPECT_EQ(0u, sCatalogue->FindClosestBitrate(100000, false, false));
}

TEST_F(CatalogueTest, TheCaptureCategoriesOfThisMachine)
{
  // Without hardware inputs both lists are empty; a device that is listed has its names.
  for (long i = 0; i < sCatalogue->GetVideoDeviceCount(); ++i)
    EXPECT_FALSE(sCatalogue->GetVideoDevice(i)->GetDeviceName().IsEmpty());
  EXPECT_EQ(nullptr, sCatalogue->GetVideoDevice(sCatalogue->GetVideoDeviceCount()));
  EXPECT_EQ(nullptr, sCatalogue->GetAudioDevice(-1));
  if (sCatalogue->GetVideoDeviceCount() == 0) {
    EXPECT_STREQ("", sCatalogue->FindFirstVideoCapture());
  }
  // Filled beforehand so that the check below can tell an untouched text from one that was
  // cleared.
  CString connector = "unchanged";
  if (sCatalogue->GetAudioDeviceCount() == 0) {
    EXPECT_STREQ("", sCatalogue->FindFirstAudioCapture(connector));
    EXPECT_STREQ("unchanged", connector);
  }
}

// Catalogues of their own, one at a time or two at once.
class CatalogueListTest : public ::testing::Test {
protected:
  // COM is opened for each test, whose catalogues are local and end before TearDown.
  void SetUp() override { ASSERT_EQ(S_OK, CoInitialize(nullptr)); }
  void TearDown() override { CoUninitialize(); }
};

TEST_F(CatalogueListTest, TheFirstCatalogueIsTheProcesssOwn)
{
  // The rest of the test depends on this: an earlier catalogue still alive would keep the place.
  ASSERT_EQ(nullptr, CDirectShowSystem::sSystem);
  auto* first = new CDirectShowSystem;
  EXPECT_EQ(first, CDirectShowSystem::sSystem);
  auto* second = new CDirectShowSystem;
  EXPECT_EQ(first, CDirectShowSystem::sSystem);
  // Deleting a catalogue that is not the registered one leaves the registration alone.
  delete second;
  EXPECT_EQ(first, CDirectShowSystem::sSystem);
  // A device of the second catalogue is not searched.
  second = new CDirectShowSystem;
  // The search by name looks in sSystem even when called through another object, so a device added
  // here stays unfound.
  second->AddAudioCaptureDevice("Line", "@device:pnp:\\Line");
  EXPECT_EQ(nullptr, second->GetAudioDeviceByName("Line"));
  first->AddAudioCaptureDevice("Line", "@device:pnp:\\Line");
  // A new device is appended, so it is the last one in the first catalogue's list.
  EXPECT_EQ(first->GetAudioDevice(first->GetAudioDeviceCount() - 1), second->GetAudioDeviceByName("Line"));
  // The place becomes empty. The second catalogue is not moved up, although it is still alive.
  delete first;
  EXPECT_EQ(nullptr, CDirectShowSystem::sSystem);
  // Without the process's catalogue there is nothing to search.
  EXPECT_EQ(nullptr, second->GetAudioDeviceByName("Line"));
  delete second;
  EXPECT_EQ(nullptr, CDirectShowSystem::sSystem);
}

TEST_F(CatalogueListTest, DevicesComeAndGoWithBroadcasts)
{
  // Declared outside the block so that it outlives the catalogue and hears the messages of its
  // destruction.
  CRecordingListener listener;
  {
    CDirectShowSystem catalogue;
    // The machine may have devices of its own, so later indexes and counts are taken relative to
    // these.
    long videoBefore = catalogue.GetVideoDeviceCount();
    long audioBefore = catalogue.GetAudioDeviceCount();
    catalogue.AddListener(&listener);
    catalogue.AddVideoCaptureDevice("Camera", "@device:pnp:\\Camera");
    catalogue.AddAudioCaptureDevice("Sound", "@device:pnp:\\Sound");
    catalogue.AddAudioCaptureDevice("Sound", "@device:pnp:\\Sound 2");
    // 4000000 reports an added video device and 4000002 an added audio device; two devices of the
    // same name are both kept.
    EXPECT_EQ((std::vector<long>{4000000, 4000002, 4000002}), listener.mMessages);
    CAudioCaptureDevice* first = catalogue.GetAudioDevice(audioBefore);
    EXPECT_STREQ("@device:pnp:\\Sound", first->GetDisplayName());
    // The first device of that exact name.
    EXPECT_EQ(first, CDirectShowSystem::GetAudioDeviceByName("Sound"));
    EXPECT_EQ(nullptr, CDirectShowSystem::GetAudioDeviceByName("sound"));
    EXPECT_EQ(nullptr, CDirectShowSystem::GetAudioDeviceByName(nullptr));
    if (videoBefore == 0) {
      EXPECT_STREQ("Camera", catalogue.FindFirstVideoCapture());
    }
    if (audioBefore == 0) {
      // The device cannot be bound here: it has no connectors and the text stays.
      CString connector = "kept";
      EXPECT_STREQ("Sound", catalogue.FindFirstAudioCapture(connector));
      EXPECT_STREQ("kept", connector);
    }

    // Removal takes the device out of the list without freeing it, so the test deletes it
    // afterwards.
    catalogue.RemoveAudioDevice(first);
    EXPECT_EQ(4000003, listener.mMessages.back());
    EXPECT_EQ(audioBefore + 1, catalogue.GetAudioDeviceCount());
    delete first;
    // Leaves just the messages of the catalogue's end, which removes the camera and then the
    // second sound device.
    listener.mMessages.clear();
  }
  // The catalogue's end removes each device, the last first, before the broadcaster's own end (0).
  EXPECT_EQ((std::vector<long>{4000001, 4000003, 0}), listener.mMessages);
}

// Creating a name twice makes two entries, and the search starts at the end of the list, so the
// newest is found.
TEST_F(CatalogueListTest, CompressorsOfOneNameAreFoundFromTheLast)
{
  CDirectShowSystem catalogue;
  CVideoCompressor* first = catalogue.CreateVideoCompressor("Codec");
  CVideoCompressor* second = catalogue.CreateVideoCompressor("Codec");
  EXPECT_NE(first, second);
  EXPECT_EQ(second, catalogue.FindVideoCompressor("Codec"));
  EXPECT_EQ(nullptr, catalogue.FindVideoCompressor("codec"));
  CAudioCompressor* audio = catalogue.CreateAudioCompressor("PCM");
  EXPECT_EQ(audio, catalogue.FindAudioCompressor("PCM"));
  // The type's internal name is "PCM", so this search also meets the newest entry first.
  EXPECT_EQ(audio, catalogue.FindAudioCompressor(kAudioPcm));
  catalogue.RemoveAudioCompressor(audio);
  // A PCM compressor of the system may now come to light again, so the check is that the removed
  // one is not returned.
  EXPECT_NE(audio, catalogue.FindAudioCompressor("PCM"));
  delete audio;
  // The cast selects the overload that takes text.
  EXPECT_EQ(nullptr, catalogue.FindVideoCompressor(static_cast<const char*>(nullptr)));
  // The base catalogue loads no profiles.
  EXPECT_EQ(0, catalogue.GetProfileCount());
  EXPECT_FALSE(catalogue.HasProfile(8));
  EXPECT_EQ(nullptr, catalogue.FindCloseMatch(0, 100000, true, true));
}

// Builds a wave type whose format block can be cut to blockSize bytes, in order to offer
// incomplete formats.
CMediaType WaveType(WORD tag, DWORD rate, WORD channels, WORD bits, DWORD bytesPerSecond, ULONG blockSize)
{
  CMediaType type(&MEDIATYPE_Audio);
  type.SetFormatType(&FORMAT_WaveFormatEx);
  // The structure wants channels before rate, unlike the parameters. The fifth field is the size
  // of one sample frame: 2 channels x 16 bits / 8 = 4 bytes. The last one says that no extra data
  // follows.
  WAVEFORMATEX wave{tag, channels, rate, bytesPerSecond, WORD(channels * bits / 8), bits, 0};
  type.SetFormat(reinterpret_cast<BYTE*>(&wave), blockSize);
  return type;
}

TEST_F(CatalogueListTest, OnlyWholeWaveFormatsBecomeSettings)
{
  // Carries no wave format, so it has to be passed over between the usable types.
  CMediaType video(&MEDIATYPE_Video);
  video.SetFormatType(&FORMAT_VideoInfo);
  // Every field read lies in the first 16 bytes; a shorter block is passed over.
  IBaseFilter* source = CTypeOfferingSource::Create({
      WaveType(WAVE_FORMAT_PCM, 44100, 2, 16, 176400, sizeof(WAVEFORMATEX)),
      video,
      WaveType(WAVE_FORMAT_PCM, 8000, 1, 8, 8000, 16),
      WaveType(WAVE_FORMAT_PCM, 22050, 2, 16, 88200, 15),
      WaveType(WAVE_FORMAT_PCM, 11025, 1, 16, 22050, 0),
  });
  ASSERT_NE(nullptr, source);
  CDirectShowSystem catalogue;
  CAudioCompressor compressor;
  // Success means that at least one format was taken over, even though others were skipped.
  EXPECT_TRUE(catalogue.PopulateAudioCompressorSettings(&compressor, source));
  // The whole 18-byte block and the 16-byte one count; those of 15 and 0 bytes do not.
  ASSERT_EQ(2, compressor.GetSettingCount());
  // The bitrate comes from the bytes per second: 8000 x 8 = 64000, and 176400 x 8 = 1411200 for
  // the other. The settings are sorted on the way in, but this check does not depend on it.
  EXPECT_TRUE(compressor.HasSetting(8000, 1, 8, 64000));
  EXPECT_TRUE(compressor.HasSetting(44100, 2, 16, 1411200));
  // Asked by rate alone, so no setting at 22050 Hz may exist in any form.
  EXPECT_FALSE(compressor.HasSetting(22050));

  CAudioCompressor none;
  IBaseFilter* shortOnly = CTypeOfferingSource::Create({WaveType(WAVE_FORMAT_PCM, 22050, 2, 16, 88200, 15), video});
  // Types are offered but none is usable, which gives the same false as having no types.
  EXPECT_FALSE(catalogue.PopulateAudioCompressorSettings(&none, shortOnly));
  EXPECT_EQ(0, none.GetSettingCount());
  EXPECT_FALSE(catalogue.PopulateAudioCompressorSettings(&none, static_cast<IBaseFilter*>(nullptr)));
  EXPECT_FALSE(catalogue.PopulateAudioCompressorSettings(nullptr, source));
  // A filter without a free audio output gives nothing.
  IBaseFilter* videoOnly = CTypeOfferingSource::Create({video});
  EXPECT_FALSE(catalogue.PopulateAudioCompressorSettings(&none, videoOnly));
  // Each source was created with a reference that belongs to the test.
  videoOnly->Release();
  shortOnly->Release();
  source->Release();
}

} // namespace
