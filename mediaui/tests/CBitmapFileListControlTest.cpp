/*
 * Exercises a list control that shows the slides of a show, one row per picture, with file name,
 * folder and an icon. Pictures enter by import, by drop or through the open box; files that cannot
 * be decoded are gathered and named in one message. The fixture binds the list to a show, and a
 * scripted prompt handler answers every box, so each test can compare rows, slides and messages.
 * The last two tests work as a pair: one starts a virtual X server and runs the other in a child
 * process, which checks real pixels and a real drag.
 */
#include "CBitmapFileListControl.h"

#include "ControlHost.h"
#include "TempFolder.h"
#include "TemporaryRegistry.h"
#include "afx.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

// Last: Xlib's macros would clash with the names above.
#include "XcbChild.h"
#include "XdndSource.h"
#include "XvfbServer.h"

namespace {

// The name given here is the caption expected on the message boxes.
CWinApp sApplication("Slide list tests");

// Stands in for the user: the next open box picks these files (none: cancel); every
// message box is read and answered with OK.
struct SScriptedUser {
  std::vector<std::string> picks;
  std::vector<std::string> filters;
  std::vector<std::pair<std::string, std::string>> boxes;
};
SScriptedUser sUser;

// Answers in place of the dialogs. For the open box the result is true only if there are picks, so
// an empty list acts as Cancel; a prompt of another kind gets FALSE.
INT_PTR Answer(QZPROMPT* prompt)
{
  if (prompt->kind == QZPROMPT_MESSAGEBOX) {
    sUser.boxes.emplace_back(prompt->caption ? prompt->caption : "", prompt->text ? prompt->text : "");
    return IDOK;
  }
  if (prompt->kind != QZPROMPT_OPENFILE)
    return FALSE;
  auto* box = static_cast<OPENFILENAME*>(prompt->details);
  // A filter string is a run of NUL-terminated parts closed by an empty part. Description and
  // pattern therefore become separate entries, such as "Graphic Interchange Format(*.gif)" and
  // then "*.gif".
  for (const char* item = box->lpstrFilter; item && *item; item += std::strlen(item) + 1)
    sUser.filters.push_back(item);
  prompt->paths = sUser.picks;
  prompt->filterIndex = 1;
  return !sUser.picks.empty();
}

std::string Fixture(const char* name)
{
  return std::string(QZ_PICTURE_FIXTURES) + "/" + name;
}

const char* const kRejectedHeading = "The following files are not recognizable images:\n";

// Records the order in which slides leave the show.
class RemovalRecorder : public CListener {
public:
  // For a removal the first argument carries the slide's address. It is kept as a bare pointer, to
  // be compared later and not followed, since the slide may be gone by then.
  bool Respond(long what, CBroadcaster*, long a, long) override
  {
    if (what == CPersistList::kItemRemoved)
      mRemoved.push_back(reinterpret_cast<CSlideInfo*>(a));
    return true;
  }
  std::vector<CSlideInfo*> mRemoved;
};

// Members are destroyed in reverse order, so the list goes before the show it displays, and the
// temporary folder outlives both.
class CBitmapFileListControlTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    QzEnsureApplication();
    // The script is global, so it is emptied for each test; otherwise boxes and filters from an
    // earlier test would be counted.
    sUser = SScriptedUser();
    mPrevious = QzSetPromptHandler(Answer);
    // The list accepts dropped files by its style, as the main panel's template gives it.
    ASSERT_TRUE(mWindow.CreateEx(0, nullptr, "Slides", WS_POPUP | WS_VISIBLE, 0, 0, 520, 300, nullptr, nullptr));
    ASSERT_TRUE(mList.CreateEx(WS_EX_ACCEPTFILES, WC_LISTVIEW, nullptr,
                               WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 520, 300),
                               &mWindow, 1000));
    mList.SetObject(&mShow);
  }
  void TearDown() override
  {
    // The list is a child of the window and goes first. The earlier prompt handler comes back
    // last, so a box raised while the windows close would still be answered by the script.
    mList.DestroyWindow();
    mWindow.DestroyWindow();
    QzSetPromptHandler(mPrevious);
  }

  // A fixture picture (or text) under a name of the test's own, folders made as needed.
  std::string Copy(const char* fixture, const std::string& name)
  {
    std::filesystem::create_directories(std::filesystem::path(mFolder.Path(name)).parent_path());
    std::filesystem::copy_file(Fixture(fixture), mFolder.Path(name),
                               std::filesystem::copy_options::overwrite_existing);
    return mFolder.Path(name);
  }
  // Five slides of the JPEG fixture, s1.jpg to s5.jpg.
  void AddFiveSlides()
  {
    // A failed ASSERT_TRUE leaves just this helper; the calling test would carry on with fewer
    // slides.
    for (int i = 1; i <= 5; ++i)
      ASSERT_TRUE(mList.AddFile(Copy("quadrants.jpg", "s" + std::to_string(i) + ".jpg").c_str()));
  }
  std::vector<std::string> SlidePaths() const
  {
    std::vector<std::string> paths;
    for (int i = 0; i < mShow.GetSlideCount(); ++i)
      paths.emplace_back(mShow.GetSlide(i)->GetImageFile().GetFilePath());
    return paths;
  }
  std::vector<std::string> RowTexts(int column) const
  {
    std::vector<std::string> texts;
    for (int i = 0; i < mList.GetItemCount(); ++i)
      texts.emplace_back(mList.GetItemText(i, column));
    return texts;
  }
  int RowImage(int row) const
  {
    LVITEM item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    // A failed query gives -1, which cannot be mistaken for icon 0.
    return mList.GetItem(&item) ? item.iImage : -1;
  }
  // The rows shown selected; each must also be focused.
  std::vector<int> SelectedRows() const
  {
    std::vector<int> rows;
    for (int i = 0; i < mList.GetItemCount(); ++i)
      if (mList.GetItemState(i, LVIS_SELECTED)) {
        EXPECT_TRUE(mList.GetItemState(i, LVIS_FOCUSED)) << "row " << i;
        rows.push_back(i);
      }
    return rows;
  }
  CSlideInfo* SelectedSlide() const
  {
    CObjectDisplay* selection = mList.GetSelection();
    return selection ? static_cast<CSlideInfo*>(selection->GetObjectA()) : nullptr;
  }

  TemporaryRegistry mRegistry;
  TempFolder mFolder;
  CSlideShow mShow;
  CWnd mWindow;
  CBitmapFileListControl mList;
  QZPROMPTPROC mPrevious = nullptr;
};

