/*
 * Tests the video window against real graphs and a real parent window: dropped files, the link
 * between window and graph, graph events and painting. The fixture builds a 160 by 120 child
 * window with a listener that records the files offered to it. Helpers simulate a drop, build a
 * graph with a video renderer and read which window owns that renderer. The link tests check both
 * ends after each change, since window and graph point at each other and either may be deleted
 * first.
 */
#include "CDirectShowGraph.h"
#include "CDirectShowWindow.h"
#include "GraphTestFilters.h"
#include "TempFolder.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// Takes the file whose name ends as given, and records every file offered.
class CDropListener : public CListener {
public:
  // For a dropped file p is the path and q points to a bool that the listener sets to take the
  // file. Everything else goes to the base class.
  bool ListenToMessage(long message, const void* p, const void* q) override
  {
    if (message != CDirectShowWindow::kFileDropped)
      return CListener::ListenToMessage(message, p, q);
    std::string path = static_cast<const char*>(p);
    // Only the file name is kept, so the expected lists don't depend on the temporary folder.
    mOffered.push_back(std::filesystem::path(path).filename().string());
    // An empty mTaken takes nothing, which lets a case see the complete list of offers.
    if (!mTaken.empty() && mOffered.back() == mTaken)
      *static_cast<bool*>(const_cast<void*>(q)) = true;
    return true;
  }

  std::string mTaken;
  std::vector<std::string> mOffered;
};

class CDirectShowWindowTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    WNDCLASS windowClass = {};
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = "QzVideoWindowParent";
    RegisterClass(&windowClass);
    mParent = CreateWindowEx(0, "QzVideoWindowParent", "Parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                             nullptr, nullptr, nullptr);
    ShowWindow(mParent, SW_SHOW);
    mWindow = new CDirectShowWindow;
    ASSERT_TRUE(mWindow->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 160, 120), CWnd::FromHandle(mParent),
                                100));
    mWindow->AddListener(&mListener);
  }

  void TearDown() override
  {
    // The child goes before its parent, because destroying the parent would destroy the child's
    // window under the object. A test that deleted the window itself sets mWindow to NULL, which
    // makes this delete do nothing.
    delete mWindow;
    DestroyWindow(mParent);
    CoUninitialize();
  }

  // Drops the paths on the window as the platform does; the window frees the drop.
  void Drop(const std::vector<std::string>& paths)
  {
    // These pointers borrow from paths, which stays alive until SendMessage returns. The call is
    // synchronous, so the offers are recorded by then.
    std::vector<const char*> names;
    for (const std::string& path : paths)
      names.push_back(path.c_str());
    SendMessage(mWindow->m_hWnd, WM_DROPFILES, reinterpret_cast<WPARAM>(QzCreateDrop(names.data(), UINT(names.size()))),
                0);
  }

  // A graph with the layer's video renderer in it, which the window can show.
  CDirectShowGraph* GraphWithRenderer()
  {
    auto* graph = new CDirectShowGraph;
    IBaseFilter* renderer = nullptr;
    // EXPECT is used because the ASSERT macros return without a value and don't compile in a
    // function that returns one. The caller deletes the graph.
    EXPECT_TRUE(graph->Create());
    EXPECT_EQ(S_OK, CoCreateInstance(CLSID_VideoRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                     reinterpret_cast<void**>(&renderer)));
    if (renderer) {
      EXPECT_EQ(S_OK, graph->GetGraph()->AddFilter(renderer, u"Video"));
      // The graph holds its own reference after AddFilter, so the local one is given back.
      renderer->Release();
    }
    return graph;
  }

  // The window that owns the graph's renderer, or NULL.
  static HWND RendererOwner(CDirectShowGraph* graph)
  {
    IVideoWindow* window = nullptr;
    // Stays 0 when the interface is missing or no owner is set, and both come out as NULL.
    OAHWND owner = 0;
    if (SUCCEEDED(graph->GetGraph()->QueryInterface(IID_IVideoWindow, reinterpret_cast<void**>(&window)))) {
      window->get_Owner(&owner);
      window->Release();
    }
    return reinterpret_cast<HWND>(owner);
  }

  TempFolder mFolder;
  HWND mParent = nullptr;
  CDirectShowWindow* mWindow = nullptr;
  CDropListener mListener;
};

