/*
 * Drives the window calls on top of a running Qt application and checks which messages arrive, in
 * what order and with what effect. Windows of one registered class share a procedure that appends
 * each message to a global log before handling it, and the tests read that log back by window.
 * Sent messages are in the log when the call returns, while posted ones and timer ticks need
 * QzProcessPendingMessages to run first. Two tests put a procedure of their own in place of the
 * recording one, so their later messages do not reach the log.
 */
#include "windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct Record {
  HWND window;
  UINT message;
  WPARAM wParam;
};
// One log for all windows, in order of arrival, so a test can compare the order between a parent
// and its child. SetUp empties it.
std::vector<Record> sLog;
// The window that RecordingProc destroys when it gets WM_COMMAND; null turns this off.
HWND sDestroyOnCommand = nullptr;

// Logs before it acts, so messages caused by the handling, such as those from DestroyWindow, come
// after the one that caused them.
LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  sLog.push_back({window, message, wParam});
  if (message == WM_COMMAND && window == sDestroyOnCommand) {
    DestroyWindow(window);
    // The window object is still there while its handler runs.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetWindowLongPtr(window, GWLP_USERDATA), 0);
    // Returns without DefWindowProc, since the handle has just stopped being valid.
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class WindowTest : public ::testing::Test {
protected:
  // Runs once for all tests of the fixture: the class name needs registering only once, and the
  // application must exist before the first window is made.
  static void SetUpTestSuite()
  {
    QzEnsureApplication();
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "QzRecording";
    // A system colour is passed as its index plus one, so that index 0 is not taken for a null
    // brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClass(&wc);
  }
  void SetUp() override { sLog.clear(); }
  // Delivers what is still queued, so that it does not turn up in the log of the next test.
  void TearDown() override { QzProcessPendingMessages(); }

  // The menu argument carries the control id of a child window. With the default of 0 it is a null
  // menu, as top-level windows need here.
  static HWND Create(DWORD style, HWND parent = nullptr, int id = 0)
  {
    return CreateWindowEx(0, "QzRecording", "title", style, 10, 20, 200, 100, parent,
                          reinterpret_cast<HMENU>(UINT_PTR(id)), nullptr, nullptr);
  }
  static std::vector<UINT> Messages(HWND window)
  {
    std::vector<UINT> messages;
    for (const Record& record : sLog)
      if (record.window == window)
        messages.push_back(record.message);
    return messages;
  }
  static bool Has(HWND window, UINT message)
  {
    for (UINT m : Messages(window))
      if (m == message)
        return true;
    return false;
  }
};

TEST_F(WindowTest, CreationSendsItsMessagesInOrder)
{
  HWND window = Create(WS_OVERLAPPEDWINDOW);
  ASSERT_NE(window, nullptr);
  std::vector<UINT> messages = Messages(window);
  // Guards the indexing below; the test stops here if the log is too short.
  ASSERT_GE(messages.size(), 3u);
  EXPECT_EQ(messages[0], UINT(WM_NCCREATE));
  EXPECT_EQ(messages[1], UINT(WM_CREATE));
  EXPECT_TRUE(Has(window, WM_SIZE));
  char text[16];
  // The returned length leaves out the terminating zero.
  EXPECT_EQ(GetWindowText(window, text, sizeof(text)), 5);
  EXPECT_STREQ(text, "title");
  RECT client;
  GetClientRect(window, &client);
  // The client area has the full size asked for in Create, with nothing taken off for a frame.
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 100);
  DestroyWindow(window);
}

