/*
 * Tests the three media list controls against real media files, with a scripted user in place of
 * the open and message boxes. One parameterised fixture runs the same tests on each kind of list:
 * files are picked or dropped, the list decides which ones have the stream it needs, and the tests
 * compare rows, items and messages. The script lives in the global sUser, which has to be reset
 * before each new scenario because picks and messages pile up. A second, smaller fixture sets
 * files up by hand to check when rows refresh.
 */
#include "CMediaBatchListControl.h"
#include "CMediaFileListControl.h"
#include "CVideoFileListControl.h"
#include "FilterModule.h"
#include "MovieFixtures.h"
#include "SoundFixtures.h"
#include "TempFolder.h"
#include "TemporaryRegistry.h"
#include "UrlRecorder.h"
#include "ViewTestSupport.h"
#include "objbase.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QStyleHints>
#include <QToolTip>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// The arguments pass through a shell, so callers put quotes around paths. The tool may not wait
// for input and overwrites existing files; only a normal exit with code 0 counts as success.
bool Ffmpeg(const std::string& arguments)
{
  int status = std::system(("ffmpeg -nostdin -v error -y " + arguments).c_str());
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The files the lists are offered, made once: a 48000 Hz mono WAV, a 44100 Hz stereo MP3,
// a movie with 48000 Hz stereo sound, a movie without sound, a picture and a text.
struct SMediaFiles {
  // The steps are chained, so the first failure skips the remaining encodings and leaves made
  // false, which the fixture's set-up then reports.
  SMediaFiles()
  {
    // The same two-second source serves the WAV and the movie; the channel count is chosen for
    // each file, one for the WAV and two for the movie.
    const std::string sine = " -f lavfi -i sine=frequency=440:sample_rate=48000:duration=2";
    made = Ffmpeg(sine + " -ac 1 -c:a pcm_s16le '" + Path("tone.wav") + "'") &&
           WriteEncodedTone(Path("tone.mp3"), 2.0, "libmp3lame") &&
           Ffmpeg("-f lavfi -i color=c=0x2040C0:s=160x120:r=10:d=2" + sine + " -ac 2 -c:v mjpeg -c:a pcm_s16le '" +
                  Path("movie.avi") + "'") &&
           MakeMovie(Path("silent.avi"), {96, 64, 1, "mjpeg", nullptr});
    std::filesystem::copy_file(std::string(QZ_PICTURE_FIXTURES) + "/quadrants.jpg", Path("picture.jpg"));
    folder.WriteFile("notes.txt", "not a sound\n");
  }
  std::string Path(const char* name) const { return folder.Path(name); }

  TempFolder folder;
  bool made = false;
};

// The files are built on the first call and shared by all later tests, which saves encoding them
// again; the reference is const, so tests must not alter them.
const SMediaFiles& Files()
{
  static const SMediaFiles sFiles;
  return sFiles;
}

// The order counts: the lists are expected to keep it both in their rows and in the message about
// rejected files.
const char* const kOffered[] = {"tone.wav", "tone.mp3", "movie.avi", "silent.avi", "picture.jpg", "notes.txt"};

// Stands in for the user: the open box picks the files given (none: cancel) and every
// message box is kept and answered with OK.
struct SUser {
  // These are full paths. They stay for every later open box until sUser is replaced.
  std::vector<std::string> picks;
  std::vector<std::string> patterns;
  int openBoxes = 0;
  std::vector<std::string> messages;
};
// It is global because the prompt handler is a plain function and has no fixture to reach.
SUser sUser;

// Takes the place of the real boxes for as long as the fixture has it installed. Prompts of any
// other kind get FALSE.
INT_PTR Answer(QZPROMPT* prompt)
{
  if (prompt->kind == QZPROMPT_MESSAGEBOX) {
    sUser.messages.emplace_back(prompt->text ? prompt->text : "");
    return IDOK;
  }
  if (prompt->kind != QZPROMPT_OPENFILE)
    return FALSE;
  ++sUser.openBoxes;
  auto* box = static_cast<OPENFILENAME*>(prompt->details);
  // Pattern and label alternate; the patterns are kept.
  int index = 0;
  // The filter is a run of strings that ends with an empty one. For "Movies", "*.avi" the label
  // has index 0 and is skipped, and the pattern has index 1 and is kept.
  for (const char* item = box->lpstrFilter; item && *item; item += std::strlen(item) + 1)
    if (index++ % 2 == 1)
      sUser.patterns.push_back(item);
  prompt->paths = sUser.picks;
  prompt->filterIndex = 1;
  // With no picks the result is false, which the caller sees as a cancelled box.
  return !sUser.picks.empty();
}

// One kind of media list with the object it shows.
struct SListKind {
  const char* name;
  // Both factories return a new object that the caller must own; the fixture puts them into
  // unique_ptrs.
  std::function<CMediaListControl*()> makeList;
  std::function<CPersistObject*()> makeObject;
  bool videoOnly;
  // It also tells the batch list from the other two in the double click test, since only the batch
  // has it false.
  bool toolTips;
  // Column 1 of the first accepted file, the object being the row's item.
  std::function<std::string(CPersistObject*)> target;
};

// Lets the test framework print a failing parameter by its name.
void PrintTo(const SListKind& kind, std::ostream* out)
{
  *out << kind.name;
}

// In the expected message each rejected file follows the heading on a line of its own, as a tab
// and the bare file name.
const char* const kAudioHeading = "The following files do not contain recognizable audio:\n";
const char* const kVideoHeading = "The following files do not contain recognizable video:\n";

// The target is read differently because the items differ: a batch item is a CAudioReader with an
// output file, while the others are media files that store a target. Each cast is valid only for
// items from its own list.
const SListKind kKinds[] = {
    {"batch", [] { return new CMediaBatchListControl; }, [] { return new CMediaBatch; }, false, false,
     [](CPersistObject* item) { return std::string(static_cast<CAudioReader*>(item)->GetOutputFile().GetFileNameOnly()); }},
    {"audio files", [] { return new CMediaFileListControl; }, [] { return new CAudioConverterSetting; }, false, true,
     [](CPersistObject* item) { return std::string(static_cast<CConversionMediaFile*>(item)->GetTargetFile()); }},
    {"video files", [] { return new CVideoFileListControl; }, [] { return new CBatchVideoConverterSetting; }, true,
     true, [](CPersistObject* item) { return std::string(static_cast<CConversionMediaFile*>(item)->GetTargetFile()); }},
};

class MediaListControlsTest : public ::testing::TestWithParam<SListKind> {
protected:
  // COM and the filter module must be ready before any file is examined, and the handler must be
  // in place before a list can prompt. The object is made before the list that shows it, and is
  // attached once the window exists.
  void SetUp() override
  {
    ASSERT_TRUE(Files().made);
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ASSERT_TRUE(RegisterFilterModule());
    sUser = SUser();
    mPrevious = QzSetPromptHandler(Answer);
    mObject.reset(GetParam().makeObject());
    mList.reset(GetParam().makeList());
    mList->SetPlaybackAdministrator(&mPlayer);
    ASSERT_TRUE(mList->Create(WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 620, 300), &mFrame, 1001));
    mList->SetObject(mObject.get());
  }
  // Takes things down roughly in reverse: the window, then the list, then the object it was
  // showing, and the player after those. COM is closed last, when nothing here uses it any more.
  void TearDown() override
  {
    mList->DestroyWindow();
    mList.reset();
    mObject.reset();
    mPlayer.Release();
    QzSetPromptHandler(mPrevious);
    CoFreeUnusedLibraries();
    CoUninitialize();
  }

  // Adds to the present picks and does not replace them; assign a fresh sUser first to start over.
  void Pick(std::vector<std::string> names)
  {
    for (const std::string& name : names)
      sUser.picks.push_back(Files().Path(name.c_str()));
  }
  std::vector<std::string> Column(int column) const
  {
    std::vector<std::string> texts;
    for (int row = 0; row < mList->GetItemCount(); ++row)
      texts.emplace_back(mList->GetItemText(row, column));
    return texts;
  }
  // The number of columns comes from the header, so the result has five texts for the video list
  // and six for the others.
  std::vector<std::string> Row(int row) const
  {
    std::vector<std::string> texts;
    for (int column = 0; column < mList->GetHeaderCtrl()->GetItemCount(); ++column)
      texts.emplace_back(mList->GetItemText(row, column));
    return texts;
  }
  // Asks for the image alone, and gives -1 when the row cannot be read.
  int RowImage(int row) const
  {
    LVITEM item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    return mList->GetItem(&item) ? item.iImage : -1;
  }
  CPersistObject* Item(int row) const { return mList->GetListDisplay(row)->GetObjectA(); }
  // Counts the items in the object, not the rows on screen, so that a test can compare the two.
  int ItemCount() { return mList->GetList(mObject.get())->GetItemCount(); }

  QTreeWidget* Tree() const { return qobject_cast<QTreeWidget*>(WidgetOf(mList->m_hWnd)); }
  QPoint CellPoint(int row, int column) const
  {
    return Tree()->visualRect(Tree()->model()->index(row, column)).center();
  }
  // Any earlier tip is hidden first, so that its text is not taken for the new one. The result is
  // empty when the hover brings up no tip.
  QString HoverText(int row, int column)
  {
    QWidget* viewport = Tree()->viewport();
    QPoint at = CellPoint(row, column);
    QToolTip::hideText();
    SendMouse(viewport, QEvent::MouseMove, at, Qt::NoButton);
    QHelpEvent hover(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &hover);
    QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
  }

  TemporaryRegistry mStore;
  QZPROMPTPROC mPrevious = nullptr;
  CTestFrame mFrame;
  CFilePlaybackAdministrator mPlayer;
  // Declared before the list, so that it would also be destroyed after it.
  std::unique_ptr<CPersistObject> mObject;
  std::unique_ptr<CMediaListControl> mList;
};

