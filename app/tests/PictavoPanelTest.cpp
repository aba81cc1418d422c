// The main panel inside the started program: slides, the export flow with its questions,
// progress, end, cancel and failures, the commands refused while an export runs, the layout
// and the web page command.
#include "CFilePathPanel.h"
#include "CSlideInfo.h"
#include "CSlideInfoPanel.h"
#include "ControlHost.h"
#include "MediaProbe.h"
#include "ModalBox.h"
#include "PictavoAppFixture.h"
#include "SoundFixtures.h"
#include "UrlRecorder.h"
#include "resource.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

std::string Contents(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A picture of one colour, drawn by the ffmpeg program.
std::string Drawn(const std::string& path, int width, int height, const char* colour)
{
  std::string command = "ffmpeg -v error -y -f lavfi -i color=c=" + std::string(colour) + ":s=" + std::to_string(width) +
                        "x" + std::to_string(height) + " -frames:v 1 '" + path + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return path;
}

// The frames per second the file's first video stream declares.
double FrameRate(const std::string& path)
{
  std::string command = "ffprobe -v error -select_streams v:0 -show_entries stream=r_frame_rate -of "
                        "default=nw=1:nk=1 '" + path + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return 0;
  int numerator = 0, denominator = 0;
  int read = fscanf(pipe, "%d/%d", &numerator, &denominator);
  pclose(pipe);
  return read == 2 && denominator ? double(numerator) / denominator : 0;
}

// The direct child of `parent` that holds the control `id`, or the control itself.
HWND ChildHolding(HWND parent, int id)
{
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (::GetDlgCtrlID(child) == id || ::GetDlgItem(child, id))
      return child;
  return nullptr;
}

// Cancels every modal box that opens while it lives and counts them.
class BoxCanceller {
public:
  BoxCanceller()
  {
    mTimer.setInterval(10);
    QObject::connect(&mTimer, &QTimer::timeout, [this] {
      if (HWND box = OpenBox()) {
        ++mBoxes;
        ::EndDialog(box, IDCANCEL);
      }
    });
    mTimer.start();
  }
  int mBoxes = 0;

private:
  QTimer mTimer;
};

// The progress box's bar as it is polled, and the writer's progress when the stream ended.
class ProgressWatch : public CListener {
public:
  explicit ProgressWatch(CPictavoPanel& panel) : mPanel(panel)
  {
    mPanel.GetWriter().AddListener(this);
    mTimer.setInterval(10);
    QObject::connect(&mTimer, &QTimer::timeout, [this] {
      if (HWND box = mPanel.GetProgressDialog().m_hWnd)
        mPositions.push_back(int(::SendDlgItemMessage(box, CProgressDialog::kProgressBar, PBM_GETPOS, 0, 0)));
    });
    mTimer.start();
  }
  ~ProgressWatch() override { mPanel.GetWriter().RemoveListener(this); }
  bool ListenToMessage(long message, const void* p, const void* q) override
  {
    if (message == CDirectShowAdministrator::kEndOfStream)
      mFinal = mPanel.GetWriter().GetProgress();
    return CListener::ListenToMessage(message, p, q);
  }

  std::vector<int> mPositions;
  double mFinal = 0;

private:
  CPictavoPanel& mPanel;
  QTimer mTimer;
};

// What the writer held when its graph first started to run.
struct SRunStart : CListener {
  bool ListenToMessage(long message, const void* p, const void* q) override
  {
    if (message == CDirectShowAdministrator::kPlayStateChanged && !seen) {
      auto* writer = static_cast<const CSlideShowVideoWriterAdministrator*>(p);
      seen = true;
      path = static_cast<const char*>(writer->GetFilePath());
      hadGraph = writer->GetGraph() != nullptr;
      progressShown = progress && progress->m_hWnd && progress->IsWindowVisible();
    }
    return CListener::ListenToMessage(message, p, q);
  }
  CProgressDialog* progress = nullptr;
  bool seen = false;
  std::string path;
  bool hadGraph = false;
  bool progressShown = false;
};

class PictavoPanelTest : public PictavoAppFixture {
protected:
  void SetUp() override
  {
    PictavoAppFixture::SetUp();
    std::filesystem::create_directories(mFolder);
    ASSERT_TRUE(Start(""));
  }
  void TearDown() override
  {
    PictavoAppFixture::TearDown();
    std::filesystem::remove_all(mFolder);
  }

  std::string Path(const char* name) const { return mFolder + "/" + name; }
  std::string SlidePath(int index) { return static_cast<const char*>(Show().GetSlide(index)->GetImageFile().GetFilePath()); }
  std::string Picture(const char* name, int width, int height, Qt::GlobalColor colour)
  {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    std::string path = Path(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    return path;
  }
  // Two short slides added through the Add command, the prompt answered.
  void AddSlides()
  {
    sUser.picks = {Picture("wide.jpg", 160, 90, Qt::red), Picture("tall.jpg", 60, 120, Qt::blue)};
    Command(ID_SLIDE_ADD);
    sUser.picks.clear();
    ASSERT_EQ(Show().GetSlideCount(), 2);
    Show().SetSlideDuration(0.5);
  }
  // The command with the export dialog confirmed as it opens.
  void Export(UINT command, const std::string& output)
  {
    Show().GetOutputFile().SetFilePath(output.c_str());
    WhenBoxOpens([](HWND box) {
      ASSERT_NE(box, nullptr);
      Click(box, IDOK);
    });
    Command(command);
  }
  bool WaitForExportEnd()
  {
    for (int i = 0; i < 3000 && Panel().IsExporting(); ++i) {
      QzProcessPendingMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    QzProcessPendingMessages();
    return !Panel().IsExporting();
  }
  // No graph, no progress box, the Export button usable again.
  void ExpectIdle()
  {
    EXPECT_FALSE(Panel().IsExporting());
    EXPECT_EQ(Panel().GetWriter().GetGraph(), nullptr);
    EXPECT_EQ(Panel().GetProgressDialog().m_hWnd, nullptr);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(Panel().m_hWnd, CPictavoPanel::kExportButton)));
  }
  // The row the slide list shows selected, or -1.
  int HighlightedRow()
  {
    return int(Panel().SendDlgItemMessage(CPictavoPanel::kSlideList, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
  }
  // The slide the slide info panel edits: the one whose aspect ratio the user's choice in
  // its combo changes (then set back); -1 when the panel shows none, -2 when it edits none.
  int EditedSlide()
  {
    HWND slideInfo = ChildHolding(Panel().m_hWnd, CSlideInfoPanel::kAspectRatioCombo);
    auto* combo = static_cast<CComboBox*>(CWnd::FromHandle(::GetDlgItem(slideInfo, CSlideInfoPanel::kAspectRatioCombo)));
    if (!combo->IsWindowEnabled())
      return -1;
    std::vector<double> before;
    for (int i = 0; i < Show().GetSlideCount(); ++i)
      before.push_back(Show().GetSlide(i)->GetAspectRatio());
    for (int item = 0; item < combo->GetCount(); ++item) {
      UserSelect(*combo, item);
      for (int i = 0; i < Show().GetSlideCount(); ++i)
        if (Show().GetSlide(i)->GetAspectRatio() != before[size_t(i)]) {
          Show().GetSlide(i)->SetAspectRatio(before[size_t(i)]);
          return i;
        }
    }
    return -2;
  }
  // A click of the user's on the slide list, on the row or below the last one (-1).
  void ClickSlideList(int row)
  {
    auto* list = qobject_cast<QTreeWidget*>(WidgetOf(*Panel().GetDlgItem(CPictavoPanel::kSlideList)));
    ASSERT_NE(list, nullptr);
    QRect last = list->visualItemRect(list->topLevelItem(list->topLevelItemCount() - 1));
    QPoint at = row >= 0 ? list->visualItemRect(list->topLevelItem(row)).center() : QPoint(last.center().x(), last.bottom() + 5);
    ASSERT_TRUE(list->viewport()->rect().contains(at));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent click(type, QPointF(at), QPointF(list->viewport()->mapToGlobal(at)), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(list->viewport(), &click);
    }
    QzProcessPendingMessages();
  }
  bool Grayed(int menu, UINT id)
  {
    HMENU popup = ::GetSubMenu(::GetMenu(Frame()->m_hWnd), menu);
    Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), menu);
    return ::GetMenuState(popup, id, MF_BYCOMMAND) & MF_GRAYED;
  }

  std::string mFolder = (std::filesystem::temp_directory_path() / ("pictavo panel " + std::to_string(getpid()))).string();
};

TEST_F(PictavoPanelTest, AnEmptyShowIsRefusedBeforeAnyDialog)
{
  BoxCanceller canceller;
  for (UINT command : {ID_FILE_EXPORTAVI, ID_FILE_EXPORTWMV})
    Command(command);
  Panel().SendDlgItemMessage(CPictavoPanel::kExportButton, BM_CLICK);
  QzProcessPendingMessages();
  EXPECT_EQ(canceller.mBoxes, 0);
  EXPECT_EQ(sUser.messages, std::vector<std::string>(3, "Please add at least one slide."));
  // The container is chosen only once the show may be exported.
  EXPECT_EQ(Show().GetVideoType().GetSplitterType(), kSplitterAvi);
}

TEST_F(PictavoPanelTest, TheExportButtonIsTheWindowsMediaExport)
{
  AddSlides();
  const struct {
    const char* name;
    std::function<void(CPictavoPanel&)> act;
    ESplitterType container;
  } cases[] = {
      {"Export AVI", [this](CPictavoPanel&) { Command(ID_FILE_EXPORTAVI); }, kSplitterAvi},
      {"Export button", [](CPictavoPanel& panel) { panel.SendDlgItemMessage(CPictavoPanel::kExportButton, BM_CLICK); },
       kSplitterWindowsMedia},
      {"Export AVI again", [this](CPictavoPanel&) { Command(ID_FILE_EXPORTAVI); }, kSplitterAvi},
      {"Export Windows Media Video", [this](CPictavoPanel&) { Command(ID_FILE_EXPORTWMV); }, kSplitterWindowsMedia},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool opened = false;
    ESplitterType inDialog = kSplitterNone;
    WhenBoxOpens([&](HWND box) {
      ASSERT_NE(box, nullptr);
      opened = true;
      inDialog = Show().GetVideoType().GetSplitterType();
      Click(box, IDCANCEL);
    });
    c.act(Panel());
    EXPECT_TRUE(opened);
    EXPECT_EQ(inDialog, c.container);
    // Cancel keeps the container the command chose, and starts nothing.
    EXPECT_EQ(Show().GetVideoType().GetSplitterType(), c.container);
    ExpectIdle();
  }
  EXPECT_TRUE(sUser.messages.empty());
}

TEST_F(PictavoPanelTest, NoToOverwriteLeavesTheFileAndBuildsNothing)
{
  AddSlides();
  std::string output = Path("show.avi");
  std::ofstream(output) << "the user's file";
  sUser.answer = IDNO;
  Export(ID_FILE_EXPORTAVI, output);
  EXPECT_EQ(sUser.messages, std::vector<std::string>{output + " already exists. Do you want to overwrite?"});
  EXPECT_EQ(Contents(output), "the user's file");
  ExpectIdle();
}

// The show reaches the writer, the graph is built and runs, and only then does the progress
// box come up; the end of the stream and Cancel both take the graph down and end the box, and
// the next export is whole.
TEST_F(PictavoPanelTest, AnExportRunsThenEndsOrIsCancelledAndTheNextOneWorks)
{
  AddSlides();
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancelled" : "to the end");
    std::string output = Path(cancel ? "cancelled.avi" : "whole.avi");
    SRunStart start;
    start.progress = &Panel().GetProgressDialog();
    Panel().GetWriter().AddListener(&start);
    Export(ID_FILE_EXPORTAVI, output);
    EXPECT_TRUE(start.seen);
    EXPECT_EQ(start.path, output);
    EXPECT_TRUE(start.hadGraph);
    EXPECT_FALSE(start.progressShown);
    ASSERT_TRUE(Panel().IsExporting());
    EXPECT_TRUE(Panel().GetProgressDialog().IsWindowVisible());
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(Panel().m_hWnd, CPictavoPanel::kExportButton)));
    Panel().GetWriter().RemoveListener(&start);
    if (cancel)
      Click(Panel().GetProgressDialog().m_hWnd, IDCANCEL);
    ASSERT_TRUE(WaitForExportEnd());
    ExpectIdle();
    EXPECT_EQ(std::filesystem::exists(output), !cancel);
  }
  EXPECT_TRUE(sUser.messages.empty());

  std::string again = Path("whole.avi");
  Export(ID_FILE_EXPORTAVI, again);
  EXPECT_EQ(sUser.messages, std::vector<std::string>{again + " already exists. Do you want to overwrite?"});
  ASSERT_TRUE(WaitForExportEnd());
  ExpectIdle();
  EXPECT_GT(std::filesystem::file_size(again), 1000u);
}

