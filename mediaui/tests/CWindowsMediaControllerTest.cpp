/*
 * Drives a controller over two real drop-down lists, one of versions and one of profiles, and
 * checks the binding both ways: a change in the codec must show in the lists, and a pick by the
 * user must reach the codec. A pick travels from the Qt widget through the host window's command
 * to the controller and on to the codec. The expected lists are worked out from the shared
 * catalogue, so only a few selected names and the versions are fixed here.
 */
#include "CWindowsMediaController.h"

#include "CatalogueEnvironment.h"
#include "ControlHost.h"

#include "CDirectShowSystem.h"
#include "CWmCodec.h"
#include "CWmProfile.h"

#include <gtest/gtest.h>

namespace {

const char kV8Lan256[] = "Windows Media Video 8 for Local Area Network (256 Kbps)";
const char kAudioCd[] = "Audio for CD quality (128 Kbps)";

// The Windows Media page's combos, forwarded as the page does.
class CWindowsMediaControllerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mHost.Add(mVersion, false);
    mHost.Add(mProfile, false);
    mHost.onCommand = [this](CWnd* control, UINT code) {
      if (code == CBN_SELCHANGE && control == &mVersion)
        mController.EnterVersion();
      else if (code == CBN_SELCHANGE && control == &mProfile)
        mController.EnterProfile();
    };
    mController.SetControls(&mVersion, &mProfile);
  }
  // Every listed profile is of the codec's version and has the wanted streams, in the
  // catalogue's order.
  void ExpectProfilesOf(unsigned short version, bool audioOnly)
  {
    CDirectShowSystem& catalogue = Catalogue();
    int previous = -1;
    for (const std::string& name : Items(mProfile)) {
      int index = 0;
      // Name and version must match together, because versions 8 and 9 share names and the name
      // alone could hit the wrong one. Without a match the index ends at the profile count, which
      // the assertion stops before it is used.
      while (index < catalogue.GetProfileCount() &&
             !(catalogue.GetProfile(index)->GetName() == name.c_str() &&
               catalogue.GetProfile(index)->GetVersion() == version))
        ++index;
      ASSERT_LT(index, catalogue.GetProfileCount()) << name;
      CWmProfile* profile = catalogue.GetProfile(index);
      EXPECT_TRUE(profile->HasAudio()) << name;
      EXPECT_EQ(profile->HasVideo(), !audioOnly) << name;
      // Starting from -1 lets index 0 pass, and the strict comparison also rejects a profile
      // listed twice.
      EXPECT_GT(index, previous) << name;
      previous = index;
    }
  }

  // Members are destroyed in reverse order: the controller goes first, then the codec and the
  // lists it was given pointers to, and the host window last.
  CControlHost mHost;
  CComboBox mVersion;
  CComboBox mProfile;
  CWmCodec mCodec;
  CWindowsMediaController mController{false};
};

TEST_F(CWindowsMediaControllerTest, VersionsAndProfilesOfTheRuntimeWithVideo)
{
  mCodec.SetProfile(kV8Lan256);
  mController.SetWmCodec(&mCodec);
  EXPECT_EQ(Items(mVersion), (std::vector<std::string>{"4", "7", "8", "9"}));
  EXPECT_EQ(SelectedText(mVersion), "8");
  ExpectProfilesOf(8, false);
  EXPECT_GT(mProfile.GetCount(), 5);
  EXPECT_EQ(SelectedText(mProfile), kV8Lan256);

  // Version 9's profiles carry version 8's names: the choice stays.
  UserSelect(mVersion, mVersion.FindStringExact(-1, "9"));
  EXPECT_EQ(mCodec.GetVersion(), 9);
  ExpectProfilesOf(9, false);
  EXPECT_EQ(SelectedText(mProfile), kV8Lan256);
  UserSelect(mVersion, mVersion.FindStringExact(-1, "7"));
  ExpectProfilesOf(7, false);
  EXPECT_EQ(mProfile.GetCurSel(), CB_ERR) << "version 7 has no profile of that name";

  UserSelect(mProfile, mProfile.GetCount() - 1);
  EXPECT_EQ(mCodec.GetProfile(), Items(mProfile).back().c_str());

  // A version without profiles keeps the version's selection and lists nothing.
  mCodec.SetVersion(5);
  EXPECT_EQ(SelectedText(mVersion), "7");
  EXPECT_EQ(mProfile.GetCount(), 0);
}

TEST_F(CWindowsMediaControllerTest, AudioOnlyListsTheProfilesWithoutVideo)
{
  CWindowsMediaController audio(true);
  audio.SetControls(&mVersion, &mProfile);
  mCodec.SetVersion(4);
  mCodec.SetProfile(kAudioCd);
  audio.SetWmCodec(&mCodec);
  ExpectProfilesOf(4, true);
  EXPECT_EQ(SelectedText(mProfile), kAudioCd);
  mCodec.SetVersion(8);
  ExpectProfilesOf(8, true);
  EXPECT_GT(mProfile.GetCount(), 0);
  mCodec.SetProfile("");
  EXPECT_EQ(mProfile.GetCurSel(), CB_ERR) << "an empty name selects nothing";
  // This local controller ends before the fixture's codec does, so it is unbound first.
  audio.SetWmCodec(nullptr);
}

} // namespace
