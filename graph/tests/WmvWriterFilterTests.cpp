/*
 * Runs CWmvWriterFilter in a real filter graph and reads back, through the writer's own
 * configuration interface, which profile it ended up with. Settings go in before Create, which
 * picks a profile by name or, when the name is empty, by bitrate and wanted streams. The choice
 * depends on a CWindowsMediaSystem being alive, although the writer is never handed one. Each test
 * gets a fresh graph and a temporary folder for the output file.
 */
#include "CDirectShowGraph.h"
#include "CWindowsMediaSystem.h"
#include "CWmProfile.h"
#include "CWmvWriterFilter.h"
#include "dshow_writers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const char kLan256[] = "Windows Media Video 8 for Local Area Network (256 Kbps)";

class WmvWriterFilterTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_TRUE(mGraph.Create());
    // The process id keeps test runs that go on at the same time out of each other's folder.
    mFolder = std::filesystem::temp_directory_path() / ("qzwmvwriter" + std::to_string(getpid()));
    std::filesystem::create_directories(mFolder);
  }
  void TearDown() override
  {
    // The graph goes first, so that its filters are gone before the folder is deleted and before
    // COM shuts down.
    mGraph.Release();
    std::filesystem::remove_all(mFolder);
    CoUninitialize();
  }

  std::string Path() const { return (mFolder / "show.wmv").string(); }

  // The profile the writer was configured with: its name and its streams, video first.
  struct SConfigured {
    std::string name;
    int videos = 0;
    int audios = 0;
  };
  // Asks the writer filter for its current profile and counts that profile's streams. Without a
  // filter, or without the configuration interface, the result stays empty with zero counts, so a
  // mismatch shows up in the caller's expectations.
  static SConfigured Configured(CWmvWriterFilter& writer)
  {
    SConfigured configured;
    IConfigAsfWriter* config = nullptr;
    if (!writer.GetFilter() ||
        FAILED(writer.GetFilter()->QueryInterface(IID_IConfigAsfWriter, reinterpret_cast<void**>(&config))))
      return configured;
    IWMProfile* profile = nullptr;
    if (SUCCEEDED(config->GetCurrentProfile(&profile))) {
      WCHAR name[256] = {};
      // The length goes in as the buffer's size in characters, not bytes.
      DWORD length = 256;
      profile->GetName(name, &length);
      configured.name = CString(name).Str();
      DWORD count = 0;
      profile->GetStreamCount(&count);
      // Whatever is not video counts as sound, so a profile with one stream of each kind gives 1
      // and 1.
      for (DWORD i = 0; i < count; ++i) {
        IWMStreamConfig* stream = nullptr;
        GUID type = GUID_NULL;
        profile->GetStream(i, &stream);
        stream->GetStreamType(&type);
        stream->Release();
        (type == MEDIATYPE_Video ? configured.videos : configured.audios)++;
      }
      profile->Release();
    }
    config->Release();
    return configured;
  }

  CDirectShowGraph mGraph;
  std::filesystem::path mFolder;
};

TEST_F(WmvWriterFilterTest, ChoosesTheProfileByNameOrByTheNearestBitrate)
{
  // Never passed to the writer, but it has to live through the loop:
  // WithoutACatalogueThereIsNoProfile shows that the same calls fail when there is none.
  CWindowsMediaSystem catalogue;
  struct SCase {
    const char* profileName;
    bool video;
    bool audio;
    unsigned long bitrate;
    const char* configured;
    int videos;
    int audios;
  };
  // Rows with a name leave the bitrate at 0, as it plays no part there. Rows without one show the
  // nearest match: 100000 with sound only gives the 96 Kbps profile, 4000 away.
  const SCase cases[] = {
      {kLan256, true, true, 0, kLan256, 1, 1},
      // Without sound the named profile's video-only copy.
      {kLan256, true, false, 0, kLan256, 1, 0},
      // The name alone decides the streams that have pictures.
      {kLan256, false, true, 0, kLan256, 1, 1},
      {"Video for broadband NTSC (256 Kbps)", true, true, 0, "Video for broadband NTSC (256 Kbps)", 1, 1},
      // The default of 65536 bit/s: 64000 in versions 4 and 7, the earlier wins.
      {"", true, true, 0x10000, "Video for single-channel ISDN (64 Kbps)", 1, 1},
      {"", true, false, 0x10000, "Windows Media Video 8 for Dial-up Modem (No audio, 56 Kbps)", 1, 0},
      {"", false, true, 100000, "Audio for near-CD quality (96 Kbps)", 0, 1},
      {"", true, true, 700000, "Windows Media Video 7 for Broadband Film Content (700 Kbps)", 1, 1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.profileName << " " << c.video << c.audio << " " << c.bitrate);
    CWmvWriterFilter writer(&mGraph, "WMV Writer");
    writer.SetFilePath(Path().c_str());
    writer.SetProfileName(c.profileName);
    writer.SetWantVideo(c.video);
    writer.SetWantAudio(c.audio);
    // Zero means that the row sets no bitrate and the writer keeps its own.
    if (c.bitrate)
      writer.SetBitrate(c.bitrate);
    ASSERT_TRUE(writer.Create());
    SConfigured configured = Configured(writer);
    EXPECT_EQ(c.configured, configured.name);
    EXPECT_EQ(c.videos, configured.videos);
    EXPECT_EQ(c.audios, configured.audios);
    // The wrapper's pins are the writer's inputs for the profile's streams.
    EXPECT_EQ(c.videos > 0, writer.GetVideoPin()->GetPin() != nullptr);
    // A stream that the profile lacks must leave its wrapper pin empty, so a video-only copy has
    // no audio pin to connect.
    EXPECT_EQ(c.audios > 0, writer.GetAudioPin()->GetPin() != nullptr);
    writer.Release();
    EXPECT_EQ(nullptr, writer.GetFilter());
  }
  // The catalogue's own profile keeps its sound after a video-only copy was used.
  EXPECT_TRUE(catalogue.GetProfile(0, kLan256)->HasAudio());
}

