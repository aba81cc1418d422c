/*
 * Checks that files dropped on a window reach it as WM_DROPFILES, and only while it accepts them.
 * The window procedures store the received paths in a global map by window, which the tests
 * compare with what was dropped. Drops come in two ways: as Qt events made in this process, and
 * from a separate X client over the drag-and-drop protocol. The second way needs a virtual
 * display, so one test starts the server and runs another test in a child process on it.
 */
#include "TempFolder.h"
#include "WindowObject.h"
#include "windows.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QUrl>

#include <cstdlib>
#include <future>
#include <map>
#include <string>
#include <vector>

// Last: Xlib's macros would clash with the names above.
#include "XcbChild.h"
#include "XdndSource.h"
#include "XvfbServer.h"

namespace {

// The paths each window was handed in its WM_DROPFILES, read back through DragQueryFile.
std::map<HWND, std::vector<std::string>> sDropped;

// Index 0xFFFFFFFF asks for the number of files. A null buffer asks for a path's length without
// its terminator, so the second call is told one more, which is the string's own closing zero.
// Paths are added to those of earlier drops. DragFinish frees the handle, so it must come last.
void Keep(HWND window, HDROP drop)
{
  UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::string path(DragQueryFileA(drop, i, nullptr, 0), '\0');
    DragQueryFileA(drop, i, path.data(), UINT(path.size() + 1));
    sDropped[window].push_back(path);
  }
  DragFinish(drop);
}

LRESULT DropProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_DROPFILES) {
    Keep(window, reinterpret_cast<HDROP>(wParam));
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// The list view's own procedure, saved when DropWindows replaces it. There is one variable for
// all, set again for each new list.
WNDPROC sListViewProc = nullptr;

LRESULT ListViewDropProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_DROPFILES) {
    Keep(window, reinterpret_cast<HDROP>(wParam));
    return 0;
  }
  // All other messages must still reach the list view's own procedure, or the control would stop
  // working as one.
  return CallWindowProc(sListViewProc, window, message, wParam, lParam);
}

// A top-level window of 300 by 200 pixels whose right half is a list view; both take
// dropped files by their style alone when accept is set.
struct DropWindows {
  // The list is a child and so needs the top window first. For a child window the menu argument
  // carries its id, here 7. SetWindowLongPtr returns the procedure it replaces, which
  // ListViewDropProc needs for passing messages on.
  explicit DropWindows(bool accept)
  {
    DWORD exStyle = accept ? WS_EX_ACCEPTFILES : 0;
    top = CreateWindowEx(exStyle, "QzDropTarget", "drops", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                         nullptr, nullptr);
    list = CreateWindowEx(exStyle, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 150, 0, 150, 200, top,
                          reinterpret_cast<HMENU>(UINT_PTR(7)), nullptr, nullptr);
    sListViewProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListViewDropProc)));
  }
  // Destroying the parent destroys the list with it.
  ~DropWindows() { DestroyWindow(top); }

  HWND top;
  HWND list;
};

class DropFilesTest : public ::testing::Test {
protected:
  // A class name can be registered once per process, so this is done for the suite and not for
  // each test.
  static void SetUpTestSuite()
  {
    QzEnsureApplication();
    WNDCLASS wc{};
    wc.lpfnWndProc = DropProc;
    wc.lpszClassName = "QzDropTarget";
    RegisterClass(&wc);
  }
  void SetUp() override
  {
    sDropped.clear();
    mFolder.WriteFile("one picture.jpg", "1");
    mFolder.WriteFile("two.gif", "2");
  }
  // Dropped as Qt hands a drop to a widget: the drop of files and a web address.
  static bool DropOn(QWidget* widget, const std::vector<std::string>& paths)
  {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths)
      urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
    // Not a local file, so it must not appear among the paths; the tests expect the files alone.
    urls.append(QUrl("https://example.org/picture.jpg"));
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Starts as not accepted, so the returned value shows whether the widget really took the drop.
    drop.setAccepted(false);
    QApplication::sendEvent(widget, &drop);
    // Lets a posted WM_DROPFILES arrive before the caller looks at sDropped.
    QzProcessPendingMessages();
    return drop.isAccepted();
  }

  TempFolder mFolder;
};