// The files of a scanned folder tree in the scan's order, depth first.
void CollectFiles(CDirectoryPath& folder, std::vector<std::string>& files)
{
  // Walks entries in the order the folder object holds them and descends into a folder where it
  // stands, so its files come before the entries that follow it.
  for (int i = 0; i < folder.GetPathCount(); ++i) {
    CPath* path = folder.GetPath(i);
    if (path->IsDir())
      CollectFiles(*static_cast<CDirectoryPath*>(path), files);
    else
      files.emplace_back(path->GetFilePath());
  }
}

TEST_F(CBitmapFileListControlTest, AFolderGivesItsPicturesInScanOrderAndOneMessageForTheRest)
{
  std::string beach = Copy("quadrants.jpg", "album/beach.jpg");
  std::string notes = Copy("text.txt", "album/notes.txt");
  std::string wave = Copy("quadrants.gif", "album/inner/wave.gif");
  // The loader decides, not the extension.
  std::string photo = Copy("quadrants.jpg", "album/inner/photo.bmp");
  CDirectoryPath folder;
  folder.SetFilePath((mFolder.Path("album") + "/").c_str());
  folder.Populate();
  // The expected order is read from the same scan that is imported, because the order in which a
  // file system lists its entries is not fixed.
  std::vector<std::string> scanned;
  CollectFiles(folder, scanned);
  std::vector<std::string> pictures;
  for (const std::string& path : scanned)
    if (path != notes)
      pictures.push_back(path);
  ASSERT_EQ(pictures.size(), 3u);

  CPointerList rejected;
  mList.ImportPath(&folder, &rejected);
  // The import only collects the rejects; this call shows them. It leaves the collection filled,
  // as the count of 1 checked below confirms.
  mList.InformRejectedFiles(&rejected);

  EXPECT_EQ(SlidePaths(), pictures);
  ASSERT_EQ(mList.GetItemCount(), 3);
  for (int row = 0; row < 3; ++row) {
    std::filesystem::path path(pictures[size_t(row)]);
    EXPECT_EQ(RowTexts(0)[size_t(row)], path.filename().string());
    EXPECT_EQ(RowTexts(1)[size_t(row)], path.parent_path().string());
    // The icon follows the extension and not the content: photo.bmp holds JPEG data and gets icon
    // 0, yet its size of 64 by 48 shows that it was decoded.
    int icon = path == beach ? 2 : path == wave ? 1 : 0;
    EXPECT_EQ(RowImage(row), icon) << path;
    EXPECT_EQ(mShow.GetSlide(row)->GetWidth(), 64);
    EXPECT_EQ(mShow.GetSlide(row)->GetHeight(), 48);
  }
  // Each added slide takes the selection, so after three pictures the last row, 2, is selected.
  EXPECT_EQ(SelectedRows(), std::vector<int>{2});
  ASSERT_EQ(rejected.GetItemCount(), 1);
  EXPECT_EQ(sUser.boxes, (std::vector<std::pair<std::string, std::string>>{
                             {"Slide list tests", std::string(kRejectedHeading) + "\tnotes.txt\n"}}));
}