// Offers all six files at once and expects the list to sort them by the stream it needs. The movie
// without sound is the telling case: the video list takes it and the others name it in their
// message.
TEST_P(MediaListControlsTest, TakesTheFilesWithItsStreamAndNamesTheOthersInOneMessage)
{
  const bool video = GetParam().videoOnly;
  // A still picture is no movie: the video list names it with the sounds and the text.
  Pick({std::begin(kOffered), std::end(kOffered)});
  mList->Add();
  std::vector<std::string> accepted = video ? std::vector<std::string>{"movie.avi", "silent.avi"}
                                            : std::vector<std::string>{"tone.wav", "tone.mp3", "movie.avi"};
  EXPECT_EQ(Column(0), accepted);
  EXPECT_EQ(ItemCount(), int(accepted.size()));
  std::string message = video ? std::string(kVideoHeading) + "\ttone.wav\n\ttone.mp3\n\tpicture.jpg\n\tnotes.txt\n"
                              : std::string(kAudioHeading) + "\tsilent.avi\n\tpicture.jpg\n\tnotes.txt\n";
  // Comparing the whole vector also proves that the rejected files share a single message.
  EXPECT_EQ(sUser.messages, std::vector<std::string>{message});
  // The video list offers movies only, the others sounds first; the prompter adds its "*.*".
  const char* const mpeg = "*.mpg;*.mpeg;*.mp1;*.mpe;*.mpe";
  std::vector<std::string> patterns =
      video ? std::vector<std::string>{"*.avi", mpeg, "*.wmv;*.asf", "*.ivf", "*.*"}
            : std::vector<std::string>{"*.wav", "*.aif;*.aifc;*.aiff", "*.mp3", "*.wma", "*.au;*.snd", "*.avi",
                                       "*.ivf", mpeg, "*.wmv;*.asf", "*.mov;*.qt", "*.*"};
  EXPECT_EQ(sUser.patterns, patterns);

  // Accepting everything shows no message.
  sUser = SUser();
  Pick({"movie.avi"});
  mList->Add();
  EXPECT_TRUE(sUser.messages.empty());
  // The movie is already listed, and picking it again still adds an item: the video list goes from
  // 2 to 3, the others from 3 to 4.
  EXPECT_EQ(ItemCount(), int(accepted.size()) + 1);
}

