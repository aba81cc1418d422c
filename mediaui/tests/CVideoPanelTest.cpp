#include "CAudioInfo.h"
#include "CDirectShowWindow.h"
#include "CFilePlaybackAdministrator.h"
#include "CPersistFile.h"
#include "CVideoInput.h"
#include "CVideoOutput.h"
#include "CVideoPanel.h"
#include "FilterModule.h"
#include "MovieFixtures.h"
#include "SoundFixtures.h"
#include "TemporaryRegistry.h"
#include "objbase.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

int sBoxes = 0;

INT_PTR CountBoxes(QZPROMPT*)
{
  ++sBoxes;
  return IDOK;
}

int VisibleTopLevels()
{
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets())
    count += widget->isVisible();
  return count;
}

class CVideoPanelTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ASSERT_TRUE(RegisterFilterModule());
    mPrevious = QzSetPromptHandler(CountBoxes);
    sBoxes = 0;
    ASSERT_TRUE(mHost.CreateEx(0, nullptr, "Host", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr));
    // Panels are made as children of the program's main window.
    if (!AfxGetApp()->m_pMainWnd)
      AfxGetApp()->m_pMainWnd = &mHost;
    ASSERT_TRUE(mPanel.CreateInWindow(&mHost));
  }
  void TearDown() override
  {
    mPanel.SetFile(nullptr);
    mPanel.SetVideoInput(nullptr);
    mPanel.SetVideoOutput(nullptr);
    mPanel.DestroyWindow();
    if (AfxGetApp()->m_pMainWnd == &mHost)
      AfxGetApp()->m_pMainWnd = nullptr;
    mHost.DestroyWindow();
    QzSetPromptHandler(mPrevious);
    CoFreeUnusedLibraries();
    CoUninitialize();
  }
  std::string Path(const char* name) const { return mStore.Folder() + "/" + name; }
  // As the program's hidden sound-track validator is bound.
  void BindValidator()
  {
    mPanel.SetValidateOnly(true);
    mPanel.SetMediaType(CVideoPanel::kNeedAudio);
    mPanel.SetFile(&mFile);
    mPanel.SetVideoInput(&mInput);
  }
  CRect VideoRect()
  {
    CRect rect;
    mPanel.GetDlgItem(CVideoPanel::kVideoWindow)->GetWindowRect(&rect);
    mPanel.ScreenToClient(&rect);
    return rect;
  }
  // The playback bar is the panel's one child without a template identifier.
  CRect BarRect()
  {
    CRect bar;
    for (CWnd* child = mPanel.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
      if (child->GetDlgCtrlID() != CVideoPanel::kVideoWindow && child->GetDlgCtrlID() != CVideoPanel::kPlaceholder) {
        child->GetWindowRect(&bar);
        mPanel.ScreenToClient(&bar);
      }
    return bar;
  }
  // Sizes the panel so that the video area inside the margins is width by height; the bar
  // keeps its distance to the bottom.
  void SizeArea(int width, int height)
  {
    CRect client;
    mPanel.GetClientRect(&client);
    mPanel.MoveWindow(0, 0, width + 16, client.Height() + height + 16 - BarRect().top);
  }

  TemporaryRegistry mStore;
  QZPROMPTPROC mPrevious = nullptr;
  CWnd mHost;
  CVideoPanel mPanel;
  CPersistFile mFile;
  CVideoInput mInput;
};

struct SPlaceCase {
  const char* name;
  double aspectRatio; // < 0: no output bound
  int areaWidth;
  int areaHeight;
  CRect expected; // inside the area, whose corner is (8, 8)
};

// The video takes the largest rectangle of the output's aspect ratio that the area holds,
// centred in the other direction; without an output, or with a ratio of 0, it is 4:3.
TEST_F(CVideoPanelTest, PlaceVideoFitsTheOutputAspectRatio)
{
  const SPlaceCase cases[] = {
      {"16:9 in a taller area", 16.0 / 9.0, 400, 300, CRect(0, 37, 400, 262)},
      {"aspect ratio 0", 0.0, 600, 300, CRect(100, 0, 500, 300)},
      {"no output", -1.0, 600, 300, CRect(100, 0, 500, 300)},
  };
  CVideoOutput output;
  for (const SPlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.aspectRatio >= 0) {
      output.SetAspectRatio(c.aspectRatio);
      // A ratio the record refuses would leave the case untested.
      ASSERT_EQ(c.aspectRatio, output.GetAspectRatio());
      mPanel.SetVideoOutput(&output);
    } else {
      mPanel.SetVideoOutput(nullptr);
    }
    SizeArea(c.areaWidth, c.areaHeight);
    mPanel.PlaceVideo();
    CRect expected = c.expected;
    expected.OffsetRect(8, 8);
    EXPECT_EQ(expected, VideoRect());
  }
}

