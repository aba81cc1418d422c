/*
 * Tests a monitor that links a video type to an output file and to the type's own video output. A
 * container change makes it replace the file's extension, and choosing the DV compressor makes it
 * put the output into a DV picture size and rate. The monitor acts on announcements from the
 * objects it is bound to, so most tests bind first, change a setting and then read the file path
 * or the output. Others cover binding, unbinding and records that are destroyed first.
 */
#include "CVideoWriterMonitor2.h"

#include "CPersistFile.h"
#include "CVideoType.h"
#include "ChangeRecorder.h"

#include <gtest/gtest.h>

namespace {

class VideoWriterMonitorTest : public testing::Test {
protected:
  void SetUp() override
  {
    file.SetFilePath("/home/ann/out/show.avi");
    monitor.SetFile(&file);
    monitor.SetMedia(&type);
  }
  // Unbinds while the type and the file are still alive; the fixture's members are destroyed only
  // after this.
  void TearDown() override
  {
    monitor.SetMedia(nullptr);
    monitor.SetFile(nullptr);
  }

  CVideoType type;
  CPersistFile file;
  CVideoWriterMonitor2 monitor;
};

TEST_F(VideoWriterMonitorTest, TheExtensionFollowsTheContainer)
{
  // The steps share one file, so each starts from the path the previous one left and their order
  // matters. That is how the last two show that a lost extension is not added again, although
  // GetFileExtension reports one.
  struct {
    ESplitterType container;
    const char* extension;
    const char* path;
  } steps[] = {
    {kSplitterWindowsMedia, "wmv", "/home/ann/out/show.wmv"},
    {kSplitterQuickTime, "mov", "/home/ann/out/show.mov"},
    {kSplitterWav, "wav", "/home/ann/out/show.wav"},
    {kSplitterMp3, "mp3", "/home/ann/out/show.mp3"},
    {kSplitterAvi, "avi", "/home/ann/out/show.avi"},
    // Containers without an extension remove it, and it never comes back.
    {kSplitterMpeg1, "", "/home/ann/out/show"},
    {kSplitterAvi, "avi", "/home/ann/out/show"},
    {kSplitterWindowsMedia, "wmv", "/home/ann/out/show"},
  };
  for (const auto& step : steps) {
    type.SetSplitterType(step.container);
    EXPECT_EQ(monitor.GetFileExtension(), step.extension) << step.container;
    EXPECT_EQ(file.GetFilePath(), step.path) << step.container;
  }
}

TEST_F(VideoWriterMonitorTest, ContainersWithoutExtension)
{
  // 99 is none of the named containers used here and must give an empty extension too.
  for (ESplitterType container : {kSplitterNone, kSplitterDvCamcorder, kSplitterMod, ESplitterType(99)}) {
    type.SetSplitterType(container);
    EXPECT_EQ(monitor.GetFileExtension(), "") << container;
  }
  monitor.SetMedia(nullptr);
  EXPECT_EQ(monitor.GetFileExtension(), "");
}

TEST(CVideoWriterMonitor2Test, BindingATypeGivesTheBoundFileItsExtension)
{
  CVideoType type;
  type.SetSplitterType(kSplitterWindowsMedia);
  CPersistFile file;
  file.SetFilePath("C:\\out\\show.avi");
  CVideoWriterMonitor2 monitor;

  monitor.SetFile(&file);
  // Without a type the file is left alone. Applying an empty extension would have removed ".avi",
  // as a container without one does.
  EXPECT_EQ(file.GetFilePath(), "C:\\out\\show.avi");
  // Binding updates the path at once, without waiting for a container change.
  monitor.SetMedia(&type);
  EXPECT_EQ(file.GetFilePath(), "C:\\out\\show.wmv");

  // The monitor listens to the type's codec and output as well, so unbinding has to release those
  // too.
  EXPECT_EQ(type.GetVideoCodec().GetListenerCount(), 1);
  EXPECT_EQ(type.GetVideoOutput().GetListenerCount(), 1);
  monitor.SetMedia(nullptr);
  monitor.SetFile(nullptr);
  EXPECT_EQ(monitor.GetBroadcasterCount(), 0);
}

// The output's state before DV is chosen, then the height, rate and exact sequence of codes
// expected afterwards.
struct SDvCase {
  const char* name;
  bool keepSize;
  double frameRate;
  unsigned short height;
  double resultRate;
  Codes codes;
};

void PrintTo(const SDvCase& test, std::ostream* out)
{
  *out << test.name;
}

class DvRuleTest : public testing::TestWithParam<SDvCase> {};

TEST_P(DvRuleTest, ChoosingDvGivesADvPicture)
{
  const SDvCase& c = GetParam();
  CVideoType type;
  CVideoOutput& output = type.GetVideoOutput();
  // The output is prepared before the monitor and the recorder are attached, so the recorded codes
  // come from the DV rule alone.
  output.SetKeepSize(c.keepSize);
  output.SetFrameRate(c.frameRate);
  output.SetKeepFrameRate(true);
  CVideoWriterMonitor2 monitor;
  monitor.SetMedia(&type);
  CChangeRecorder recorder{&output};

  type.GetVideoCodec().SetVideoType(kVideoDv);

  EXPECT_EQ(output.GetWidth(), 720);
  EXPECT_EQ(output.GetHeight(), c.height);
  EXPECT_EQ(output.GetFrameRate(), c.resultRate);
  EXPECT_FALSE(output.GetKeepSize());
  // The keep flag for the frame rate stays on even in the cases where the rule changes the rate.
  EXPECT_TRUE(output.GetKeepFrameRate());
  EXPECT_EQ(recorder.Codes(), c.codes);
  monitor.SetMedia(nullptr);
}

// A rate of 25 without keep size is left alone and gives 576 lines; the other cases end at 480
// lines and 29.97. With keep size on, even 25 becomes 29.97, and the flag is cleared between width
// and height. "vini" appears only where the rate really changes, after the height in the first
// case and before it in the last.
INSTANTIATE_TEST_SUITE_P(
  Outputs, DvRuleTest,
  testing::Values(SDvCase{"KeepSize", true, 25.0, 480, 29.97, {"iing", "voux", "iinh", "vini"}},
                  SDvCase{"Pal", false, 25.0, 576, 25.0, {"iing", "iinh"}},
                  SDvCase{"Ntsc", false, 29.97, 480, 29.97, {"iing", "iinh"}},
                  SDvCase{"OtherRate", false, 15.0, 480, 29.97, {"iing", "vini", "iinh"}}));

TEST(CVideoWriterMonitor2Test, OtherCompressorsLeaveTheOutputAlone)
{
  CVideoType type;
  CVideoWriterMonitor2 monitor;
  monitor.SetMedia(&type);
  CChangeRecorder recorder{&type.GetVideoOutput()};

  // The codec starts at kVideoMsVideo1, so with that one last every call is a real change that the
  // monitor hears.
  for (EVideoType compressor : {kVideoCinepak, kVideoMotionJpeg, kVideoMsVideo1})
    type.GetVideoCodec().SetVideoType(compressor);

  EXPECT_TRUE(recorder.Codes().empty());
  EXPECT_EQ(type.GetVideoOutput().GetWidth(), 320);
  monitor.SetMedia(nullptr);
}

TEST(CVideoWriterMonitor2Test, WatchedRecordsDestroyedFirstLeaveTheMonitorUnbound)
{
  // Outlives the type and the file, which must remove themselves from it when they are destroyed.
  CVideoWriterMonitor2 monitor;
  {
    CVideoType type;
    CPersistFile file;
    monitor.SetFile(&file);
    monitor.SetMedia(&type);
  }
  EXPECT_EQ(monitor.GetBroadcasterCount(), 0);
  monitor.SetMedia(nullptr);
  monitor.SetFile(nullptr);
  // With nothing bound, both updates have to return without touching a record.
  monitor.UpdateFile();
  monitor.UpdateVideoOutput();
}

} // namespace
