/*
 * Drives the profile manager through its COM interfaces and checks what it returns, saves, loads
 * and refuses. The fixture gets the manager from the module's exported entry point, and its
 * helpers save a profile as text, load one from text and gather the profiles of a version.
 * Profiles are compared by value: ProfileFacts and StreamFacts read a live profile into plain
 * structs, so two separate objects can be tested for equality. The system profile version is state
 * of the manager, so a test that sets it affects its later calls; each test has its own fixture.
 */
#include "wmsdk.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a round trip must keep of a stream.
struct SStreamFacts {
  GUID type;
  GUID subtype;
  WORD number;
  DWORD bitrate;
  // Width, height and frameTime stay zero for a stream without a video format, as sampleRate and
  // channels do for a video one.
  LONG width;
  LONG height;
  REFERENCE_TIME frameTime;
  DWORD sampleRate;
  WORD channels;

  // Defaulted, so a field added to the struct joins the comparison without further work.
  bool operator==(const SStreamFacts&) const = default;
};

// Streams are compared in order, so a round trip that swaps two of them fails.
struct SProfileFacts {
  std::u16string name;
  std::vector<SStreamFacts> streams;

  bool operator==(const SProfileFacts&) const = default;
};

// Reads the stream through the config and its media properties. The config is only borrowed: the
// caller releases it. The checks are EXPECT because ASSERT works only in functions returning void.
SStreamFacts StreamFacts(IWMStreamConfig* config)
{
  // Zeroed, so the fields that the stream's kind leaves unset compare equal.
  SStreamFacts facts = {};
  EXPECT_EQ(S_OK, config->GetStreamType(&facts.type));
  EXPECT_EQ(S_OK, config->GetStreamNumber(&facts.number));
  EXPECT_EQ(S_OK, config->GetBitrate(&facts.bitrate));
  IWMMediaProps* props = nullptr;
  EXPECT_EQ(S_OK, config->QueryInterface(IID_IWMMediaProps, reinterpret_cast<void**>(&props)));
  DWORD size = 0;
  // The first call answers only the size, which covers the record and the format block behind it.
  EXPECT_EQ(S_OK, props->GetMediaType(nullptr, &size));
  std::vector<BYTE> buffer(size);
  auto* type = reinterpret_cast<WM_MEDIA_TYPE*>(buffer.data());
  EXPECT_EQ(S_OK, props->GetMediaType(type, &size));
  // The record and its format block lie in buffer, so they can still be read after the release.
  props->Release();
  facts.subtype = type->subtype;
  if (type->formattype == WMFORMAT_VideoInfo) {
    auto* header = reinterpret_cast<WMVIDEOINFOHEADER*>(type->pbFormat);
    facts.width = header->bmiHeader.biWidth;
    facts.height = header->bmiHeader.biHeight;
    facts.frameTime = header->AvgTimePerFrame;
    // The first field of the subtype GUID carries the codec's code, which the bitmap header must
    // repeat.
    EXPECT_EQ(type->subtype.Data1, header->bmiHeader.biCompression);
  } else {
    EXPECT_EQ(WMFORMAT_WaveFormatEx, type->formattype);
    // The block is a WAVEFORMATEX read byte by byte, low byte first: format tag at 0, channels at
    // 2, sample rate at 4. The rate bytes 44 AC 00 00 (hex) give 0xAC44, which is 44100.
    const BYTE* wave = type->pbFormat;
    EXPECT_EQ(type->subtype.Data1, DWORD(wave[0] | wave[1] << 8));
    facts.channels = WORD(wave[2] | wave[3] << 8);
    facts.sampleRate = DWORD(wave[4] | wave[5] << 8 | wave[6] << 16 | wave[7] << 24);
  }
  return facts;
}