TEST_F(CBitmapFileListControlTest, DroppedFilesAndFoldersTakeTheShowsDurationAndOneMessage)
{
  // Set before the drop, because the new slides are expected to start with the show's duration.
  mShow.SetSlideDuration(5.0);
  std::string sun = Copy("quadrants.jpg", "drop/sun.jpg");
  Copy("truncated.jpg", "drop/cloud.jpg");
  std::string moon = Copy("quadrants.gif", "moon.gif");
  std::string bad = Copy("text.txt", "bad.gif");
  std::string folder = mFolder.Path("drop");
  const char* dropped[] = {folder.c_str(), moon.c_str(), bad.c_str()};
  // SendMessage returns after the drop has been handled, so the results can be checked on the next
  // lines.
  mList.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(QzCreateDrop(dropped, 3)));

  EXPECT_EQ(SlidePaths(), (std::vector<std::string>{sun, moon}));
  for (int i = 0; i < mShow.GetSlideCount(); ++i)
    EXPECT_EQ(mShow.GetSlide(i)->GetDuration(), 5.0);
  EXPECT_EQ(sUser.boxes.size(), 1u);
  // The truncated picture comes from inside the folder and the text file from the top level, yet
  // both stand in one message, in the order they were met.
  EXPECT_EQ(sUser.boxes.at(0).second, std::string(kRejectedHeading) + "\tcloud.jpg\n\tbad.gif\n");

  // A drop of pictures only shows no message.
  const char* good[] = {sun.c_str()};
  mList.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(QzCreateDrop(good, 1)));
  // This picture is already in the show; dropping it again adds another slide for the same path,
  // which takes the count from 2 to 3.
  EXPECT_EQ(mShow.GetSlideCount(), 3);
  EXPECT_EQ(sUser.boxes.size(), 1u);
}

