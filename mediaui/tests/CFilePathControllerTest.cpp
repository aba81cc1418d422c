/*
 * Tests the controller that ties a path field and a browse button to a file record. A prompt
 * handler plays the user: it copies what a box offers into a shared record and answers with the
 * paths a test put there, no paths meaning Cancel. A click on the browse button reaches the
 * controller through the host window's command callback. The tests cover the filters for each
 * container tried, the flow between field and file, the remembered filter and the choice of
 * folders.
 */
#include "CFilePathController.h"

#include "ControlHost.h"

#include "CEntryField.h"
#include "CFilePrompter.h"
#include "CPersistFile.h"
#include "CRegistry.h"
#include "TemporaryRegistry.h"

#include <cstring>
#include <gtest/gtest.h>
#include <utility>

namespace {

using Filters = std::vector<std::pair<std::string, std::string>>;

// Answers the file and folder boxes as a user would, keeping what the last box offered.
struct SUser {
  // What the next box returns; leave it empty to have the user press Cancel.
  std::vector<std::string> picks;
  // The filter the user leaves selected, counted from 1 as in OPENFILENAME.
  DWORD filterIndex = 0;
  QZPROMPTKIND kind{};
  Filters filters;
  DWORD offeredIndex = 0;
  std::string offeredName;
  // Counts the boxes shown, which tells a cancelled box from one that never opened.
  int boxes = 0;
};
SUser sUser;

INT_PTR Answer(QZPROMPT* prompt)
{
  ++sUser.boxes;
  sUser.kind = prompt->kind;
  // A folder box carries no OPENFILENAME, so the filters and the name kept from an earlier file
  // box stay as they were.
  if (prompt->kind != QZPROMPT_FOLDER) {
    auto* box = static_cast<OPENFILENAME*>(prompt->details);
    sUser.filters.clear();
    // The filter string holds labels and patterns in turn, each ended by a null, with an empty
    // label at the end. For "All Files", "*.*" and the closing null, the first pass stores one
    // pair and moves past the pattern, and the empty label ends the loop.
    for (const char* label = box->lpstrFilter; label && *label;) {
      const char* pattern = label + std::strlen(label) + 1;
      sUser.filters.emplace_back(pattern, label);
      label = pattern + std::strlen(pattern) + 1;
    }
    sUser.offeredIndex = box->nFilterIndex;
    sUser.offeredName = box->lpstrFile ? box->lpstrFile : "";
  }
  prompt->paths = sUser.picks;
  prompt->filterIndex = sUser.filterIndex;
  // Nonzero stands for a confirmed box and zero for Cancel.
  return !sUser.picks.empty();
}

// Pattern first and label second, the reverse of their order in the box's filter string.
const std::pair<std::string, std::string> kAvi{"*.avi", "Audio Visual Interleave (*.avi)"};
const std::pair<std::string, std::string> kIvf{"*.ivf", "Intel Video Technology (*.ivf)"};
const std::pair<std::string, std::string> kMpegLong{"*.mpg;*.mpeg;*.mp1;*.mpe;*.mpe",
                                                    "MPEG Video (*.mpg;*.mpeg;*.mp1;*.mpe;*.mpe)"};
// The short forms, with a single extension, are expected in save boxes; the long ones in open
// boxes.
const std::pair<std::string, std::string> kMpegShort{"*.mpg", "MPEG Video (*.mpg)"};
const std::pair<std::string, std::string> kWmvLong{"*.wmv;*.asf", "Windows Media Video (*.wmv;*.asf)"};
const std::pair<std::string, std::string> kWmvShort{"*.wmv", "Windows Media Video (*.wmv)"};
const std::pair<std::string, std::string> kMovLong{"*.mov;*.qt", "QuickTime (*.mov;*.qt)"};
const std::pair<std::string, std::string> kMovShort{"*.mov", "QuickTime (*.mov)"};
const std::pair<std::string, std::string> kMp3{"*.mp3", "MPEG Layer-3 (*.mp3)"};
const std::pair<std::string, std::string> kWma{"*.wma", "Windows Media Audio (*.wma)"};
const std::pair<std::string, std::string> kWav{"*.wav", "WAV Audio (*.wav)"};
const std::pair<std::string, std::string> kAll{"*.*", "All Files"};

class CFilePathControllerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The record is global, so picks and counts of an earlier test would otherwise leak into this
    // one.
    sUser = SUser();
    mPrevious = QzSetPromptHandler(Answer);
    mHost.Add(mPath);
    mHost.Add(mBrowse, BS_PUSHBUTTON);
    // The button's click is sent to its parent window, so the host has to pass it on before the
    // controller can open a box.
    mHost.onCommand = [this](CWnd* control, UINT code) {
      if (control == &mBrowse && code == BN_CLICKED)
        mController.PromptFilePath();
    };
    mController.SetControls(&mPath, &mBrowse);
    // The file has a path but is not bound yet; tests that need it call SetObject themselves.
    mFile.SetFilePath("/videos/show.avi");
  }
  void TearDown() override { QzSetPromptHandler(mPrevious); }

  TemporaryRegistry mRegistry;
  QZPROMPTPROC mPrevious = nullptr;
  CControlHost mHost;
  CEntryField mPath;
  CButton mBrowse;
  CPersistFile mFile;
  // Declared last and so destroyed first, while the controls and the file it was given still
  // exist.
  CFilePathController mController;
};