// The picks are filled in on purpose, so an open box would have had a file to give; the count of
// boxes shows that none was opened.
TEST_P(MediaListControlsTest, WithoutAnAdministratorNothingIsAskedOrAdded)
{
  mList->SetPlaybackAdministrator(nullptr);
  Pick({"movie.avi"});
  mList->Add();
  EXPECT_EQ(sUser.openBoxes, 0);
  EXPECT_FALSE(mList->AddFile(Files().Path("movie.avi").c_str()));
  EXPECT_EQ(mList->GetItemCount(), 0);
  EXPECT_TRUE(sUser.messages.empty());
}

TEST_P(MediaListControlsTest, RowsShowWhatTheGraphFound)
{
  ASSERT_TRUE(mList->AddFile(Files().Path("movie.avi").c_str()));
  if (GetParam().videoOnly) {
    EXPECT_EQ(Row(0), (std::vector<std::string>{"movie.avi", GetParam().target(Item(0)), "00:00:02.00", "160x120",
                                                "48.00khz"}));
    // The video list shows columns 0 to 4 only, yet it still answers for column 5 when asked
    // directly.
    EXPECT_EQ(mList->GetObjectText(Item(0), 5, false), "16 bits");
  } else {
    ASSERT_TRUE(mList->AddFile(Files().Path("tone.wav").c_str()));
    ASSERT_TRUE(mList->AddFile(Files().Path("tone.mp3").c_str()));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"tone.wav", GetParam().target(Item(1)), "00:00:02.00", "48000",
                                                "Mono", "16 bits"}));
    EXPECT_EQ(Row(0)[3], "48000");
    EXPECT_EQ(Row(0)[4], "Stereo");
    EXPECT_EQ(Row(2)[4], "Stereo");
    // The movie shows the video icon, the sounds the audio icon.
    EXPECT_EQ(RowImage(0), CMediaListControl::kVideoIcon);
    EXPECT_EQ(RowImage(1), CMediaListControl::kAudioIcon);
    EXPECT_EQ(RowImage(2), CMediaListControl::kAudioIcon);
  }
  // A column past the last known one and a missing object both give the text "Error" and not a
  // failure.
  EXPECT_EQ(mList->GetObjectText(Item(0), 6, false), "Error");
  EXPECT_EQ(mList->GetObjectText(nullptr, 0, false), "Error");

  // The two icons of the strip are loaded at their size.
  HIMAGELIST icons = mList->GetImageList(LVSIL_SMALL);
  int cx = 0, cy = 0;
  ASSERT_TRUE(ImageList_GetIconSize(icons, &cx, &cy));
  EXPECT_EQ(std::pair(cx, cy), std::pair(16, 15));
  EXPECT_EQ(ImageList_GetImageCount(icons), 2);

  // Tool tips tell the whole path, in the lists that answer them, in either form.
  std::string path = Files().Path("movie.avi");
  EXPECT_EQ(mList->GetObjectText(Item(0), 0, true), path);
  EXPECT_EQ(HoverText(0, 0).toStdString(), GetParam().toolTips ? path : "");
  HWND tips = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP, 0, 0, 0, 0, mList->m_hWnd, nullptr, nullptr, nullptr);
  // The text pointer starts out null, so it is still null afterwards if the list leaves the
  // request unanswered.
  TOOLTIPTEXTW wide{};
  wide.hdr = NMHDR{tips, 0x00010001, TTN_NEEDTEXTW};
  mList->SendMessage(WM_NOTIFY, wide.hdr.idFrom, reinterpret_cast<LPARAM>(&wide));
  if (GetParam().toolTips)
    EXPECT_EQ(QString::fromUtf16(wide.lpszText).toStdString(), path);
  else
    EXPECT_EQ(wide.lpszText, nullptr);
  DestroyWindow(tips);
}

