#include "CAudioSourceMonitor.h"

#include "CAudioSource.h"
#include "CatalogueEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(AudioSourceMonitorTest, ADeviceBringsItsFirstMicrophoneInput)
{
  StFakeAudioDevice lineFirst("Sound Card", {"Line In", "CD Audio", "Microphone", "Front mic"});
  StFakeAudioDevice lowerCase("Headset", {"Line", "Headset mic"});
  StFakeAudioDevice noMicrophone("Mixer", {"Line In", "MICROPHONE", "Aux"});
  StFakeAudioDevice noInputs("Silent", {});
  struct SCase {
    const char* device;
    const char* connector;
  };
  const SCase cases[] = {
      {"Headset", "Headset mic"},
      {"Sound Card", "Microphone"},
      // Neither "Mic" nor "mic": no input.
      {"Mixer", ""},
      {"Silent", ""},
      {"Sound Card", "Microphone"},
  };
  CAudioSource source;
  source.SetDevice("Sound Card");
  source.SetConnector("kept");
  CAudioSourceMonitor monitor;
  monitor.SetAudioSource(&source);
  // A source that has a device keeps it, and its input, when bound.
  EXPECT_STREQ("kept", source.GetConnector());
  for (const SCase& c : cases) {
    source.SetConnector("before");
    source.SetDevice(c.device);
    EXPECT_STREQ(c.connector, source.GetConnector()) << c.device;
  }
  // A device the catalogue does not know changes nothing.
  source.SetConnector("before");
  source.SetDevice("Unplugged");
  EXPECT_STREQ("before", source.GetConnector());
  // The selection is undone: the device's inputs are known only while selected.
  EXPECT_EQ(0, lineFirst.Get()->GetAudioConnectorCount());
  monitor.SetAudioSource(nullptr);
}

TEST(AudioSourceMonitorTest, ASourceWithoutADeviceGetsTheFirstOne)
{
  StFakeAudioDevice device("Sound Card", {"Microphone"});
  const CString first = Catalogue().GetAudioDevice(0)->GetDeviceName();
  CAudioSource source;
  CAudioSourceMonitor monitor;
  monitor.SetAudioSource(&source);
  EXPECT_STREQ(first, source.GetDevice());
  if (first == "Sound Card") {
    EXPECT_STREQ("Microphone", source.GetConnector());
  }
  monitor.SetAudioSource(nullptr);
  // Unbound, the source is left alone.
  source.SetDevice("");
  EXPECT_STREQ("", source.GetDevice());
  {
    CAudioSource gone;
    gone.SetDevice("Sound Card");
    monitor.SetAudioSource(&gone);
  }
  monitor.SetAudioSource(nullptr);
}

}  // namespace