TEST_F(CFilePathControllerTest, TheFiltersOfEveryContainerKind)
{
  struct Case {
    ESplitterType type;
    bool open;
    // In these cases 1 gives the video containers, 2 the audio ones and 3 both, when no container
    // is set. With AVI set, 2 still gives AVI.
    long media;
    Filters filters;
  };
  const Case cases[] = {
      {kSplitterNone, true, 3, {kAvi, kIvf, kMpegLong, kWmvLong, kMovLong, kMp3, kWma, kWav}},
      {kSplitterNone, true, 1, {kAvi, kIvf, kMpegLong, kWmvLong, kMovLong}},
      {kSplitterNone, true, 2, {kMp3, kWma, kWav}},
      {kSplitterNone, false, 3, {kAvi, kWmvShort}},
      {kSplitterNone, false, 2, {kMp3, kWma, kWav}},
      {kSplitterAvi, true, 1, {kAvi, kIvf}},
      {kSplitterAvi, false, 2, {kAvi}},
      {kSplitterMpeg1, true, 1, {kMpegLong}},
      {kSplitterMpeg2, false, 1, {kMpegShort}},
      {kSplitterWindowsMedia, true, 1, {kWmvLong}},
      {kSplitterWindowsMedia, false, 1, {kWmvShort}},
      {kSplitterWav, true, 2, {kWav}},
      {kSplitterWav, false, 2, {kWav}},
      {kSplitterQuickTime, true, 1, {kMovLong}},
      {kSplitterQuickTime, false, 1, {kMovShort}},
      {kSplitterRealVideo, true, 3, {}},
      {kSplitterRealVideo, false, 3, {}},
  };
  // The path itself does not matter, but without one the handler would answer Cancel and the
  // prompt would fail.
  sUser.picks = {"/videos/picked"};
  for (const Case& c : cases) {
    CFilePathController controller(c.open);
    controller.SetSplitterType(c.type);
    controller.SetMediaType(c.media);
    CFilePrompter prompter(nullptr);
    // The container and the media flags are set before this call, which turns them into the
    // prompter's filters.
    controller.FillPrompter(prompter);
    ASSERT_TRUE(c.open ? prompter.PromptOpen(false) : prompter.PromptSaveAs());
    Filters expected = c.filters;
    // The prompter adds its own to open boxes.
    if (c.open)
      expected.push_back(kAll);
    EXPECT_EQ(sUser.filters, expected) << c.type << (c.open ? " open " : " save ") << c.media;
  }
}