TEST_P(MediaListControlsTest, DoubleClickOpensTheRowsFileWithTheDesktop)
{
  // The file is added twice so that there is a second row, and a click there cannot be confused
  // with the default first row.
  ASSERT_TRUE(mList->AddFile(Files().Path("movie.avi").c_str()));
  ASSERT_TRUE(mList->AddFile(Files().Path("movie.avi").c_str()));
  const QString movie = QUrl::fromLocalFile(QString::fromStdString(Files().Path("movie.avi"))).toString();
  UrlRecorder desktop;
  QGuiApplication::styleHints()->setMouseDoubleClickInterval(20);
  // The click lands on column 1, so opening the file does not depend on hitting its name.
  SendMouse(Tree()->viewport(), QEvent::MouseButtonDblClick, CellPoint(1, 1), Qt::LeftButton);
  EXPECT_EQ(desktop.mOpened, QStringList{movie});

  // The notification alone: only the batch leaves the selection as it was.
  mList->SetSelection(nullptr);
  // The notification goes to the parent frame, as a list control would send it, with no mouse
  // event that could change the selection first. What is selected afterwards is therefore the
  // handler's doing.
  NMITEMACTIVATE activate{};
  activate.hdr = NMHDR{mList->m_hWnd, 1001, UINT(NM_DBLCLK)};
  activate.iItem = 1;
  mFrame.SendMessage(WM_NOTIFY, 1001, reinterpret_cast<LPARAM>(&activate));
  EXPECT_EQ(desktop.mOpened, QStringList({movie, movie}));
  EXPECT_EQ(mList->GetSelection(), GetParam().toolTips ? mList->GetChildDisplay(1) : nullptr);
}

