/*
 * Ties two combo boxes to one audio source through a controller and checks that a change on either
 * side reaches the other. Binding a source fills the boxes with device names and the chosen
 * device's inputs, and selects the names the source holds. A user's choice is played in two steps:
 * select in the box, then call the matching Enter method, which writes to the source.
 */
#include "CAudioSourceController.h"

#include "CAudioSource.h"
#include "CatalogueEnvironment.h"
#include "ControlHost.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class AudioSourceControllerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    Catalogue();
    mHost.Add(mDevice, false);
    mHost.Add(mConnector, false);
    mController.SetControls(&mDevice, &mConnector);
  }
  // The binding is dropped here, while the source and both boxes still exist; the members are
  // destroyed later.
  void TearDown() override { mController.SetAudioSource(nullptr); }

  CControlHost mHost;
  CComboBox mDevice, mConnector;
  CAudioSource mSource;
  CAudioSourceController mController;
};

TEST_F(AudioSourceControllerTest, TheDeviceAndItsInputsAreBoundBothWays)
{
  StFakeAudioDevice desk("Desk Microphone", {"Mic In", "Line In"});
  StFakeAudioDevice card("Sound Card", {"Stereo Mix"});
  mSource.SetDevice("Sound Card");
  mSource.SetConnector("Stereo Mix");
  // The source already holds both names, so binding has to select them and not replace them.
  mController.SetAudioSource(&mSource);
  std::vector<std::string> devices = Items(mDevice);
  EXPECT_NE(devices.end(), std::find(devices.begin(), devices.end(), "Desk Microphone"));
  EXPECT_STREQ("Sound Card", SelectedText(mDevice));
  EXPECT_EQ((std::vector<std::string>{"Stereo Mix"}), Items(mConnector));
  EXPECT_STREQ("Stereo Mix", SelectedText(mConnector));

  // Choosing another device lists its inputs; the stored input is none of them.
  UserSelect(mDevice, mDevice.FindStringExact(-1, "Desk Microphone"));
  mController.EnterDevice();
  EXPECT_STREQ("Desk Microphone", mSource.GetDevice());
  EXPECT_EQ((std::vector<std::string>{"Mic In", "Line In"}), Items(mConnector));
  EXPECT_EQ(CB_ERR, mConnector.GetCurSel());
  UserSelect(mConnector, 1);
  mController.EnterConnector();
  EXPECT_STREQ("Line In", mSource.GetConnector());
  // The other direction: a change made on the source shows in the box without an Enter call.
  mSource.SetConnector("Mic In");
  EXPECT_STREQ("Mic In", SelectedText(mConnector));
}

TEST_F(AudioSourceControllerTest, WithoutASourceBothCombosAreDisabled)
{
  mController.SetAudioSource(&mSource);
  EXPECT_TRUE(mDevice.IsWindowEnabled());
  mController.SetAudioSource(nullptr);
  EXPECT_FALSE(mDevice.IsWindowEnabled());
  EXPECT_FALSE(mConnector.IsWindowEnabled());
  // An unknown device lists no inputs.
  mSource.SetDevice("Gone Device");
  mController.SetAudioSource(&mSource);
  EXPECT_EQ(CB_ERR, mDevice.GetCurSel());
  EXPECT_TRUE(Items(mConnector).empty());
}

}  // namespace