SProfileFacts ProfileFacts(IWMProfile* profile)
{
  SProfileFacts facts;
  DWORD length = 0;
  EXPECT_EQ(S_OK, profile->GetName(nullptr, &length));
  // The length counts the terminating zero, so a name of 3 characters needs 4; the zero is cut off
  // again after the second call.
  facts.name.resize(length);
  EXPECT_EQ(S_OK, profile->GetName(facts.name.data(), &length));
  facts.name.resize(length - 1);
  DWORD count = 0;
  EXPECT_EQ(S_OK, profile->GetStreamCount(&count));
  for (DWORD i = 0; i < count; ++i) {
    IWMStreamConfig* config = nullptr;
    EXPECT_EQ(S_OK, profile->GetStream(i, &config));
    facts.streams.push_back(StreamFacts(config));
    // GetStream hands out a reference, which must be dropped once the facts are copied.
    config->Release();
  }
  return facts;
}

// Turns each char into one UTF-16 unit without decoding, so it suits ASCII text only.
std::u16string Wide(const char* text)
{
  return std::u16string(text, text + strlen(text));
}

// A manager reached as the engine reaches it: through the module of the runtime's name.
class ProfileManager : public ::testing::Test {
protected:
  // A failed ASSERT here skips the test body but not TearDown, which therefore checks each member
  // before releasing it.
  void SetUp() override
  {
    mModule = LoadLibraryA("wmvcore.dll");
    ASSERT_NE(nullptr, mModule);
    FARPROC address = GetProcAddress(mModule, "WMCreateProfileManager");
    auto create = reinterpret_cast<LPFNWMCREATEPROFILEMANAGER>(reinterpret_cast<void*>(address));
    ASSERT_NE(nullptr, create);
    ASSERT_EQ(S_OK, create(&mManager));
    // A second reference to the manager, released separately from mManager.
    ASSERT_EQ(S_OK, mManager->QueryInterface(IID_IWMProfileManager2, reinterpret_cast<void**>(&mManager2)));
  }
  void TearDown() override
  {
    if (mManager2)
      mManager2->Release();
    if (mManager)
      mManager->Release();
    // Last, because the interfaces released above came from this module.
    if (mModule)
      FreeLibrary(mModule);
  }

  // Asks for the length, then for the text, and drops the terminating zero that the length
  // includes.
  std::u16string Save(IWMProfile* profile)
  {
    DWORD length = 0;
    EXPECT_EQ(S_OK, mManager->SaveProfile(profile, nullptr, &length));
    std::u16string text(length, u'\0');
    EXPECT_EQ(S_OK, mManager->SaveProfile(profile, text.data(), &length));
    text.resize(length - 1);
    return text;
  }

  HRESULT Load(const std::u16string& text, IWMProfile** profile)
  {
    return mManager->LoadProfileByData(text.c_str(), profile);
  }

  // Leaves the manager set to the given version, and later calls in the same test see that.
  std::vector<SProfileFacts> SystemProfiles(WMT_VERSION version)
  {
    std::vector<SProfileFacts> all;
    EXPECT_EQ(S_OK, mManager2->SetSystemProfileVersion(version));
    DWORD count = 0;
    EXPECT_EQ(S_OK, mManager->GetSystemProfileCount(&count));
    for (DWORD i = 0; i < count; ++i) {
      IWMProfile* profile = nullptr;
      EXPECT_EQ(S_OK, mManager->LoadSystemProfile(i, &profile));
      all.push_back(ProfileFacts(profile));
      profile->Release();
    }
    return all;
  }

  HMODULE mModule = nullptr;
  IWMProfileManager* mManager = nullptr;
  IWMProfileManager2* mManager2 = nullptr;
};

// Runs the fixture once for each version listed in the instantiation below.
class SystemProfileVersion : public ProfileManager, public ::testing::WithParamInterface<WMT_VERSION> {};