TEST_F(WindowTest, ChildGeometryIsInTheParentsClientArea)
{
  HWND parent = Create(WS_OVERLAPPEDWINDOW);
  HWND child = Create(WS_CHILD | WS_VISIBLE, parent, 7);
  MoveWindow(parent, 100, 50, 400, 300, TRUE);
  MoveWindow(child, 10, 20, 30, 40, TRUE);
  RECT rect;
  // The rectangle is in screen coordinates. Taking it back through ScreenToClient must give the
  // (10, 20) of MoveWindow, wherever the parent stands.
  GetWindowRect(child, &rect);
  POINT topLeft{rect.left, rect.top};
  ScreenToClient(parent, &topLeft);
  EXPECT_EQ(topLeft.x, 10);
  EXPECT_EQ(topLeft.y, 20);
  EXPECT_EQ(rect.right - rect.left, 30);
  EXPECT_EQ(GetDlgItem(parent, 7), child);
  EXPECT_EQ(GetDlgCtrlID(child), 7);
  EXPECT_EQ(GetParent(child), parent);
  DestroyWindow(parent);
  EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowTest, DestructionOrder)
{
  HWND parent = Create(WS_OVERLAPPEDWINDOW);
  HWND child = Create(WS_CHILD, parent, 1);
  sLog.clear();
  DestroyWindow(parent);
  std::vector<std::pair<HWND, UINT>> order;
  for (const Record& record : sLog)
    if (record.message == WM_DESTROY || record.message == WM_NCDESTROY)
      order.push_back({record.window, record.message});
  // WM_DESTROY goes from the parent down and WM_NCDESTROY comes back up, so a parent handling
  // WM_DESTROY still has its children, and its own last message follows theirs.
  std::vector<std::pair<HWND, UINT>> expected = {
      {parent, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
}

TEST_F(WindowTest, DestroyedInsideItsOwnHandler)
{
  HWND window = Create(WS_OVERLAPPEDWINDOW);
  sDestroyOnCommand = window;
  SendMessage(window, WM_COMMAND, 1, 0);
  // Cleared before the next send, so that no later WM_COMMAND sets off another destruction.
  sDestroyOnCommand = nullptr;
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(SendMessage(window, WM_COMMAND, 1, 0), 0);
}

TEST_F(WindowTest, SendFromAnotherThreadRunsOnTheUiThread)
{
  HWND window = Create(WS_OVERLAPPEDWINDOW);
  std::thread::id handlerThread;
  // A lambda that captures nothing can become a plain function pointer, which a window procedure
  // has to be; the static pointer is its way to the local variable.
  static std::thread::id* sThread;
  sThread = &handlerThread;
  // SetWindowLongPtr returns the procedure it replaces, which is put back before the window is
  // destroyed.
  WNDPROC previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
      window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_USER + 5) {
          *sThread = std::this_thread::get_id();
          return 42;
        }
        return DefWindowProc(w, m, wp, lp);
      })));
  LRESULT result = 0;
  std::thread sender([&] { result = SendMessage(window, WM_USER + 5, 0, 0); });
  // The sender is held in SendMessage until this thread handles the message, so this thread has to
  // keep processing. Joining first would leave both waiting for each other.
  while (result == 0)
    QzProcessPendingMessages();
  sender.join();
  EXPECT_EQ(result, 42);
  EXPECT_EQ(handlerThread, std::this_thread::get_id());
  SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  DestroyWindow(window);
}

TEST_F(WindowTest, PostedMessagesWaitForTheLoop)
{
  HWND window = Create(WS_OVERLAPPEDWINDOW);
  PostMessage(window, WM_USER + 1, 3, 0);
  EXPECT_FALSE(Has(window, WM_USER + 1));
  QzProcessPendingMessages();
  EXPECT_TRUE(Has(window, WM_USER + 1));
  // A message posted to a window destroyed before delivery is dropped.
  PostMessage(window, WM_USER + 2, 0, 0);
  DestroyWindow(window);
  QzProcessPendingMessages();
  EXPECT_FALSE(Has(window, WM_USER + 2));
}