TEST_F(CBitmapFileListControlTest, AddImportsThePickedFilesInOrderAndNamesTheUndecodable)
{
  mShow.SetSlideDuration(5.0);
  std::string first = Copy("quadrants.jpg", "first.jpg");
  std::string text = Copy("text.txt", "letter.jpg");
  std::string second = Copy("quadrants.gif", "second.gif");
  std::string cut = Copy("truncated.jpg", "cut.jpg");
  sUser.picks = {first, text, second, cut};
  mList.Add();

  EXPECT_EQ(SlidePaths(), (std::vector<std::string>{first, second}));
  EXPECT_EQ(mShow.GetSlide(1)->GetDuration(), 5.0);
  // Guards the range below, which reads six entries. Three pairs are compared, and further filters
  // after them are allowed.
  ASSERT_GE(sUser.filters.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(sUser.filters.begin(), sUser.filters.begin() + 6),
            (std::vector<std::string>{"Windows Bitmap (*.bmp)", "*.bmp",
                                      "JPEG Interchange Format(*.jpg;*.jpeg;*.jfif)", "*.jpg;*.jpeg;*.jfif",
                                      "Graphic Interchange Format(*.gif)", "*.gif"}));
  ASSERT_EQ(sUser.boxes.size(), 1u);
  // Both rejected names end in .jpg, so the message depends on decoding and not on the extension.
  EXPECT_EQ(sUser.boxes[0].second, std::string(kRejectedHeading) + "\tletter.jpg\n\tcut.jpg\n");

  // Cancel changes nothing and says nothing.
  sUser.picks.clear();
  mList.Add();
  EXPECT_EQ(mShow.GetSlideCount(), 2);
  EXPECT_EQ(sUser.boxes.size(), 1u);
}

TEST_F(CBitmapFileListControlTest, MovesKeepTheSameSlideSelectedAndStopAtTheEnds)
{
  AddFiveSlides();
  // The address is kept so that the checks below follow the slide itself and not just the name
  // shown in its row.
  CSlideInfo* fifth = mShow.GetSlide(4);
  EXPECT_EQ(SelectedSlide(), fifth);
  EXPECT_EQ(SelectedRows(), std::vector<int>{4});

  // The last slide is selected, so there is no row to move to and the order stays.
  mList.MoveDown();
  EXPECT_EQ(RowTexts(0), (std::vector<std::string>{"s1.jpg", "s2.jpg", "s3.jpg", "s4.jpg", "s5.jpg"}));
  mList.MoveUp();
  EXPECT_EQ(RowTexts(0), (std::vector<std::string>{"s1.jpg", "s2.jpg", "s3.jpg", "s5.jpg", "s4.jpg"}));
  EXPECT_EQ(mShow.GetSlide(3), fifth);
  EXPECT_EQ(SelectedSlide(), fifth);
  EXPECT_EQ(SelectedRows(), std::vector<int>{3});

  mList.Select(mList.GetListDisplay(0));
  // Row 0 cannot go up. The following MoveDown swaps it with row 1, so s1.jpg ends up behind
  // s2.jpg and stays selected.
  mList.MoveUp();
  EXPECT_EQ(RowTexts(0), (std::vector<std::string>{"s1.jpg", "s2.jpg", "s3.jpg", "s5.jpg", "s4.jpg"}));
  mList.MoveDown();
  EXPECT_EQ(RowTexts(0), (std::vector<std::string>{"s2.jpg", "s1.jpg", "s3.jpg", "s5.jpg", "s4.jpg"}));
  EXPECT_EQ(SelectedRows(), std::vector<int>{1});
  // Reads the show as well, since a move has to reorder the slides and not just the rows.
  EXPECT_EQ(SlidePaths()[1], mFolder.Path("s1.jpg"));

  // Without a selection nothing moves.
  mList.Select(static_cast<CObjectDisplay*>(nullptr));
  mList.MoveUp();
  mList.MoveDown();
  EXPECT_EQ(RowTexts(0), (std::vector<std::string>{"s2.jpg", "s1.jpg", "s3.jpg", "s5.jpg", "s4.jpg"}));
}