// Loads each system profile, saves it as text, loads that text and expects equal facts.
TEST_P(SystemProfileVersion, EverySystemProfileSurvivesTextRoundTrip)
{
  ASSERT_EQ(S_OK, mManager2->SetSystemProfileVersion(GetParam()));
  DWORD count = 0;
  ASSERT_EQ(S_OK, mManager->GetSystemProfileCount(&count));
  EXPECT_GE(count, 10u);
  for (DWORD i = 0; i < count; ++i) {
    IWMProfile* system = nullptr;
    ASSERT_EQ(S_OK, mManager->LoadSystemProfile(i, &system));
    SProfileFacts expected = ProfileFacts(system);
    EXPECT_FALSE(expected.streams.empty());
    IWMProfile* loaded = nullptr;
    ASSERT_EQ(S_OK, Load(Save(system), &loaded));
    // The name is narrowed only to label a failure with the profile concerned.
    EXPECT_EQ(expected, ProfileFacts(loaded)) << std::string(expected.name.begin(), expected.name.end());
    loaded->Release();
    system->Release();
  }
  IWMProfile* none = nullptr;
  // The valid indexes end at count - 1, so count is the first one refused.
  EXPECT_EQ(E_INVALIDARG, mManager->LoadSystemProfile(count, &none));
  EXPECT_EQ(nullptr, none);
}

INSTANTIATE_TEST_SUITE_P(Versions, SystemProfileVersion,
                         ::testing::Values(WMT_VER_4_0, WMT_VER_7_0, WMT_VER_8_0, WMT_VER_9_0));

TEST_F(ProfileManager, VersionNineOffersTheProfilesOfVersionEight)
{
  std::vector<SProfileFacts> eight = SystemProfiles(WMT_VER_8_0);
  // Must run after the version 8 list is taken, since it leaves the manager at version 9, which is
  // checked next.
  EXPECT_EQ(eight, SystemProfiles(WMT_VER_9_0));
  WMT_VERSION version;
  ASSERT_EQ(S_OK, mManager2->GetSystemProfileVersion(&version));
  EXPECT_EQ(WMT_VER_9_0, version);
  // Version 5 is not among the WMT_VERSION values and is refused.
  EXPECT_EQ(E_INVALIDARG, mManager2->SetSystemProfileVersion(WMT_VERSION(0x00050000)));
}

// Checks the codec of each stream in the system profiles. Version 9 has no row because the test
// above shows that its profiles equal those of version 8.
TEST_F(ProfileManager, EachVersionEncodesWithItsOwnCodecs)
{
  const struct {
    WMT_VERSION version;
    GUID video;
    GUID audio;
  } cases[] = {
    {WMT_VER_4_0, WMMEDIASUBTYPE_MP43, WMMEDIASUBTYPE_MSAUDIO1},
    {WMT_VER_7_0, WMMEDIASUBTYPE_WMV1, WMMEDIASUBTYPE_WMAudioV2},
    {WMT_VER_8_0, WMMEDIASUBTYPE_WMV2, WMMEDIASUBTYPE_WMAudioV2},
  };
  for (const auto& c : cases) {
    // The counts prove that the loops met both kinds of stream; without them an empty list would
    // pass.
    int video = 0;
    int audio = 0;
    for (const SProfileFacts& profile : SystemProfiles(c.version)) {
      for (const SStreamFacts& stream : profile.streams) {
        if (stream.type == WMMEDIATYPE_Video) {
          EXPECT_EQ(c.video, stream.subtype);
          EXPECT_GT(stream.width, 0);
          EXPECT_GT(stream.frameTime, 0);
          ++video;
        } else {
          EXPECT_EQ(c.audio, stream.subtype);
          EXPECT_GE(stream.sampleRate, 8000u);
          ++audio;
        }
      }
    }
    EXPECT_GT(video, 0);
    EXPECT_GT(audio, 0);
  }
}