// An accepted sound track's container, length and formats reach the show's records; the
// graph is gone again and no window ever shows.
TEST_F(CVideoPanelTest, ValidatorCopiesTheSoundTrackOfAcceptedFiles)
{
  WriteTone(Path("tone.wav"), 1.5);
  ASSERT_TRUE(WriteEncodedTone(Path("tone.mp3"), 2.0, "libmp3lame"));
  ASSERT_TRUE(MakeMovie(Path("movie.avi"), {160, 120, 2.5, "mjpeg", "pcm_s16le"}));
  struct SCase {
    const char* name;
    ESplitterType splitter;
    double seconds;
    bool video;
  } const cases[] = {
      {"tone.wav", kSplitterWav, 1.5, false},
      {"tone.mp3", kSplitterMpeg1, 2.0, false},
      {"movie.avi", kSplitterAvi, 2.5, true},
  };
  BindValidator();
  int shown = VisibleTopLevels();
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    mFile.SetFilePath(Path(c.name).c_str());
    EXPECT_STREQ(mFile.GetFilePath(), Path(c.name).c_str());
    EXPECT_EQ(c.splitter, mInput.GetSplitterType());
    EXPECT_NEAR(c.seconds, mInput.GetDuration(), 0.1);
    // The types are those the engine finds in the file.
    CFilePlaybackAdministrator probe;
    probe.SetFilePath(Path(c.name).c_str());
    ASSERT_TRUE(probe.Create());
    EXPECT_EQ(probe.GetAudioType(), mInput.GetAudioInfo().GetAudioType());
    EXPECT_EQ(probe.GetVideoType(), mInput.GetVideoInfo().GetVideoType());
    probe.Release();
    EXPECT_EQ(44100u, mInput.GetAudioInfo().GetSampleRate());
    EXPECT_EQ(2, mInput.GetAudioInfo().GetChannelCount());
    EXPECT_EQ(16, mInput.GetAudioInfo().GetBitsPerSample());
    const CVideoInfo& video = mInput.GetVideoInfo();
    EXPECT_EQ(c.video ? 160 : 0, video.GetWidth());
    EXPECT_EQ(c.video ? 120 : 0, video.GetHeight());
    EXPECT_EQ(c.video, video.GetVideoType() != kVideoNone);
    if (c.video) {
      EXPECT_NEAR(10.0, video.GetFrameRate(), 0.01);
    }
    EXPECT_EQ(shown, VisibleTopLevels());
    EXPECT_FALSE(mPanel.IsWindowVisible());
  }
  EXPECT_EQ(0, sBoxes);
}

// A file that cannot be played, or has no sound, is refused without a word: its path
// empties and the records forget the last sound track.
TEST_F(CVideoPanelTest, ValidatorRefusesFilesWithoutSoundAndResetsTheRecords)
{
  WriteTone(Path("tone.wav"), 3.0);
  { std::ofstream(Path("notes.mp3")) << "not a sound at all\n"; }
  ASSERT_TRUE(MakeMovie(Path("silent.avi"), {160, 120, 1.5, "mjpeg", nullptr}));
  const std::string refused[] = {std::string(QZ_PICTURE_FIXTURES) + "/quadrants.jpg", Path("notes.mp3"),
                                 Path("silent.avi")};
  BindValidator();
  for (const std::string& path : refused) {
    SCOPED_TRACE(path);
    mFile.SetFilePath(Path("tone.wav").c_str());
    ASSERT_NEAR(3.0, mInput.GetDuration(), 0.1);
    mFile.SetFilePath(path.c_str());
    EXPECT_STREQ(mFile.GetFilePath(), "");
    EXPECT_EQ(0.0, mInput.GetDuration());
    EXPECT_EQ(kSplitterNone, mInput.GetSplitterType());
    EXPECT_EQ(kAudioNotSet, mInput.GetAudioInfo().GetAudioType());
  }
  // Emptying the path by hand forgets the sound track too.
  mFile.SetFilePath(Path("tone.wav").c_str());
  mFile.SetFilePath("");
  EXPECT_EQ(0.0, mInput.GetDuration());
  EXPECT_EQ(0, sBoxes);
}

// A file dropped on the video window is taken only by a bound file, and only when accepted.
TEST_F(CVideoPanelTest, DroppedFileIsAnsweredByTheCheck)
{
  WriteTone(Path("tone.wav"), 1.0);
  bool taken = true;
  mPanel.ListenToMessage(CDirectShowWindow::kFileDropped, Path("tone.wav").c_str(), &taken);
  EXPECT_FALSE(taken);
  BindValidator();
  mPanel.ListenToMessage(CDirectShowWindow::kFileDropped, Path("tone.wav").c_str(), &taken);
  EXPECT_TRUE(taken);
  EXPECT_STREQ(mFile.GetFilePath(), Path("tone.wav").c_str());
  std::string picture = std::string(QZ_PICTURE_FIXTURES) + "/quadrants.jpg";
  mPanel.ListenToMessage(CDirectShowWindow::kFileDropped, picture.c_str(), &taken);
  EXPECT_FALSE(taken);
}

} // namespace