TEST_F(PictavoPanelTest, AFailingCreateIsNamedAndLeavesNoFile)
{
  AddSlides();
  // A folder of the output path is a file, so no writer can be made.
  std::ofstream(Path("folder")) << "a file";
  std::string output = Path("folder/show.avi");
  int before = VisibleTopLevels();
  Export(ID_FILE_EXPORTAVI, output);
  EXPECT_EQ(sUser.messages, std::vector<std::string>{"The video " + output + " could not be written."});
  EXPECT_EQ(VisibleTopLevels(), before);
  ExpectIdle();
  EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(PictavoPanelTest, ARunStoppedOnAnErrorIsNamedAndLeavesNoFile)
{
  AddSlides();
  // The picture goes after it was added: the run stops when it reaches that slide.
  std::filesystem::remove(Path("tall.jpg"));
  std::string output = Path("show.avi");
  Export(ID_FILE_EXPORTAVI, output);
  ASSERT_TRUE(WaitForExportEnd());
  EXPECT_EQ(sUser.messages, std::vector<std::string>{"The video " + output + " could not be written."});
  ExpectIdle();
  EXPECT_FALSE(std::filesystem::exists(output));

  // The show is still there to export once the picture is back.
  sUser.messages.clear();
  Picture("tall.jpg", 60, 120, Qt::blue);
  Export(ID_FILE_EXPORTAVI, output);
  ASSERT_TRUE(WaitForExportEnd());
  EXPECT_TRUE(sUser.messages.empty());
  EXPECT_TRUE(std::filesystem::exists(output));
}

TEST_F(PictavoPanelTest, CommandsThatWouldChangeTheShowAreRefusedWhileAnExportRuns)
{
  AddSlides();
  std::string first = SlidePath(0);
  std::string output = Path("show.wmv");
  Export(ID_FILE_EXPORTWMV, output);
  ASSERT_TRUE(Panel().IsExporting());

  const UINT refused[] = {ID_FILE_NEW,     ID_FILE_OPEN,      ID_SLIDE_ADD,      ID_SLIDE_REMOVE,
                          ID_SLIDE_MOVEUP, ID_SLIDE_MOVEDOWN, ID_FILE_EXPORTAVI, ID_FILE_EXPORTWMV};
  for (UINT id : refused)
    EXPECT_TRUE(Grayed(id == ID_FILE_NEW || id == ID_FILE_OPEN || id == ID_FILE_EXPORTAVI || id == ID_FILE_EXPORTWMV ? 0 : 2, id))
        << id;
  EXPECT_FALSE(Grayed(0, ID_FILE_SAVE));
  sUser.filePrompts = 0;
  {
    BoxCanceller canceller;
    sUser.picks = {Path("wide.jpg")};
    for (UINT id : refused)
      Command(id);
    Panel().SendDlgItemMessage(CPictavoPanel::kExportButton, BM_CLICK);
    EXPECT_EQ(canceller.mBoxes, 0);
  }
  EXPECT_EQ(sUser.filePrompts, 0);
  EXPECT_TRUE(sUser.messages.empty());
  ASSERT_EQ(Show().GetSlideCount(), 2);
  EXPECT_EQ(SlidePath(0), first);
  EXPECT_TRUE(Panel().IsExporting());

  ASSERT_TRUE(WaitForExportEnd());
  ExpectIdle();
  EXPECT_TRUE(std::filesystem::exists(output));
  for (UINT id : {ID_SLIDE_ADD, ID_SLIDE_REMOVE, ID_SLIDE_MOVEUP})
    EXPECT_FALSE(Grayed(2, id)) << id;
  EXPECT_FALSE(Grayed(0, ID_FILE_EXPORTAVI));
  // The selected slide is the last one added.
  Command(ID_SLIDE_MOVEUP);
  EXPECT_EQ(SlidePath(1), first);
}

TEST_F(PictavoPanelTest, RemovingTheSelectedSlideClearsTheSlideInfoFirst)
{
  AddSlides();
  HWND slideInfo = ChildHolding(Panel().m_hWnd, CSlideInfoPanel::kAspectRatioCombo);
  ASSERT_NE(slideInfo, nullptr);
  HWND aspect = ::GetDlgItem(slideInfo, CSlideInfoPanel::kAspectRatioCombo);
  // The added slide is the selected one, and the slide info panel shows it.
  EXPECT_TRUE(::IsWindowEnabled(aspect));
  Command(ID_SLIDE_REMOVE);
  ASSERT_EQ(Show().GetSlideCount(), 1);
  EXPECT_FALSE(::IsWindowEnabled(aspect));
  // The slide left is untouched by what the panel showed before.
  EXPECT_EQ(SlidePath(0), Path("wide.jpg"));
}

// What the user sees selected is what the slide info panel edits, or both show nothing.
TEST_F(PictavoPanelTest, TheHighlightedRowIsTheSlideTheSlideInfoEdits)
{
  sUser.picks = {Picture("wide.jpg", 160, 90, Qt::red), Picture("tall.jpg", 60, 120, Qt::blue),
                 Picture("plain.jpg", 160, 120, Qt::green)};
  Command(ID_SLIDE_ADD);
  ASSERT_EQ(Show().GetSlideCount(), 3);
  const std::string document = Path("show.ptv");
  sUser.picks = {document};
  Command(ID_FILE_SAVE_AS);
  const struct {
    const char* step;
    std::function<void()> act;
    int row;  // -1: none
  } steps[] = {
      {"added", [] {}, 2},
      {"new", [this] { Command(ID_FILE_NEW); }, -1},
      {"opened", [this, document] {
         sUser.picks = {document};
         Command(ID_FILE_OPEN);
         ASSERT_EQ(Show().GetSlideCount(), 3);
       }, -1},
      {"clicked", [this] { ClickSlideList(1); }, 1},
      {"added after open", [this] {
         sUser.picks = {Picture("more.jpg", 80, 80, Qt::yellow)};
         Command(ID_SLIDE_ADD);
         ASSERT_EQ(Show().GetSlideCount(), 4);
       }, 3},
      {"clicked beside the rows", [this] { ClickSlideList(-1); }, -1},
      {"clicked again", [this] { ClickSlideList(0); }, 0},
      {"removed", [this] {
         Command(ID_SLIDE_REMOVE);
         ASSERT_EQ(Show().GetSlideCount(), 3);
       }, -1},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.act();
    EXPECT_EQ(HighlightedRow(), s.row);
    EXPECT_EQ(EditedSlide(), s.row);
  }
}

TEST_F(PictavoPanelTest, ResizingKeepsTheButtonsInTheBottomRightCorner)
{
  HWND panel = Panel().m_hWnd;
  auto rectOf = [panel](int id) {
    RECT rect;
    HWND child = ChildHolding(panel, id);
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&rect), 2);
    return CRect(rect);
  };
  auto clientOf = [panel] {
    CRect client;
    ::GetClientRect(panel, &client);
    return client;
  };
  CRect frame;
  Frame()->GetWindowRect(&frame);
  Frame()->MoveWindow(frame.left, frame.top, 800, 600, TRUE);
  CRect before = clientOf(), exportBefore = rectOf(CPictavoPanel::kExportButton),
        listBefore = rectOf(CPictavoPanel::kSlideList), infoBefore = rectOf(CSlideInfoPanel::kAspectRatioCombo);
  Frame()->MoveWindow(frame.left, frame.top, 1000, 750, TRUE);
  CRect after = clientOf(), exportAfter = rectOf(CPictavoPanel::kExportButton),
        listAfter = rectOf(CPictavoPanel::kSlideList), infoAfter = rectOf(CSlideInfoPanel::kAspectRatioCombo);
  ASSERT_EQ(after.Width() - before.Width(), 200);
  ASSERT_EQ(after.Height() - before.Height(), 150);
  EXPECT_EQ(exportAfter.Size(), exportBefore.Size());
  EXPECT_EQ(after.right - exportAfter.right, before.right - exportBefore.right);
  EXPECT_EQ(after.bottom - exportAfter.bottom, before.bottom - exportBefore.bottom);
  EXPECT_EQ(listAfter.Width() - listBefore.Width(), 200);
  EXPECT_EQ(listAfter.Height() - listBefore.Height(), 150);
  EXPECT_EQ(infoAfter.Width(), infoBefore.Width());
  EXPECT_EQ(infoAfter.Height() - infoBefore.Height(), 150);
}