TEST_F(WindowTest, TimersTickThroughTheEventLoop)
{
  HWND window = Create(WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(SetTimer(window, 200, 10, nullptr), UINT_PTR(200));
  QElapsedTimer clock;
  clock.start();
  // Ends at the first tick. The five seconds only keep a timer that never fires from hanging the
  // test.
  while (!Has(window, WM_TIMER) && clock.elapsed() < 5000)
    QzProcessPendingMessages();
  ASSERT_TRUE(Has(window, WM_TIMER));
  for (const Record& record : sLog) {
    if (record.message == WM_TIMER) {
      EXPECT_EQ(record.wParam, WPARAM(200));
    }
  }
  EXPECT_TRUE(KillTimer(window, 200));
  // The first call removed the timer, so there is none left to kill.
  EXPECT_FALSE(KillTimer(window, 200));
  DestroyWindow(window);
}

TEST_F(WindowTest, ShowWindowAnnouncesAndAnswersThePreviousState)
{
  HWND window = Create(WS_OVERLAPPEDWINDOW);
  // The result is the earlier visibility and not success: false here because the window was made
  // without WS_VISIBLE, and true for the hiding below.
  EXPECT_FALSE(ShowWindow(window, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(GetWindowLong(window, GWL_STYLE) & WS_VISIBLE);
  EXPECT_TRUE(Has(window, WM_SHOWWINDOW));
  EXPECT_TRUE(ShowWindow(window, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(window));
  EnableWindow(window, FALSE);
  EXPECT_FALSE(IsWindowEnabled(window));
  DestroyWindow(window);
}

TEST_F(WindowTest, LockWindowUpdateHoldsOneWindow)
{
  HWND a = Create(WS_OVERLAPPEDWINDOW), b = Create(WS_OVERLAPPEDWINDOW);
  EXPECT_TRUE(LockWindowUpdate(a));
  // A second window is refused while the first holds the lock; passing null gives the lock up, and
  // then b can have it.
  EXPECT_FALSE(LockWindowUpdate(b));
  EXPECT_TRUE(LockWindowUpdate(nullptr));
  EXPECT_TRUE(LockWindowUpdate(b));
  EXPECT_TRUE(LockWindowUpdate(nullptr));
  DestroyWindow(a);
  DestroyWindow(b);
}

TEST_F(WindowTest, PaintingDrawsIntoTheWidget)
{
  static HWND sPainted;
  HWND window = CreateWindowEx(0, "QzRecording", "", WS_OVERLAPPEDWINDOW, 0, 0, 40, 30, nullptr, nullptr, nullptr, nullptr);
  sPainted = window;
  SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m != WM_PAINT)
      return DefWindowProc(w, m, wp, lp);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(w, &paint);
    RECT rect{5, 5, 15, 15};
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    EndPaint(w, &paint);
    return 0;
  }));
  ShowWindow(window, SW_SHOW);
  QImage image;
  // Finds the Qt widget behind the handle by its qzHwnd property. Grabbing it renders the widget
  // into an image, which runs the WM_PAINT handler above.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->property("qzHwnd").value<quintptr>() == quintptr(window))
      image = widget->grab().toImage();
  ASSERT_FALSE(image.isNull());
  // (10, 10) lies in the red square from 5 to 15, and (20, 20) outside it, where the class
  // background shows.
  EXPECT_EQ(image.pixelColor(10, 10), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(20, 20), QColor(255, 255, 255));
  DestroyWindow(sPainted);
}

TEST_F(WindowTest, CursorsNestAndComeBack)
{
  HCURSOR arrow = GetCursor();
  // SetCursor returns the cursor it replaces, so outer holds the arrow and inner the wait cursor.
  // Setting them again in reverse order undoes the nesting, and at the arrow Qt has no override
  // cursor left.
  HCURSOR outer = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  HCURSOR inner = SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
  EXPECT_EQ(outer, arrow);
  EXPECT_EQ(inner, LoadCursor(nullptr, IDC_WAIT));
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::SizeAllCursor);
  SetCursor(inner);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  SetCursor(outer);
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