TEST_P(MediaListControlsTest, RemoveTakesTheSelectedItemAndClearTakesAll)
{
  Pick({"movie.avi", "movie.avi", "movie.avi"});
  mList->Add();
  ASSERT_EQ(ItemCount(), 3);
  // Nothing is selected yet, so this must leave all three items in place.
  mList->Remove();
  EXPECT_EQ(ItemCount(), 3);
  // After the removal the pointer serves only as a value to search for; it must not be
  // dereferenced any more.
  CPersistObject* middle = Item(1);
  mList->Select(mList->GetChildDisplay(1));
  mList->Remove();
  EXPECT_EQ(ItemCount(), 2);
  EXPECT_EQ(mList->GetSelection(), nullptr);
  EXPECT_EQ(mList->GetList(mObject.get())->GetIndex(middle), -1);
  // A row is selected before clearing to show that Clear also drops the selection.
  mList->Select(mList->GetChildDisplay(0));
  mList->Clear();
  EXPECT_EQ(ItemCount(), 0);
  EXPECT_EQ(mList->GetItemCount(), 0);
  EXPECT_EQ(mList->GetSelection(), nullptr);
}

TEST_P(MediaListControlsTest, DroppedFoldersAreImportedDepthFirstWithOneMessage)
{
  EXPECT_TRUE(mList->GetExStyle() & WS_EX_ACCEPTFILES);
  // The drop holds a movie one level down and a text at the top, so the list has to enter
  // subfolders and still report the text.
  TempFolder dropped;
  std::filesystem::create_directories(dropped.Path("inner"));
  std::filesystem::copy_file(Files().Path("movie.avi"), dropped.Path("inner/clip.avi"));
  std::filesystem::copy_file(Files().Path("notes.txt"), dropped.Path("notes.txt"));
  std::string folder = dropped.Path();
  const char* paths[] = {folder.c_str()};
  // One path is dropped, the folder itself; the two files are reached only by walking through it.
  mList->SendMessage(WM_DROPFILES, WPARAM(QzCreateDrop(paths, 1)), 0);
  EXPECT_EQ(Column(0), std::vector<std::string>{"clip.avi"});
  EXPECT_EQ(sUser.messages,
            std::vector<std::string>{std::string(GetParam().videoOnly ? kVideoHeading : kAudioHeading) + "\tnotes.txt\n"});
}