// A show of three pictures (one wide, one portrait) with a 10-second sound track, made with the
// program's commands and fields, saved, reopened in a new start, and exported to both kinds.
TEST_F(PictavoPanelTest, AShowMadeSavedAndReopenedExportsToAviAndWindowsMedia)
{
  sUser.picks = {Drawn(Path("wide.jpg"), 320, 180, "red"), Drawn(Path("tall.jpg"), 120, 200, "blue"),
                 Drawn(Path("plain.jpg"), 160, 120, "green")};
  Command(ID_SLIDE_ADD);
  ASSERT_EQ(Show().GetSlideCount(), 3);
  const std::string tone = Path("tone.wav");
  WriteTone(tone, 10);
  HWND audio = ChildHolding(Panel().m_hWnd, CFilePathPanel::kPathField);
  ASSERT_NE(audio, nullptr);
  CWnd* field = CWnd::FromHandle(::GetDlgItem(audio, CFilePathPanel::kPathField));
  UserType(*field, tone.c_str());
  UserEnter(*field);
  QzProcessPendingMessages();
  ASSERT_EQ(std::string(Show().GetInputFile().GetFilePath()), tone);
  // The sound track is spread over the slides.
  HWND slideInfo = ChildHolding(Panel().m_hWnd, CSlideInfoPanel::kAutomaticRadio);
  ::SendMessage(::GetDlgItem(slideInfo, CSlideInfoPanel::kAutomaticRadio), BM_CLICK, 0, 0);
  ASSERT_TRUE(Show().GetAutoDuration());
  EXPECT_NEAR(Show().GetSlideDuration(), 10.0 / 3, 0.01);
  const std::string document = Path("show.ptv");
  sUser.picks = {document};
  Command(ID_FILE_SAVE_AS);
  sUser.picks.clear();

  Close();
  ASSERT_TRUE(Start(document.c_str()));
  ASSERT_EQ(Show().GetSlideCount(), 3);
  EXPECT_EQ(SlidePath(1), Path("tall.jpg"));
  EXPECT_EQ(std::string(Show().GetInputFile().GetFilePath()), tone);
  // The flag is not stored; the spread durations are.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(Show().GetSlide(i)->GetDuration(), 10.0 / 3, 0.01);

  const double framesPerSecond = Show().GetVideoType().GetVideoOutput().GetFrameRate();
  for (const auto& [command, name] : {std::pair{ID_FILE_EXPORTAVI, "show.avi"}, std::pair{ID_FILE_EXPORTWMV, "show.wmv"}}) {
    SCOPED_TRACE(name);
    const std::string output = Path(name);
    ProgressWatch progress(Panel());
    Export(command, output);
    ASSERT_TRUE(WaitForExportEnd());
    ExpectIdle();
    EXPECT_TRUE(sUser.messages.empty());
    EXPECT_NEAR(progress.mFinal, 1.0, 0.02);
    EXPECT_TRUE(std::is_sorted(progress.mPositions.begin(), progress.mPositions.end()));
    auto facts = ProbeMedia(output);
    EXPECT_EQ(facts.count("video.codec_name"), 1u);
    EXPECT_EQ(facts.count("audio.codec_name"), 1u);
    EXPECT_NEAR(std::atof(facts["format.duration"].c_str()), 10.0, 0.2);
    EXPECT_NEAR(DecodedAudioSeconds(output), 10.0, 0.2);
    // A Windows Media file keeps times in milliseconds and declares no frame rate.
    if (command == ID_FILE_EXPORTAVI) {
      EXPECT_NEAR(FrameRate(output), framesPerSecond, 0.01);
    }
  }

  // Cancelled on its way, an export leaves no file; the next one is whole.
  const std::string cancelled = Path("cancelled.avi");
  Export(ID_FILE_EXPORTAVI, cancelled);
  for (int i = 0; i < 500 && Panel().GetWriter().GetProgress() <= 0; ++i) {
    QzProcessPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(Panel().IsExporting());
  Click(Panel().GetProgressDialog().m_hWnd, IDCANCEL);
  ASSERT_TRUE(WaitForExportEnd());
  ExpectIdle();
  EXPECT_FALSE(std::filesystem::exists(cancelled));
  const std::string again = Path("again.avi");
  Export(ID_FILE_EXPORTAVI, again);
  ASSERT_TRUE(WaitForExportEnd());
  EXPECT_NEAR(std::atof(ProbeMedia(again)["format.duration"].c_str()), 10.0, 0.2);
  EXPECT_TRUE(sUser.messages.empty());
}

TEST_F(PictavoPanelTest, TheWebPageCommandOpensOnlyAWebAddress)
{
  UrlRecorder desktop;
  const struct {
    const char* setting;  // null: none stored
    const char* opened;   // null: nothing opened
  } cases[] = {
      {nullptr, "https://quorvane.example/pictavo"},
      {"http://example.org/pictavo", "http://example.org/pictavo"},
      {"HTTPS://example.org/pictavo", "https://example.org/pictavo"},
      {"/bin/sh", nullptr},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"ftp://example.org/", nullptr},
      {"xterm -e sh", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "none");
    if (c.setting)
      ::WriteProfileString("Link", "WebPage", c.setting);
    desktop.mOpened.clear();
    Command(ID_HELP_WEBSITE);
    EXPECT_EQ(desktop.mOpened, c.opened ? QStringList{c.opened} : QStringList());
  }
}

}  // namespace