struct SDropCase {
  const char* name;
  const char* taken;
  std::vector<std::string> offered;
};

void PrintTo(const SDropCase& test, std::ostream* out)
{
  *out << test.name;
}

// Combines the window fixture with a table of cases, so each case gets a new window, listener and
// folder.
class DropTest : public CDirectShowWindowTest, public ::testing::WithParamInterface<SDropCase> {};

// A drop of a file, a folder of one file and a sub-folder of one file, and two more files.
TEST_P(DropTest, OffersTheFilesInOrderUntilOneIsTaken)
{
  std::filesystem::create_directories(mFolder.Path("album/inner"));
  mFolder.WriteFile("first.avi", "1");
  mFolder.WriteFile("album/inner/deep.avi", "2");
  mFolder.WriteFile("second.avi", "3");
  mFolder.WriteFile("third.avi", "4");
  mListener.mTaken = GetParam().taken;
  // The folder stands second in the drop, so its file must be offered between first.avi and
  // second.avi.
  Drop({mFolder.Path("first.avi"), mFolder.Path("album"), mFolder.Path("second.avi"), mFolder.Path("third.avi")});
  EXPECT_EQ(GetParam().offered, mListener.mOffered);
}

// With deep.avi taken inside the folder, the search must end for the whole drop and not just for
// that folder: second.avi and third.avi are missing from the list. The names album and inner
// appear in no list, as only files are offered.
INSTANTIATE_TEST_SUITE_P(
  Drops, DropTest,
  ::testing::Values(SDropCase{"noneTaken", "", {"first.avi", "deep.avi", "second.avi", "third.avi"}},
                    SDropCase{"secondTaken", "second.avi", {"first.avi", "deep.avi", "second.avi"}},
                    SDropCase{"insideFolderTaken", "deep.avi", {"first.avi", "deep.avi"}}));

TEST_F(CDirectShowWindowTest, ImportPathRefusesNothing)
{
  // The casts choose the overload; a bare nullptr would fit all three.
  EXPECT_FALSE(mWindow->ImportPath(static_cast<CPath*>(nullptr), nullptr));
  EXPECT_FALSE(mWindow->ImportPath(static_cast<CDirectoryPath*>(nullptr), nullptr));
  EXPECT_FALSE(mWindow->ImportPath(static_cast<CFilePath*>(nullptr), nullptr));
}

// Either side starts the link; the renderer's window then fills this window, and the link
// goes with the graph.
TEST_F(CDirectShowWindowTest, LinksWithTheGraphFromEitherSide)
{
  CDirectShowGraph* graph = GraphWithRenderer();
  mWindow->SetGraph(graph);
  EXPECT_EQ(mWindow, graph->GetVideoWindow());
  EXPECT_EQ(mWindow->m_hWnd, RendererOwner(graph));
  // The renderer's window is looked up as a child of this window, which it becomes through the
  // ownership checked above.
  HWND renderer = GetWindow(mWindow->m_hWnd, GW_CHILD);
  RECT place = {};
  ASSERT_TRUE(GetWindowRect(renderer, &place));
  // 160 by 120 is the size of the video window, not the 300 by 200 of its parent.
  EXPECT_EQ(160, place.right - place.left);
  EXPECT_EQ(120, place.bottom - place.top);

  // Unlinking from the graph's side must clear the window's pointer and also take the renderer's
  // window away from it.
  graph->SetVideoWindow(nullptr);
  EXPECT_EQ(nullptr, mWindow->GetGraph());
  EXPECT_EQ(nullptr, RendererOwner(graph));
  graph->SetVideoWindow(mWindow);
  EXPECT_EQ(graph, mWindow->GetGraph());
  EXPECT_EQ(mWindow->m_hWnd, RendererOwner(graph));
  // The window is still linked here, so deleting the graph has to clear the window's pointer to
  // it.
  delete graph;
  EXPECT_EQ(nullptr, mWindow->GetGraph());
}