TEST_F(WmvWriterFilterTest, FailsWhenNoProfileFits)
{
  // With a catalogue present, each failure below comes from the choice of profile and not from a
  // missing list.
  CWindowsMediaSystem catalogue;
  struct SCase {
    const char* profileName;
    bool video;
    bool audio;
  };
  const SCase cases[] = {
      {"No such profile", true, true},
      // A case-different name is another name.
      {"windows media video 8 for local area network (256 kbps)", true, true},
      // A sound profile without its sound has no stream left to write.
      {"Audio for CD quality (128 Kbps)", true, false},
      {"", false, false},
  };
  for (const SCase& c : cases) {
    CWmvWriterFilter writer(&mGraph, "WMV Writer");
    writer.SetFilePath(Path().c_str());
    writer.SetProfileName(c.profileName);
    writer.SetWantVideo(c.video);
    writer.SetWantAudio(c.audio);
    EXPECT_FALSE(writer.Create()) << c.profileName;
    // Release also runs after a failed Create, so it must cope with a writer that was only partly
    // set up.
    writer.Release();
  }
}

TEST_F(WmvWriterFilterTest, WithoutACatalogueThereIsNoProfile)
{
  // The other tests keep their catalogue in a local variable, so none may be registered any more
  // when this one starts.
  ASSERT_EQ(nullptr, CDirectShowSystem::sSystem);
  // The empty name takes the route by bitrate, the other the route by name; both must fail.
  for (const char* name : {"", kLan256}) {
    CWmvWriterFilter writer(&mGraph, "WMV Writer");
    writer.SetFilePath(Path().c_str());
    writer.SetProfileName(name);
    EXPECT_FALSE(writer.Create()) << name;
    // Called directly as well, so that the refusal is seen in the configuring methods themselves
    // and not just in Create.
    EXPECT_FALSE(writer.ConfigureByBitrate(100000, true, true));
    EXPECT_FALSE(writer.ConfigureByName(kLan256, true, true));
  }
}

TEST_F(WmvWriterFilterTest, IsAddedToTheGraphUnderItsName)
{
  CWindowsMediaSystem catalogue;
  CWmvWriterFilter writer(&mGraph, "WMV Writer");
  writer.SetFilePath(Path().c_str());
  // Neither a name nor a bitrate is set, so Create has to succeed on the writer's defaults.
  ASSERT_TRUE(writer.Create());
  IBaseFilter* found = nullptr;
  ASSERT_EQ(S_OK, mGraph.GetGraph()->FindFilterByName(u"WMV Writer", &found));
  EXPECT_EQ(writer.GetFilter(), found);
  // FindFilterByName hands out a reference of its own, which has to be given back.
  found->Release();
  // A second configuration replaces the first while the writer is stopped.
  EXPECT_TRUE(writer.ConfigureByName(kLan256, true, false));
  // The video-only copy has replaced a configuration chosen with the writer's defaults, so no
  // sound stream may remain.
  EXPECT_EQ(0, Configured(writer).audios);
  writer.Release();
  EXPECT_NE(S_OK, mGraph.GetGraph()->FindFilterByName(u"WMV Writer", &found));
}

} // namespace