TEST_F(CFilePathControllerTest, ThePathFollowsTheFieldAndTheFile)
{
  mController.SetObject(&mFile);
  EXPECT_EQ(TextOf(mPath), "/videos/show.avi");
  UserType(mPath, "/videos/other.avi");
  EXPECT_EQ(mFile.GetFilePath(), "/videos/show.avi") << "not before Enter";
  UserEnter(mPath);
  EXPECT_EQ(mFile.GetFilePath(), "/videos/other.avi");
  // A change made to the file directly must reach the field too, without a call to the controller.
  mFile.SetFilePath("/videos/third.avi");
  EXPECT_EQ(TextOf(mPath), "/videos/third.avi");
  mController.Disable();
  EXPECT_FALSE(mPath.IsWindowEnabled());
  EXPECT_FALSE(mBrowse.IsWindowEnabled());
  mController.Enable();
  EXPECT_TRUE(mBrowse.IsWindowEnabled());
}

TEST_F(CFilePathControllerTest, BrowsingPicksAFileAndRemembersTheFilterForEveryPrompt)
{
  mController.SetObject(&mFile);
  mController.SetSplitterType(kSplitterNone);
  mController.SetMediaType(3);
  mController.SetOpenFile(true);
  sUser.picks = {"/music/track.wav"};
  // The eighth filter: AVI, Intel Video, MPEG, Windows Media Video, QuickTime, MP3, WMA and then
  // WAV, which fits the picked file.
  sUser.filterIndex = 8;
  UserClick(mBrowse);
  EXPECT_EQ(sUser.kind, QZPROMPT_OPENFILE);
  EXPECT_EQ(sUser.offeredName, "/videos/show.avi");
  EXPECT_EQ(mFile.GetFilePath(), "/music/track.wav");
  EXPECT_EQ(TextOf(mPath), "/music/track.wav");
  // The choice is kept in the registry rather than in the controller, which is how the second
  // controller below comes to know it.
  EXPECT_EQ(CRegistry("Open", "File Type").GetValue(0), 8u);

  // Another controller's prompt offers the same filter first; the media flags set after
  // a prompt count from the next one.
  CFilePathController save(false);
  CPersistFile output;
  save.SetControls(&mPath, &mBrowse);
  save.SetObject(&output);
  save.SetSplitterType(kSplitterNone);
  save.SetMediaType(2);
  sUser.picks = {"/music/out.mp3"};
  // Called directly, because a click on the shared button is routed to mController and not to this
  // controller.
  save.PromptFilePath();
  EXPECT_EQ(sUser.kind, QZPROMPT_SAVEFILE);
  EXPECT_EQ(sUser.offeredIndex, 8u);
  EXPECT_EQ(sUser.filters, (Filters{kMp3, kWma, kWav}));
  EXPECT_EQ(output.GetFilePath(), "/music/out.mp3");

  // Cancel changes nothing.
  sUser.picks.clear();
  // The handler now answers Cancel, so the path picked earlier has to survive.
  UserClick(mBrowse);
  EXPECT_EQ(mFile.GetFilePath(), "/music/track.wav");
}

TEST_F(CFilePathControllerTest, AFolderIsPickedWithTheFolderBrowser)
{
  mController.SetObject(&mFile);
  // From here on the same button opens the folder browser instead of a file box.
  mController.SetIsDirectory(true);
  sUser.picks = {"/videos/exports"};
  UserClick(mBrowse);
  EXPECT_EQ(sUser.kind, QZPROMPT_FOLDER);
  EXPECT_EQ(mFile.GetFilePath(), "/videos/exports");
  sUser.picks.clear();
  UserClick(mBrowse);
  // Two boxes show that the second click did open one, so the unchanged path below is the result
  // of Cancel.
  EXPECT_EQ(sUser.boxes, 2);
  EXPECT_EQ(mFile.GetFilePath(), "/videos/exports");
}

} // namespace