// A window moved to a second graph stays with it when the first goes, and a window that
// goes first leaves its graph.
TEST_F(CDirectShowWindowTest, AMovedWindowStaysWithItsNewGraph)
{
  CDirectShowGraph* first = GraphWithRenderer();
  CDirectShowGraph* second = GraphWithRenderer();
  mWindow->SetGraph(first);
  // The window is still linked to the first graph at this point; the move itself must undo that
  // link.
  second->SetVideoWindow(mWindow);
  EXPECT_EQ(nullptr, first->GetVideoWindow());
  EXPECT_EQ(nullptr, RendererOwner(first));
  // Deleting the old graph must not clear the window's link to the new one.
  delete first;
  EXPECT_EQ(second, mWindow->GetGraph());
  EXPECT_EQ(mWindow->m_hWnd, RendererOwner(second));
  delete mWindow;
  // Keeps TearDown from deleting the window a second time.
  mWindow = nullptr;
  EXPECT_EQ(nullptr, second->GetVideoWindow());
  delete second;
}

// The graph's events reach the window and become the graph's end-of-stream broadcast; after
// the window left the graph the message does nothing.
TEST_F(CDirectShowWindowTest, HandsTheGraphsEventsToTheGraph)
{
  CDirectShowGraph graph;
  CRecordingListener graphListener;
  graph.AddListener(&graphListener);
  ASSERT_TRUE(graph.Create());
  CTestSourceWrapper source(&graph, "Source");
  CTestSinkWrapper sink(&graph, "Sink");
  ASSERT_TRUE(source.Create());
  ASSERT_TRUE(sink.Create());
  source.Source()->Stream()->SetFrames({{0, 1000000}});
  ASSERT_TRUE(source.mOutput.Connect(&sink.mInput, nullptr));
  // The window is linked before Play, so that the end event already has somewhere to go.
  mWindow->SetGraph(&graph);
  bool ended = false;
  graphListener.mOnEnd = [&](bool*) { ended = true; };
  ASSERT_TRUE(graph.Play());
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The event arrives as a window message, so the loop must keep delivering messages; five seconds
  // bound the wait if none comes.
  while (!ended && std::chrono::steady_clock::now() < until) {
    QzProcessPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(ended);
  mWindow->SetGraph(nullptr);
  // Counted after the unlinking, so that messages sent by leaving the graph don't disturb the
  // comparison.
  size_t heard = graphListener.mMessages.size();
  EXPECT_EQ(0, SendMessage(mWindow->m_hWnd, CDirectShowGraph::kNotifyMessage, 0, 0));
  EXPECT_EQ(heard, graphListener.mMessages.size());
  source.SetGraph(nullptr);
  sink.SetGraph(nullptr);
}

// Black while idle, with the draw text in white.
TEST_F(CDirectShowWindowTest, PaintsBlackWithTheDrawText)
{
  auto whitePixels = [this] {
    QImage image;
    // Finds the Qt widget behind the window handle by its property. With no match the image stays
    // empty and the colour check below fails.
    for (QWidget* widget : QApplication::allWidgets())
      if (widget->property("qzHwnd").value<quintptr>() == quintptr(mWindow->m_hWnd))
        image = widget->grab().toImage();
    // A pixel near the corner, away from the text, shows the background.
    EXPECT_EQ(QColor(0, 0, 0), image.pixelColor(2, 2));
    int white = 0;
    // Counts only clearly bright pixels; the dim edges of smoothed letters are left out.
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        white += image.pixelColor(x, y).lightness() > 200;
    return white;
  };
  EXPECT_EQ(0, whitePixels());
  mWindow->SetDrawText("No movie");
  // A low bound proves that text was drawn without depending on the font.
  EXPECT_GT(whitePixels(), 10);
}

} // namespace