TEST_F(CBitmapFileListControlTest, RemoveTakesTheSelectedSlideAndClearTakesAllFromTheLast)
{
  AddFiveSlides();
  mList.Select(mList.GetListDisplay(2));
  mList.Remove();
  EXPECT_EQ(RowTexts(0), (std::vector<std::string>{"s1.jpg", "s2.jpg", "s4.jpg", "s5.jpg"}));
  EXPECT_EQ(mShow.GetSlideCount(), 4);
  // The selection does not pass to a neighbour after a removal, so the second Remove finds nothing
  // selected and the count stays at 4.
  EXPECT_EQ(mList.GetSelection(), nullptr);
  EXPECT_TRUE(SelectedRows().empty());
  mList.Remove();
  EXPECT_EQ(mShow.GetSlideCount(), 4);

  // Noted before Clear, while the slides can still be asked for: with s3.jpg gone the order is s5,
  // s4, s2, s1.
  std::vector<CSlideInfo*> fromTheLast;
  for (int i = mShow.GetSlideCount() - 1; i >= 0; --i)
    fromTheLast.push_back(mShow.GetSlide(i));
  mList.Select(mList.GetListDisplay(1));
  RemovalRecorder recorder;
  mShow.GetSlides().AddListener(&recorder);
  mList.Clear();
  EXPECT_EQ(recorder.mRemoved, fromTheLast);
  EXPECT_EQ(mShow.GetSlideCount(), 0);
  EXPECT_EQ(mList.GetItemCount(), 0);
  EXPECT_EQ(mList.GetSelection(), nullptr);
}

TEST(CBitmapFileListControlCells, IconAndTextsFollowThePicturesName)
{
  // The comparison ignores case, and only a dot in the file name counts: "/p.gif/a" has it in the
  // folder and gets icon 0, as do unlisted extensions.
  const std::pair<const char*, long> cases[] = {
      {"/p/a.JPEG", 2}, {"/p/a.jpg", 2}, {"/p/a.Jfif", 2}, {"/p/a.jpeg", 2}, {"/p/a.Gif", 1}, {"/p/a.gif", 1},
      {"/p/a.bmp", 0},  {"/p/a", 0},     {"/p.gif/a", 0},  {"/p/a.png", 0},
  };
  // No window is created here; icon and texts are worked out from the slide alone.
  CBitmapFileListControl list;
  for (const auto& [path, icon] : cases) {
    CSlideInfo slide;
    slide.GetImageFile().SetFilePath(path);
    EXPECT_EQ(list.GetObjectImage(&slide), icon) << path;
  }
  EXPECT_EQ(list.GetObjectImage(nullptr), 0);

  CSlideInfo slide;
  slide.GetImageFile().SetFilePath("/home/ann/pictures/beach.jpg");
  EXPECT_EQ(list.GetObjectText(&slide, 0, false), "beach.jpg");
  EXPECT_EQ(list.GetObjectText(&slide, 1, true), "/home/ann/pictures");
  // Columns 0 and 1 are the ones in use; another index gives this text.
  EXPECT_EQ(list.GetObjectText(&slide, 2, false), "Error");
  // Both sizes are passed in and overwritten: 48 goes in, and the icon size of 16 comes back.
  int cx = 48, cy = 48;
  EXPECT_EQ(list.GetImageListResource(cx, cy), 11034u);
  EXPECT_EQ(cx, 16);
  EXPECT_EQ(cy, 16);
}

// The parent test sets this variable to the path of the picture to write. Without it the child
// test skips itself, so an ordinary run of all tests passes over it.
const char* const kScreenshotVariable = "QZ_SLIDE_LIST_SCREENSHOT";

