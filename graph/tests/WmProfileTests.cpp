/*
 * Checks CWmProfile against the version 8 system profiles of the Windows Media runtime. Each test
 * gets a wrapper from Load, which finds a profile by name through the fixture's manager, and
 * deletes it along with its clones. The tests compare stream counts, sound and picture flags and
 * total bitrates before and after copying or stripping sound, so they depend on the installed
 * system profiles.
 */
#include "CWmProfile.h"

#include "windows.h"

#include <gtest/gtest.h>

namespace {

const char kLan256[] = "Windows Media Video 8 for Local Area Network (256 Kbps)";
const char kAudioOnly[] = "Windows Media Audio 8 for ISDN (CD quality, 96 Kbps)";

// Version 8 system profiles, loaded from the runtime as the catalogue loads them.
class WmProfileTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, WMCreateProfileManager(&mManager));
    ASSERT_EQ(S_OK, mManager->QueryInterface(IID_IWMProfileManager2, reinterpret_cast<void**>(&mManager2)));
    // The version must be chosen before profiles are counted or loaded, since count and index
    // refer to the chosen version's list; the 8 that Load passes on matches it.
    ASSERT_EQ(S_OK, mManager2->SetSystemProfileVersion(WMT_VER_8_0));
  }
  void TearDown() override
  {
    mManager2->Release();
    mManager->Release();
  }

  // Wraps one system profile after another until the name matches, deleting the wrappers that
  // don't. The caller owns the result; null means that no profile has the name, which the tests
  // assert before going on.
  CWmProfile* Load(const char* name)
  {
    DWORD count = 0;
    EXPECT_EQ(S_OK, mManager->GetSystemProfileCount(&count));
    for (DWORD i = 0; i < count; ++i) {
      IWMProfile* profile = nullptr;
      EXPECT_EQ(S_OK, mManager->LoadSystemProfile(i, &profile));
      // The loaded profile is left to the wrapper: this loop never releases it itself.
      auto* made = new CWmProfile(mManager, profile, 8);
      if (made->GetName() == name)
        return made;
      delete made;
    }
    return nullptr;
  }

  static DWORD StreamCount(const CWmProfile& profile)
  {
    DWORD count = 0;
    EXPECT_EQ(S_OK, profile.GetProfile()->GetStreamCount(&count));
    return count;
  }

  IWMProfileManager* mManager = nullptr;
  IWMProfileManager2* mManager2 = nullptr;
};

TEST_F(WmProfileTest, ReadsTheStreamsAndTheirTotalBitrate)
{
  CWmProfile* profile = Load(kLan256);
  ASSERT_NE(nullptr, profile);
  EXPECT_EQ(8, profile->GetVersion());
  EXPECT_TRUE(profile->HasVideo());
  EXPECT_TRUE(profile->HasAudio());
  // One video stream of 224000 and one audio stream of 32000 add up to 256000, the 256 Kbps in the
  // profile's name.
  EXPECT_EQ(224000u + 32000u, profile->GetBitrate());
  delete profile;

  profile = Load(kAudioOnly);
  ASSERT_NE(nullptr, profile);
  EXPECT_FALSE(profile->HasVideo());
  EXPECT_TRUE(profile->HasAudio());
  EXPECT_EQ(96000u, profile->GetBitrate());
  delete profile;
}

TEST_F(WmProfileTest, ACloneIsAProfileOfItsOwnWithTheSameFacts)
{
  CWmProfile* profile = Load(kLan256);
  ASSERT_NE(nullptr, profile);
  CWmProfile* clone = profile->Clone();
  ASSERT_NE(nullptr, clone);
  // Equal facts are not enough: a shared profile object would let a change to one wrapper show up
  // in the other.
  EXPECT_NE(profile->GetProfile(), clone->GetProfile());
  EXPECT_STREQ(kLan256, clone->GetName());
  EXPECT_EQ(8, clone->GetVersion());
  EXPECT_EQ(profile->GetBitrate(), clone->GetBitrate());
  EXPECT_EQ(2u, StreamCount(*clone));
  // The copy's profile outlives the original.
  delete profile;
  EXPECT_TRUE(clone->HasAudio());
  delete clone;
}

TEST_F(WmProfileTest, AVideoOnlyCloneLosesTheSoundStreamAndTheOriginalKeepsIt)
{
  CWmProfile* profile = Load(kLan256);
  ASSERT_NE(nullptr, profile);
  CWmProfile* videoOnly = profile->CloneVideoOnly();
  ASSERT_NE(nullptr, videoOnly);
  EXPECT_EQ(1u, StreamCount(*videoOnly));
  EXPECT_TRUE(videoOnly->HasVideo());
  EXPECT_FALSE(videoOnly->HasAudio());
  EXPECT_EQ(224000u, videoOnly->GetBitrate());
  // Dropping the sound takes 32000 off the copy's 256000, while the original must still count both
  // of its streams.
  EXPECT_EQ(2u, StreamCount(*profile));
  EXPECT_TRUE(profile->HasAudio());
  delete videoOnly;
  delete profile;
}

TEST_F(WmProfileTest, AnAudioProfileMadeVideoOnlyHasNoStreamLeft)
{
  CWmProfile* profile = Load(kAudioOnly);
  ASSERT_NE(nullptr, profile);
  // Unlike CloneVideoOnly this changes the profile in place; its one stream is sound, so count and
  // bitrate both fall to zero.
  profile->MakeVideoOnly();
  EXPECT_EQ(0u, StreamCount(*profile));
  EXPECT_FALSE(profile->HasAudio());
  EXPECT_EQ(0u, profile->GetBitrate());
  delete profile;
}

TEST_F(WmProfileTest, WithoutManagerOrProfileThereIsNoClone)
{
  IWMProfile* loaded = nullptr;
  ASSERT_EQ(S_OK, mManager->LoadSystemProfile(0, &loaded));
  // Any loaded profile will do here, because it is the null manager that has to stop both kinds of
  // clone.
  CWmProfile withoutManager(nullptr, loaded, 8);
  EXPECT_EQ(nullptr, withoutManager.Clone());
  EXPECT_EQ(nullptr, withoutManager.CloneVideoOnly());
  CWmProfile withoutProfile(mManager, nullptr, 8);
  EXPECT_EQ(nullptr, withoutProfile.Clone());
  EXPECT_FALSE(withoutProfile.HasVideo());
  EXPECT_EQ(0u, withoutProfile.GetBitrate());
}

} // namespace