TEST_F(ProfileManager, TextIsHandedOutByLengthFirst)
{
  IWMProfile* profile = nullptr;
  ASSERT_EQ(S_OK, mManager->LoadSystemProfile(0, &profile));
  DWORD length = 0;
  ASSERT_EQ(S_OK, mManager->SaveProfile(profile, nullptr, &length));
  std::u16string text(length, u'x');
  // One character too few: the call must fail and write the full length back into shorter.
  DWORD shorter = length - 1;
  EXPECT_EQ(ASF_E_BUFFERTOOSMALL, mManager->SaveProfile(profile, text.data(), &shorter));
  EXPECT_EQ(length, shorter);
  EXPECT_EQ(E_POINTER, mManager->SaveProfile(profile, text.data(), nullptr));
  EXPECT_EQ(E_POINTER, mManager->SaveProfile(nullptr, text.data(), &length));
  profile->Release();
}

TEST_F(ProfileManager, RemovingStreamsChangesOnlyTheCopy)
{
  ASSERT_EQ(S_OK, mManager2->SetSystemProfileVersion(WMT_VER_8_0));
  IWMProfile* system = nullptr;
  // The steps below need a profile with audio first and video second; the checks on stream count
  // and remaining type guard that choice.
  ASSERT_EQ(S_OK, mManager->LoadSystemProfile(6, &system));
  SProfileFacts original = ProfileFacts(system);
  ASSERT_EQ(2u, original.streams.size());
  IWMProfile* copy = nullptr;
  // Going through text gives a separate object, so removing its stream cannot reach the system
  // profile.
  ASSERT_EQ(S_OK, Load(Save(system), &copy));
  IWMStreamConfig* audio = nullptr;
  ASSERT_EQ(S_OK, copy->GetStream(0, &audio));
  EXPECT_EQ(S_OK, copy->RemoveStream(audio));
  // The reference held here keeps the stream alive, but it no longer belongs to the profile.
  EXPECT_EQ(NS_E_INVALID_STREAM, copy->RemoveStream(audio));
  audio->Release();
  SProfileFacts videoOnly = ProfileFacts(copy);
  ASSERT_EQ(1u, videoOnly.streams.size());
  EXPECT_EQ(WMMEDIATYPE_Video, videoOnly.streams[0].type);
  EXPECT_EQ(original, ProfileFacts(system));
  copy->Release();
  system->Release();
}

TEST_F(ProfileManager, StreamsAreBuiltAddedAndChecked)
{
  IWMProfile* profile = nullptr;
  ASSERT_EQ(S_OK, mManager->CreateEmptyProfile(WMT_VER_7_0, &profile));
  IWMStreamConfig* stream = nullptr;
  ASSERT_EQ(S_OK, profile->CreateNewStream(WMMEDIATYPE_Video, &stream));
  EXPECT_EQ(E_INVALIDARG, profile->AddStream(stream)) << "no number and no bit rate yet";
  IWMVideoMediaProps* props = nullptr;
  ASSERT_EQ(S_OK, stream->QueryInterface(IID_IWMVideoMediaProps, reinterpret_cast<void**>(&props)));
  // Room for the record and the video header that follows it.
  BYTE buffer[sizeof(WM_MEDIA_TYPE) + sizeof(WMVIDEOINFOHEADER)];
  DWORD size = sizeof buffer;
  auto* type = reinterpret_cast<WM_MEDIA_TYPE*>(buffer);
  ASSERT_EQ(S_OK, props->GetMediaType(type, &size));
  EXPECT_EQ(WMMEDIASUBTYPE_WMV1, type->subtype);
  auto* header = reinterpret_cast<WMVIDEOINFOHEADER*>(type->pbFormat);
  header->bmiHeader.biWidth = 640;
  header->bmiHeader.biHeight = 480;
  // In units of 100 nanoseconds: 400000 is 40 ms a frame, or 25 frames a second.
  header->AvgTimePerFrame = 400000;
  EXPECT_EQ(S_OK, props->SetMediaType(type));
  // Too wide, so it is refused; the width of 640 read back at the end shows that the accepted
  // format stayed.
  header->bmiHeader.biWidth = 100000;
  EXPECT_EQ(E_INVALIDARG, props->SetMediaType(type));
  props->Release();
  EXPECT_EQ(S_OK, stream->SetStreamNumber(1));
  EXPECT_EQ(S_OK, stream->SetBitrate(500000));
  EXPECT_EQ(S_OK, profile->AddStream(stream));
  EXPECT_EQ(E_INVALIDARG, profile->AddStream(stream)) << "the number is taken";
  stream->Release();
  SProfileFacts facts = ProfileFacts(profile);
  ASSERT_EQ(1u, facts.streams.size());
  EXPECT_EQ(640, facts.streams[0].width);
  EXPECT_EQ(400000, facts.streams[0].frameTime);
  profile->Release();
}