INSTANTIATE_TEST_SUITE_P(Lists, MediaListControlsTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<SListKind>& info) {
                           std::string name = info.param.name;
                           // Test names may not contain spaces, so "audio files" becomes
                           // "audiofiles".
                           std::erase(name, ' ');
                           return name;
                         });

// Rows refresh when what they show may have changed: a file's target, and a video file's
// aspect ratios, which the converter's panels change while the list is shown.
class MediaListRowsTest : public ::testing::Test {
protected:
  // The list shows the setting with one file of the given path.
  template <class TSetting, class TFile>
  TFile* Show(CMediaListControl& list, TSetting& setting, const char* path)
  {
    EXPECT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 620, 200), &mFrame, 1001));
    // The setting is attached while still empty, so the row appears only because the list follows
    // the file being added.
    list.SetObject(&setting);
    // The file is handed to the setting; the caller keeps the returned pointer just to change the
    // file while it is listed.
    auto* file = new TFile;
    file->SetFilePath(path);
    setting.AddFile(file);
    return file;
  }

  CTestFrame mFrame;
};

TEST_F(MediaListRowsTest, AudioRowsFollowTheTarget)
{
  CAudioConverterSetting setting;
  CMediaFileListControl list;
  auto* file = Show<CAudioConverterSetting, CConversionMediaFile>(list, setting, "/sounds/take.wav");
  // A change the row does not follow is shown at the next target change.
  file->SetDuration(3.0);
  EXPECT_EQ(std::string(list.GetItemText(0, 2)), "00:00:00.00");
  // The target change refreshes the whole row, so the duration column catches up at the same time.
  file->SetTargetFile("renamed.mp3");
  EXPECT_EQ(std::string(list.GetItemText(0, 1)), "renamed.mp3");
  EXPECT_EQ(std::string(list.GetItemText(0, 2)), "00:00:03.00");
  list.DestroyWindow();
}

TEST_F(MediaListRowsTest, VideoRowsFollowTheTargetAndTheAspectRatios)
{
  // Each entry calls one setter, and each of them alone must be enough to refresh the row.
  const std::function<void(CConversionVideoFile&)> changes[] = {
      [](CConversionVideoFile& file) { file.SetTargetFile("renamed.avi"); },
      [](CConversionVideoFile& file) { file.SetOriginalAspectRatio(1.5); },
      [](CConversionVideoFile& file) { file.SetInputAspectRatio(1.25); },
      [](CConversionVideoFile& file) { file.SetOutputAspectRatio(2.0); },
  };
  CBatchVideoConverterSetting setting;
  CVideoFileListControl list;
  auto* file = Show<CBatchVideoConverterSetting, CConversionVideoFile>(list, setting, "/movies/take.avi");
  for (size_t i = 0; i < std::size(changes); ++i) {
    // The width serves as a marker, as the row does not follow it. In the second round it becomes
    // 101 while the row still shows "100x0"; the change then has to bring up "101x0". The height
    // is never set and stays 0.
    file->SetWidth(static_cast<unsigned short>(100 + i));
    std::string before = std::string(list.GetItemText(0, 3));
    changes[i](*file);
    EXPECT_NE(std::string(list.GetItemText(0, 3)), before) << i;
    EXPECT_EQ(std::string(list.GetItemText(0, 3)), std::to_string(100 + i) + "x0") << i;
  }
  list.DestroyWindow();
}

} // namespace
