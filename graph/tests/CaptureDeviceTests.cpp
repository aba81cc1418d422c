/*
 * Checks how capture wrappers and devices find their filter, list its connectors and switch one of
 * them on, without needing hardware. CFoundAudioCapture replaces the device lookup with the
 * fixture's CConnectorFilter; the wrapper's own Create then puts it into the graph and reads its
 * input pins. Other tests let the normal lookup run with device names it cannot find. The fixtures
 * start COM before a graph is built and stop it after the graph is released.
 */
#include "CCaptureDevice.h"
#include "CCaptureFilter.h"
#include "CDirectShowGraph.h"
#include "CatalogueTestFilters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CaptureFilterTest, SameNameComparesWhatFollowsTheFirstBackslash)
{
  // Far longer than a usual device name, so a comparison that cut names at a fixed length, or
  // searched only the start for the backslash, would fail the last two cases.
  const std::string longName(5000, 'x');
  struct SCase {
    std::string a;
    std::string b;
    bool same;
  };
  const SCase cases[] = {
      {"@device:pnp:\\USB Microphone", "USB MICROPHONE", true},
      {"@device:pnp:\\USB Microphone", "other\\usb microphone", true},
      {"Line-in", "LINE-IN", true},
      {"Line-in", "Line", false},
      // Only the first backslash cuts.
      {"a\\b\\c", "x\\b", false},
      {"a\\b\\c", "x\\B\\C", true},
      {"a\\", "", true},
      {"", "", true},
      {"@device:pnp:\\" + longName, longName, true},
      {longName + "\\a", "A", true},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(c.same, CCaptureFilter::SameName(c.a.c_str(), c.b.c_str())) << c.a << " / " << c.b;
  // A null name counts as an empty one, so it equals "" but not "a".
  EXPECT_TRUE(CCaptureFilter::SameName(nullptr, ""));
  EXPECT_FALSE(CCaptureFilter::SameName(nullptr, "a"));
}

class CaptureTest : public ::testing::Test {
protected:
  // CoInitialize answers S_FALSE when the thread is already initialised, so insisting on S_OK also
  // notices a test that left COM running.
  void SetUp() override { ASSERT_EQ(S_OK, CoInitialize(nullptr)); }
  void TearDown() override { CoUninitialize(); }
};

// An audio capture wrapper that finds the test's connector filter in place of hardware.
class CFoundAudioCapture : public CAudioCapture {
public:
  CFoundAudioCapture(CDirectShowGraph* graph, CConnectorFilter* filter)
      : CAudioCapture(graph, "Audio Capture"), mFilter(filter)
  {
  }
  bool CreateHardwareFilterByCategory(GUID category) override
  {
    mCategory = category;
    // The wrapper gets a reference of its own; the one the fixture holds must last until TearDown.
    mFilter->NonDelegatingAddRef();
    SetFilter(mFilter);
    return true;
  }

  CConnectorFilter* mFilter;
  GUID mCategory = GUID_NULL;
};

// Offers four connectors with two traps: "Microphone" occurs twice, at 1 and 3, and "CD Audio" at
// 2 has no mixer.
class ConnectorTest : public CaptureTest {
protected:
  void SetUp() override
  {
    CaptureTest::SetUp();
    ASSERT_TRUE(mGraph.Create());
    mFilter = CConnectorFilter::Create(
        {{u"Line-in", true}, {u"Microphone", true}, {u"CD Audio", false}, {u"Microphone", true}});
  }
  void TearDown() override
  {
    // The filter and the graph have to go before the base fixture closes COM.
    mFilter->NonDelegatingRelease();
    mGraph.Release();
    CaptureTest::TearDown();
  }

  CDirectShowGraph mGraph;
  CConnectorFilter* mFilter = nullptr;
};

TEST_F(ConnectorTest, TheConnectorsAreTheInputPinsInOrder)
{
  CFoundAudioCapture capture(&mGraph, mFilter);
  ASSERT_TRUE(capture.Create());
  EXPECT_EQ(CLSID_AudioInputDeviceCategory, capture.mCategory);
  IBaseFilter* inGraph = nullptr;
  // The graph knows the filter by the name given to the wrapper. FindFilterByName adds a
  // reference, hence the Release below.
  ASSERT_EQ(S_OK, mGraph.GetGraph()->FindFilterByName(u"Audio Capture", &inGraph));
  EXPECT_EQ(capture.GetFilter(), inGraph);
  inGraph->Release();

  ASSERT_EQ(4, capture.GetAudioConnectorCount());
  const char* names[] = {"Line-in", "Microphone", "CD Audio", "Microphone"};
  for (int i = 0; i < 4; ++i)
    EXPECT_STREQ(names[i], capture.GetAudioConnector(i)->GetName());
  EXPECT_EQ(nullptr, capture.GetAudioConnector(4));
  // The search ignores case, skips a device prefix and takes the first of equal names, so pin 1 is
  // found and not pin 3. "Mic" is merely the start of a name and finds nothing.
  EXPECT_EQ(capture.GetAudioConnector(1), capture.FindAudioConnector("microphone"));
  EXPECT_EQ(capture.GetAudioConnector(2), capture.FindAudioConnector("device\\CD AUDIO"));
  EXPECT_EQ(nullptr, capture.FindAudioConnector("Mic"));

  capture.Release();
  EXPECT_EQ(0, capture.GetAudioConnectorCount());
  EXPECT_EQ(nullptr, capture.GetFilter());
}

TEST_F(ConnectorTest, TheChosenConnectorIsSwitchedOnWithAutomaticGain)
{
  struct SCase {
    const char* connector;
    int activated;
  };
  // The first pin of exactly that name; the pin without mixer, a near name and none change nothing.
  const SCase cases[] = {{"Microphone", 1}, {"Line-in", 0}, {"CD Audio", -1}, {"microphone", -1}, {"", -1}};
  for (const SCase& c : cases) {
    // The filter is shared by the cases, so a pin switched on by an earlier case has to be reset
    // first.
    for (int i = 0; i < mFilter->GetPinCount(); ++i) {
      mFilter->Connector(i)->m_Enabled = FALSE;
      mFilter->Connector(i)->m_MixLevel = 1.0;
    }
    CFoundAudioCapture capture(&mGraph, mFilter);
    // Chosen before Create, which does the switching on. Unlike FindAudioConnector, this match
    // respects case.
    capture.SetAudioConnector(c.connector);
    ASSERT_TRUE(capture.Create());
    for (int i = 0; i < mFilter->GetPinCount(); ++i) {
      // With activated at -1 no index matches, so each pin must still be off with a level of 1.0.
      EXPECT_EQ(i == c.activated, mFilter->Connector(i)->m_Enabled != FALSE) << c.connector << " " << i;
      EXPECT_EQ(i == c.activated ? AMF_AUTOMATICGAIN : 1.0, mFilter->Connector(i)->m_MixLevel) << c.connector;
    }
    capture.Release();
  }
}

TEST_F(CaptureTest, ADeviceTheEnumeratorLacksGivesNoFilterAndNoConnectors)
{
  CDirectShowGraph graph;
  ASSERT_TRUE(graph.Create());
  CAudioCapture capture(&graph, "Audio Capture");
  capture.SetDeviceName("@device:pnp:\\No Such Device");
  EXPECT_FALSE(capture.Create());
  EXPECT_EQ(nullptr, capture.GetFilter());
  EXPECT_EQ(0, capture.GetAudioConnectorCount());
  CVideoCapture video(&graph, "Video Capture");
  video.SetDeviceName("No Such Camera");
  EXPECT_FALSE(video.Create());
  graph.Release();

  // Without a filter graph nothing is looked for.
  CAudioCapture unplaced(nullptr, "Audio Capture");
  EXPECT_FALSE(unplaced.Create());
}

// Counts the capture filters the device makes.
class CCountingDevice : public CAudioCaptureDevice {
public:
  CCaptureFilter* CreateCaptureFilter() override
  {
    ++mMade;
    return CAudioCaptureDevice::CreateCaptureFilter();
  }
  int mMade = 0;
};

TEST_F(CaptureTest, SelectingTwiceBuildsOneGraphAndAnUnselectedDeviceHasNoConnectors)
{
  CCountingDevice device;
  device.SetDeviceName("No Such Device");
  device.SetDisplayName("@device:pnp:\\No Such Device");
  EXPECT_EQ(0, device.GetAudioConnectorCount());
  EXPECT_EQ(nullptr, device.GetAudioConnector(0));
  EXPECT_EQ(nullptr, device.FindAudioConnector("Microphone"));
  device.Select();
  device.Select();
  // The second Select finds the device already selected and makes no further filter.
  EXPECT_EQ(1, device.mMade);
  // The device cannot be found: selected, it still has no connectors.
  EXPECT_EQ(0, device.GetAudioConnectorCount());
  device.Deselect();
  device.Deselect();
  device.Select();
  // Deselecting gave up the first filter, so selecting again makes a second one; the repeated
  // Deselect does no harm to that.
  EXPECT_EQ(2, device.mMade);
}

TEST_F(CaptureTest, TheBaseDeviceMakesNoFilter)
{
  CCaptureDevice device;
  EXPECT_EQ(nullptr, device.CreateCaptureFilter());
  // Selecting has to cope with the null that CreateCaptureFilter returned above.
  device.Select();
  device.Deselect();
}

} // namespace