// Texts that are not profiles; each must be refused without a profile being made.
TEST_F(ProfileManager, RefusesTextThatIsNoProfile)
{
  IWMProfile* system = nullptr;
  ASSERT_EQ(S_OK, mManager->LoadSystemProfile(6, &system));
  std::u16string saved = Save(system);
  std::string good(saved.begin(), saved.end());
  system->Release();
  // Changes the first match only, and reports a pattern the saved text lacks, since such a case
  // would test nothing.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    size_t at = text.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    return text.replace(at, from.size(), to);
  };
  // Many edits replace just the start of an attribute, so the new characters go in front of the
  // old value: a width of 320 would become -320 or 99999320.
  const std::string cases[] = {
    "",
    "not a profile",
    "<other version=\"8\" name=\"x\" description=\"\"/>",
    "<wmprofile version=\"8\" name=\"x\" description=\"\">",
    "<wmprofile version=\"5\" name=\"x\" description=\"\"/>",
    "<wmprofile version=\"8\" name=\"x\"/>",
    "<wmprofile version=\"8\" name=\"x\" description=\"\" extra=\"1\"/>",
    "<!DOCTYPE wmprofile [<!ENTITY a \"aaaa\">]><wmprofile version=\"8\" name=\"&a;\" description=\"\"/>",
    good + "<wmprofile version=\"8\" name=\"x\" description=\"\"/>",
    replaced("kind=\"video\"", "kind=\"text\""),
    replaced("width=\"", "width=\"-"),
    replaced("width=\"", "width=\"99999"),
    replaced("samplerate=\"", "samplerate=\"9"),
    replaced("number=\"2\"", "number=\"1\""),
    replaced("number=\"2\"", "number=\"64\""),
    replaced("frametime=\"", "frametime=\"x"),
    replaced("codec=\"{", "codec=\"{0"),
    replaced("codec=\"{3", "codec=\"{4"),
    replaced(" quality=", " bogus=\"1\" quality="),
    replaced("/>", "><stream/></stream>"),
    replaced("bitrate=\"64000\"", "bitrate=\"0\""),
    replaced("connection=\"", "connection=\"" + std::string(300, 'c')),
  };
  for (const std::string& text : cases) {
    // Starts as a non-null marker, so the check for null proves that a refused load clears the
    // pointer.
    IWMProfile* profile = reinterpret_cast<IWMProfile*>(1);
    EXPECT_EQ(E_INVALIDARG, Load(Wide(text.c_str()), &profile)) << text;
    EXPECT_EQ(nullptr, profile);
  }
  IWMProfile* profile = nullptr;
  // The unedited text must load, which shows that the refusals above come from the edits.
  EXPECT_EQ(S_OK, Load(Wide(good.c_str()), &profile));
  profile->Release();
  EXPECT_EQ(E_POINTER, mManager->LoadProfileByData(nullptr, &profile));
  EXPECT_EQ(E_INVALIDARG, Load(std::u16string(70000, u' '), &profile));
}

} // namespace