// Whether the screen shows a pixel of the colour inside the rectangle.
bool Shows(const QImage& screen, const CRect& rect, QRgb colour)
{
  // Right and bottom are exclusive, and the mask drops the alpha byte so that only red, green and
  // blue are compared.
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      if ((screen.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
        return true;
  return false;
}

// Runs in a child process that is a Qt client of a virtual display.
TEST_F(CBitmapFileListControlTest, OnScreenChild)
{
  const char* screenshot = std::getenv(kScreenshotVariable);
  if (!screenshot)
    GTEST_SKIP() << "runs only as the child of CBitmapFileListControlTest.ShowsItsRowsAndTakesXDrops";
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  mShow.SetSlideDuration(5.0);
  for (auto [fixture, name] : {std::pair{"quadrants.jpg", "harbour.jpg"}, {"quadrants.bmp", "map.bmp"},
                               {"quadrants.gif", "flag.gif"}, {"quadrants.jpg", "mountain.jpeg"},
                               {"quadrants.gif", "banner.Gif"}})
    ASSERT_TRUE(mList.AddFile(Copy(fixture, std::string("shown/") + name).c_str()));
  // Selects row 0 so that the rows checked for colours, 1 to 4, are drawn unselected.
  mList.Select(mList.GetListDisplay(0));
  // Lets the windows appear and paint before the screen is captured.
  RunEvents(700);

  QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  ASSERT_FALSE(screen.isNull());
  // The crop matches the window, which lies at 0, 0 and measures 520 by 300. It is saved before
  // the colour checks, so a picture remains even if they fail.
  EXPECT_TRUE(screen.copy(0, 0, 520, 300).save(screenshot));
  // Unselected rows show their icons as drawn: red only in the GIF icon, yellow only in
  // the bitmap's, the sky blue without either in the JPEG's.
  const QRgb red = qRgb(224, 48, 48), yellow = qRgb(255, 208, 32), sky = qRgb(96, 160, 255);
  struct {
    int row;
    bool red, yellow, sky;
  } rows[] = {{1, false, true, true}, {2, true, true, false}, {3, false, false, true}, {4, true, true, false}};
  for (const auto& expected : rows) {
    CRect bounds;
    ASSERT_TRUE(mList.GetItemRect(expected.row, &bounds, LVIR_BOUNDS));
    // The row's bounds are relative to the list, while the captured pixels are addressed by screen
    // position.
    mList.ClientToScreen(&bounds);
    EXPECT_EQ(Shows(screen, bounds, red), expected.red) << "row " << expected.row;
    EXPECT_EQ(Shows(screen, bounds, yellow), expected.yellow) << "row " << expected.row;
    EXPECT_EQ(Shows(screen, bounds, sky), expected.sky) << "row " << expected.row;
  }

  // A folder and a file dragged from another X client onto the free part of the list.
  std::string sunrise = Copy("quadrants.jpg", "dragged/sunrise.jpg");
  Copy("text.txt", "dragged/readme.txt");
  std::string kite = Copy("quadrants.gif", "kite.gif");
  Window target = WidgetOf(mWindow)->winId();
  XdndSource source(std::getenv("DISPLAY"));
  // The drop runs on its own thread because a drag between X clients needs replies from the
  // target. This thread has to keep handling messages meanwhile; waiting idly for the result would
  // leave both sides stuck.
  auto dropped = std::async(std::launch::async, [&] {
    return source.Drop(target, 260, 250, {mFolder.Path("dragged"), kite});
  });
  while (dropped.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
    QzProcessPendingMessages();
  EXPECT_TRUE(dropped.get());
  RunEvents(200);
  // Five slides were there, and the drop adds sunrise.jpg and kite.gif; readme.txt is rejected.
  ASSERT_EQ(mShow.GetSlideCount(), 7);
  EXPECT_EQ(SlidePaths()[5], sunrise);
  EXPECT_EQ(SlidePaths()[6], kite);
  EXPECT_EQ(mShow.GetSlide(6)->GetDuration(), 5.0);
  EXPECT_EQ(RowTexts(0).back(), "kite.gif");
  EXPECT_EQ(SelectedRows(), std::vector<int>{6});
  ASSERT_EQ(sUser.boxes.size(), 1u);
  EXPECT_EQ(sUser.boxes[0].second, std::string(kRejectedHeading) + "\treadme.txt\n");
}

TEST_F(CBitmapFileListControlTest, ShowsItsRowsAndTakesXDrops)
{
  XvfbServer server;
  if (server.Name().empty())
    GTEST_SKIP() << "Xvfb could not start here; the slide list was only tested offscreen";
  std::string screenshot = std::string(QZ_BIN_DIR) + "/../tests/slide-list.png";
  // Removes a picture left by an earlier run, so the size check at the end can only pass on one
  // written by this run.
  std::remove(screenshot.c_str());
  // The result is the child's exit code, and a skipped child also ends with 0. The picture checked
  // below is what shows that the child really ran.
  EXPECT_EQ(RunXcbChild(server.Name(), "CBitmapFileListControlTest.OnScreenChild",
                        std::string(kScreenshotVariable) + "=" + screenshot),
            0);
  QImage picture(QString::fromStdString(screenshot));
  EXPECT_EQ(picture.size(), QSize(520, 300));
}

} // namespace
