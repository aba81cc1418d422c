#include "CWmVideoWriterMonitor.h"

#include "CVideoType.h"
#include "CWmProfile.h"
#include "CatalogueEnvironment.h"

#include <gtest/gtest.h>

namespace {

const char kV7Broadband384[] = "Windows Media Video 7 for Broadband (384 Kbps)";
const char kV8Lan256[] = "Windows Media Video 8 for Local Area Network (256 Kbps)";
const char kV8AudioCd128[] = "Windows Media Audio 8 for Broadband (CD quality, 128 Kbps)";

class WmVideoWriterMonitorTest : public ::testing::Test {
protected:
  CWmCodec& Codec() { return mType.GetWmCodec(); }
  // What the monitor asks the catalogue for when it must replace a profile.
  static CString Closest(unsigned short version, unsigned long bitrate, bool video)
  {
    CWmProfile* profile = Catalogue().FindCloseMatch(version, bitrate, video, true);
    return profile ? profile->GetName() : CString();
  }

  CVideoType mType;
};

TEST_F(WmVideoWriterMonitorTest, AProfileOfTheVersionStaysAndAMissingOneGivesWayByBitrate)
{
  Codec().SetVersion(8);
  Codec().SetProfile(kV8Lan256);
  CWmVideoWriterMonitor monitor(false);
  monitor.SetMedia(&mType);
  EXPECT_STREQ(kV8Lan256, Codec().GetProfile());

  // Version 7 has no profile of that name: the one nearest to its 256 Kbps takes its place.
  Codec().SetVersion(7);
  EXPECT_STREQ("Windows Media Video 7 for Broadband (256 Kbps)", Codec().GetProfile());
  monitor.SetMedia(nullptr);
}

TEST_F(WmVideoWriterMonitorTest, ANameOfTheNewVersionIsKept)
{
  Codec().SetVersion(8);
  CWmVideoWriterMonitor monitor(false);
  monitor.SetMedia(&mType);
  // Naming a profile alone is not checked; the version switch is.
  Codec().SetProfile(kV7Broadband384);
  EXPECT_STREQ(kV7Broadband384, Codec().GetProfile());
  Codec().SetVersion(7);
  EXPECT_STREQ(kV7Broadband384, Codec().GetProfile());
  monitor.SetMedia(nullptr);
}

TEST_F(WmVideoWriterMonitorTest, ANameOfNoVersionTakesTheDefaultBitrateOrNothing)
{
  CWmVideoWriterMonitor monitor(false);
  monitor.SetMedia(&mType);
  struct SCase {
    unsigned short version;
    const char* profile;
  };
  const SCase cases[] = {
      {8, "Windows Media Video 8 for Pocket PC (150 Kbps)"},
      {7, "Windows Media Video 7 for Dual-channel ISDN (128 Kbps)"},
      // No profile has this version.
      {5, ""},
  };
  for (const SCase& c : cases) {
    Codec().SetVersion(9);
    Codec().SetProfile("No such profile");
    Codec().SetVersion(c.version);
    EXPECT_STREQ(c.profile, Codec().GetProfile()) << c.version;
    EXPECT_STREQ(Closest(c.version, 131072, true), Codec().GetProfile()) << c.version;
  }
  monitor.SetMedia(nullptr);
}

TEST_F(WmVideoWriterMonitorTest, TheAudioOnlyKindKeepsProfilesWithoutPictures)
{
  struct SCase {
    bool audioOnly;
    const char* profile;
  };
  const SCase cases[] = {
      {true, kV8AudioCd128},
      // The profile of pictures and sound nearest to its 128 Kbps.
      {false, "Windows Media Video 8 for Pocket PC (150 Kbps)"},
  };
  for (const SCase& c : cases) {
    CVideoType type;
    type.GetWmCodec().SetVersion(8);
    type.GetWmCodec().SetProfile(kV8AudioCd128);
    CWmVideoWriterMonitor monitor(c.audioOnly);
    // Binding checks the profile at once.
    monitor.SetMedia(&type);
    EXPECT_STREQ(c.profile, type.GetWmCodec().GetProfile()) << c.audioOnly;
    monitor.SetMedia(nullptr);
  }
}

TEST_F(WmVideoWriterMonitorTest, AnUnboundCodecIsLeftAlone)
{
  Codec().SetVersion(8);
  Codec().SetProfile(kV8Lan256);
  {
    CWmVideoWriterMonitor monitor(false);
    monitor.SetMedia(&mType);
    monitor.SetMedia(nullptr);
  }
  Codec().SetVersion(7);
  EXPECT_STREQ(kV8Lan256, Codec().GetProfile());

  // A codec destroyed under its monitor is forgotten.
  CWmVideoWriterMonitor monitor(false);
  {
    CWmCodec codec;
    monitor.SetWmCodec(&codec);
  }
  monitor.UpdateProfile();
  monitor.SetWmCodec(nullptr);
}

}  // namespace
