/*
 * Runs the recording administrators from Create to Release. One test records a piece of the screen
 * for a moment and then examines the finished file with a media probe. The others name a device
 * that does not exist and expect Create to fail without leaving a graph. They share one body, and
 * a table supplies a function that makes each administrator with its own settings.
 */
#include "CAudioRecordingAdministrator.h"
#include "CLiveFeedAdministrator.h"
#include "FilterModuleTest.h"
#include "MediaProbe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using RecordingTest = TFilterModuleTest<>;

// A part of the screen recorded without sound into an AVI file with the recorder's codec,
// through the pulse regulator and without a scaler.
TEST_F(RecordingTest, RecordsTheScreenIntoAnAviFile)
{
  CScreenCaptureAdministrator recorder;
  // Without this the recorder would also want a sound device.
  recorder.SetCaptureAudio(false);
  recorder.SetCapture(kCaptureRectangle);
  recorder.SetX(8);
  recorder.SetY(8);
  recorder.SetWidth(160);
  recorder.SetHeight(120);
  std::string output = Path("Screen/Take.avi");
  recorder.SetFilePath(output.c_str());
  ASSERT_TRUE(recorder.Create());
  ASSERT_TRUE(recorder.Play());
  // Messages are processed for 1.5 seconds while the graph records.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  while (std::chrono::steady_clock::now() < until) {
    QzProcessPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(recorder.Stop());
  // The recorder gives up its graph before the file is probed, so the probe reads a finished file.
  recorder.Release();
  std::map<std::string, std::string> facts = ProbeMedia(output);
  EXPECT_EQ("msvideo1", facts["video.codec_name"]);
  EXPECT_EQ("160", facts["video.width"]);
  EXPECT_EQ("120", facts["video.height"]);
  // Looking up a missing fact gives an empty text, so this says that the file has no sound stream.
  EXPECT_EQ("", facts["audio.codec_name"]);
  // Stopped by its user, the recording is still indexed: about 1.5 s of frames at the
  // regulator's rate.
  double duration = std::atof(facts["format.duration"].c_str());
  EXPECT_NEAR(1.5, duration, 0.4);
  // At 29.97 frames a second, 1.5 seconds make about 45 frames. The count is compared with the
  // measured duration, not with the nominal one, so a slow start does not matter.
  EXPECT_NEAR(duration * 29.97, std::atof(facts["video.nb_frames"].c_str()), 1.5);
  // Counts the packets really read from the file, with a looser bound than the count the file
  // states.
  EXPECT_GT(std::atoi(facts["video.nb_read_packets"].c_str()), 15);
}

struct SDeviceCase {
  const char* name;
  // The output path depends on the fixture's folder, which exists only while a test runs, so it is
  // passed in then.
  std::function<std::unique_ptr<CDirectShowAdministrator>(const std::string& output)> make;
};

void PrintTo(const SDeviceCase& test, std::ostream* out)
{
  *out << test.name;
}

class MissingDeviceTest : public RecordingTest, public ::testing::WithParamInterface<SDeviceCase> {};

// A device that is not there fails the administrator's Create and leaves no graph.
TEST_P(MissingDeviceTest, FailsWithoutTheDevice)
{
  // The case hands over ownership, and the administrator is destroyed at the end of the test.
  std::unique_ptr<CDirectShowAdministrator> administrator = GetParam().make(Path("out.avi"));
  EXPECT_FALSE(administrator->Create());
  EXPECT_EQ(nullptr, administrator->GetGraph());
}

// A constant of the namespace, which the functions in the table can use without capturing it.
const char kNoDevice[] = "No Such Device";

INSTANTIATE_TEST_SUITE_P(
    Administrators, MissingDeviceTest,
    ::testing::Values(SDeviceCase{"AudioRecording",
                                  [](const std::string& output) {
                                    auto recorder = std::make_unique<CAudioRecordingAdministrator>();
                                    recorder->SetAudioSource(kNoDevice);
                                    recorder->SetFilePath(output.c_str());
                                    // The pointer is converted to the base class here, so that all
                                    // cases return the same type.
                                    return std::unique_ptr<CDirectShowAdministrator>(std::move(recorder));
                                  }},
                      SDeviceCase{"ScreenWithSound",
                                  [](const std::string& output) {
                                    auto recorder = std::make_unique<CScreenCaptureAdministrator>();
                                    // The screen itself is available; the missing sound source
                                    // alone must fail the recording.
                                    recorder->SetAudioSource(kNoDevice);
                                    recorder->SetFilePath(output.c_str());
                                    return std::unique_ptr<CDirectShowAdministrator>(std::move(recorder));
                                  }},
                      SDeviceCase{"LiveFeed",
                                  [](const std::string&) {
                                    auto feed = std::make_unique<CLiveFeedAdministrator>();
                                    // Both sources are missing, and the path is left unused
                                    // because this case sets no output file.
                                    feed->SetVideoSource(kNoDevice);
                                    feed->SetAudioSource(kNoDevice);
                                    return std::unique_ptr<CDirectShowAdministrator>(std::move(feed));
                                  }}));

} // namespace