TEST_F(DropFilesTest, TheStyleFromCreationTakesDropsOnWindowsAndScrolledControls)
{
  DropWindows windows(true);
  EXPECT_TRUE(GetWindowLongPtr(windows.top, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  std::string one = mFolder.Path("one picture.jpg"), two = mFolder.Path("two.gif");
  EXPECT_TRUE(DropOn(windows.top->widget, {one, two}));
  auto* scrolled = qobject_cast<QAbstractScrollArea*>(windows.list->widget.data());
  ASSERT_NE(scrolled, nullptr);
  // In a Qt scroll area the viewport covers the contents and gets the drop events, yet the message
  // must go to the list view's window.
  EXPECT_TRUE(DropOn(scrolled->viewport(), {two}));
  EXPECT_EQ(sDropped[windows.top], (std::vector<std::string>{one, two}));
  EXPECT_EQ(sDropped[windows.list], (std::vector<std::string>{two}));
}

TEST_F(DropFilesTest, WindowsWithoutTheStyleTakeNoDropsUntilTheyAsk)
{
  DropWindows windows(false);
  std::string one = mFolder.Path("one picture.jpg");
  EXPECT_FALSE(DropOn(windows.top->widget, {one}));
  EXPECT_TRUE(sDropped.empty());
  // The function works through the same extended style as creation does, so the style bit must
  // follow it. Of the three drops in this test only the middle one leaves a path.
  DragAcceptFiles(windows.top, TRUE);
  EXPECT_TRUE(GetWindowLongPtr(windows.top, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_TRUE(DropOn(windows.top->widget, {one}));
  DragAcceptFiles(windows.top, FALSE);
  EXPECT_FALSE(DropOn(windows.top->widget, {one}));
  EXPECT_EQ(sDropped[windows.top], (std::vector<std::string>{one}));
}

// Hands the parent's folder to the child and also marks it as the child; without it XdndChild
// skips itself.
const char* const kChildVariable = "QZ_XDND_FOLDER";

// Runs in a child process that is a Qt client of the virtual display: the files come
// from another X client through the drag-and-drop protocol.
TEST_F(DropFilesTest, XdndChild)
{
  const char* folder = std::getenv(kChildVariable);
  if (!folder)
    GTEST_SKIP() << "runs only as the child of DropFilesTest.FilesDraggedFromAnotherXClientArrive";
  // On another Qt platform no X protocol would be involved and the test would prove nothing.
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  DropWindows windows(true);
  // Handles messages for half a second so that the window can be shown before the drag begins.
  QElapsedTimer shown;
  shown.start();
  while (shown.elapsed() < 500)
    QzProcessPendingMessages();
  Window target = windows.top->widget->window()->winId();
  std::string one = std::string(folder) + "/one picture.jpg", two = std::string(folder) + "/two.gif";

  XdndSource source(std::getenv("DISPLAY"));
  // The drops run on a second thread while this one keeps handling messages, since the target has
  // to answer the source. Both aim at the top-level X window: x = 50 is in its free left half, x =
  // 220 is over the list that starts at 150. Braces evaluate in order, so the drops follow one
  // another.
  auto drops = std::async(std::launch::async, [&] {
    return std::vector<bool>{source.Drop(target, 50, 100, {one, two}), source.Drop(target, 220, 120, {two})};
  });
  while (drops.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
    QzProcessPendingMessages();
  EXPECT_EQ(drops.get(), (std::vector<bool>{true, true}));
  QzProcessPendingMessages();
  EXPECT_EQ(sDropped[windows.top], (std::vector<std::string>{one, two}));
  EXPECT_EQ(sDropped[windows.list], (std::vector<std::string>{two}));
}

TEST_F(DropFilesTest, FilesDraggedFromAnotherXClientArrive)
{
  // Lives to the end of the test, so the display outlasts the child that uses it.
  XvfbServer server;
  if (server.Name().empty())
    GTEST_SKIP() << "Xvfb could not start here; the drops were only tested offscreen";
  std::string environment = std::string(kChildVariable) + "=" + mFolder.Path();
  // The child test is chosen by this string, so renaming XdndChild means changing it here too.
  EXPECT_EQ(RunXcbChild(server.Name(), "DropFilesTest.XdndChild", environment), 0);
}

} // namespace
