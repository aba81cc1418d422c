/*
 * Shows the whole conversion panel on a virtual X display, clicks its tabs with the display's own
 * pointer and checks a screenshot of each page for readable text and controls that do not overlap.
 * The work is split over two processes: TabsOnARealScreen starts the X server and launches
 * OnScreenChild, which clicks, checks and saves the pictures. An environment variable links them,
 * naming the picture folder and letting the child test run at all. Both walk the same table, so
 * the parent looks for the pictures the child is to write.
 */
#include "CInputPanel.h"
#include "COutputPanel.h"
#include "CVideoConvertPanel.h"

#include "CVideoInput.h"
#include "CVideoType.h"
#include "CatalogueEnvironment.h"
#include "ConverterPanelsHost.h"
#include "ControlHost.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Last: Xlib's macros would clash with the names above.
#include "XcbChild.h"
#include "XvfbServer.h"

#include <X11/extensions/XTest.h>

namespace {

const char kScreenshotVariable[] = "QZ_CONVERTER_PANEL_PNGS";

// The conversion panel's template size.
const short kPanelWidth = 163, kPanelHeight = 200;

// The outer tab, the inner tab, and the container of the output.
struct SScreenTab {
  int outer;
  int inner;
  ESplitterType container;
  const char* picture;
};
// One panel goes through the rows in this order, each starting from the state the last one left.
// The last row repeats the third row's tabs with another container.
const SScreenTab kScreenTabs[] = {
    {0, 0, kSplitterAvi, "converter-input-video.png"},
    {0, 1, kSplitterAvi, "converter-input-audio.png"},
    {1, 0, kSplitterAvi, "converter-output-video.png"},
    {1, 1, kSplitterAvi, "converter-output-audio.png"},
    {1, 0, kSplitterWindowsMedia, "converter-output-windows-media.png"},
};

// Inside this namespace the name hides the function declared in ControlHost.h, so the calls below
// mean this one.
void RunEvents(int milliseconds)
{
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds)
    QzProcessPendingMessages();
}

// The pointer of the display presses and lets go on the tab.
void ClickOnScreen(CTabCtrl& tabs, int index)
{
  CRect tab = TabRect(tabs, index);
  tabs.ClientToScreen(&tab);
  // A connection of its own, apart from Qt's, so the click reaches the program through the X
  // server like one from a real mouse.
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XTestFakeMotionEvent(display, -1, tab.CenterPoint().x, tab.CenterPoint().y, 0);
  XTestFakeButtonEvent(display, 1, True, 0);
  // Requests wait in Xlib's buffer; this sends them and waits for the server to take them, so that
  // the press can be handled before the release is made.
  XSync(display, False);
  RunEvents(50);
  XTestFakeButtonEvent(display, 1, False, 0);
  // Closing flushes the connection first, so the release needs no sync of its own.
  XCloseDisplay(display);
  RunEvents(200);
}

std::string ClassOf(HWND window)
{
  char name[64] = {};
  GetClassName(window, name, int(sizeof name));
  return name;
}

// The visible controls under the window that hold no windows of their own.
void VisibleControls(HWND window, std::vector<HWND>& controls)
{
  // A childless window is collected unless it is top-level. Visibility is tested before going
  // down, so a hidden page is left out with all it holds, and a window with only hidden children
  // adds nothing.
  HWND child = GetWindow(window, GW_CHILD);
  if (!child && GetParent(window))
    controls.push_back(window);
  for (; child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsWindowVisible(child))
      VisibleControls(child, controls);
}

CRect ScreenRect(HWND window)
{
  CRect rect;
  GetWindowRect(window, &rect);
  return rect;
}

// Pixels that are not the rectangle's commonest colour, its ground: some of a text.
int InkInside(const QImage& screen, const CRect& rect)
{
  // With 90 pixels of one colour and 10 of others the result is 10; a rectangle of one flat
  // colour, or an empty one, gives 0. The softened edges of letters count as ink too.
  QHash<QRgb, int> counts;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      counts[screen.pixel(x, y)]++;
  int ground = 0, total = 0;
  for (int count : counts) {
    ground = std::max(ground, count);
    total += count;
  }
  return total - ground;
}

std::string Describe(HWND window)
{
  char text[128] = {};
  GetWindowText(window, text, int(sizeof text));
  return ClassOf(window) + " " + std::to_string(GetDlgCtrlID(window)) + " \"" + text + "\"";
}

// The part of the window inside the client areas of all its parents: what can be seen.
CRect SeenRect(HWND window)
{
  CRect seen = ScreenRect(window);
  for (HWND parent = GetParent(window); parent; parent = GetParent(parent)) {
    CRect client;
    GetClientRect(parent, &client);
    // The rectangle's corners are converted one at a time: left and top lie in memory as one
    // POINT, right and bottom as the next.
    ClientToScreen(parent, reinterpret_cast<POINT*>(&client.left));
    ClientToScreen(parent, reinterpret_cast<POINT*>(&client.right));
    seen.IntersectRect(&seen, &client);
  }
  return seen;
}

// Each label wholly seen leaves ink of its text inside it, each tab's title too, and no two
// visible controls overlap. Pages taller than their tab's display area are cut at the
// bottom, never at the sides.
void ExpectReadable(const QImage& screen, CWnd& panel, const std::vector<CTabCtrl*>& tabs, const char* picture)
{
  std::vector<HWND> controls;
  VisibleControls(panel.m_hWnd, controls);
  // Without this a panel with no visible controls would pass, as the loop would have nothing to
  // check.
  ASSERT_FALSE(controls.empty()) << picture;
  for (size_t i = 0; i < controls.size(); ++i) {
    CRect rect = ScreenRect(controls[i]), seen = SeenRect(controls[i]);
    // A control cut off entirely by its parents cannot be seen and is not judged.
    if (seen.IsRectEmpty())
      continue;
    EXPECT_EQ(seen.left, rect.left) << picture << ": " << Describe(controls[i]);
    EXPECT_EQ(seen.right, rect.right) << picture << ": " << Describe(controls[i]);
    char text[128] = {};
    GetWindowText(controls[i], text, int(sizeof text));
    if (ClassOf(controls[i]) == WC_STATIC && text[0] && seen == rect) {
      EXPECT_GT(InkInside(screen, rect), 0) << picture << ": " << Describe(controls[i]);
    }
    // Starting at i + 1 takes each pair once. The seen parts are compared, so what is cut off
    // below a page cannot clash with a control lying there, and rectangles that only touch, such
    // as 10 to 20 and 20 to 30, do not overlap.
    for (size_t j = i + 1; j < controls.size(); ++j) {
      CRect common, other = SeenRect(controls[j]);
      EXPECT_FALSE(common.IntersectRect(&seen, &other))
          << picture << ": " << Describe(controls[i]) << " and " << Describe(controls[j]);
    }
  }
  for (CTabCtrl* tab : tabs)
    for (int i = 0; i < tab->GetItemCount(); ++i) {
      CRect title = TabRect(*tab, i);
      tab->ClientToScreen(&title);
      // Three pixels off each side keep the tab's border from counting as ink.
      title.DeflateRect(3, 3);
      EXPECT_GT(InkInside(screen, title), 0) << picture << ": tab " << i;
    }
}

class ConverterPanelsOnScreenTest : public ConverterPanelsHost {
protected:
  void SetUp() override
  {
    Catalogue();
    ConverterPanelsHost::SetUp();
  }
};

// Runs in a child process that is a Qt client of a virtual display.
TEST_F(ConverterPanelsOnScreenTest, OnScreenChild)
{
  const char* folder = std::getenv(kScreenshotVariable);
  if (!folder)
    GTEST_SKIP() << "runs only as the child of ConverterPanelsOnScreenTest.TabsOnARealScreen";
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  CVideoInput file;
  file.GetVideoInfo().SetWidth(720);
  file.GetVideoInfo().SetHeight(576);
  file.GetVideoInfo().SetFrameRate(25.0);
  file.GetAudioInfo().SetSampleRate(44100);
  file.GetAudioInfo().SetChannelCount(2);
  file.GetAudioInfo().SetBitsPerSample(16);
  CVideoType type;

  CVideoConvertPanel panel;
  Open(panel);
  // Mapped from dialog units at the origin, so the rectangle also serves as the size expected of
  // each picture.
  CRect size = Pixels(0, 0, kPanelWidth, kPanelHeight);
  panel.MoveWindow(&size);
  panel.SetVideoInput(&file);
  panel.SetVideoType(&type);
  RunEvents(300);
  CTabCtrl& outer = Tabs(panel, CVideoConvertPanel::kTabId);
  CWnd& input = *PageHolding(panel, CInputPanel::kTabId);
  CWnd& output = *PageHolding(panel, COutputPanel::kFileTypeId);
  CTabCtrl& inputTabs = Tabs(input, CInputPanel::kTabId);
  CTabCtrl& outputTabs = Tabs(output, COutputPanel::kTabId);

  // The pointer's click on a tab brings its page.
  ASSERT_TRUE(Shown(input));
  ClickOnScreen(outer, 1);
  EXPECT_EQ(outer.GetCurSel(), 1);
  EXPECT_FALSE(Shown(input));
  EXPECT_TRUE(Shown(output));

  for (const SScreenTab& s : kScreenTabs) {
    // Only what differs from the wanted state is changed. The first row finds the output page in
    // front, from the click above, and goes back to outer tab 0; the second then needs just the
    // inner tab.
    if (type.GetSplitterType() != s.container) {
      CComboBox& types = Combo(output, COutputPanel::kFileTypeId);
      UserSelect(types, types.FindStringExact(-1, s.container == kSplitterAvi ? "AVI" : "WMV"));
    }
    if (outer.GetCurSel() != s.outer)
      ClickOnScreen(outer, s.outer);
    CTabCtrl& inner = s.outer ? outputTabs : inputTabs;
    // A hidden inner tab control cannot take the pointer, so it is left alone.
    if (Shown(inner) && inner.GetCurSel() != s.inner)
      ClickOnScreen(inner, s.inner);
    RunEvents(300);
    ASSERT_EQ(outer.GetCurSel(), s.outer) << s.picture;

    CRect client = ClientOf(panel);
    EXPECT_EQ(client.Size(), size.Size()) << s.picture;
    panel.ClientToScreen(&client);
    // Window 0 is the whole screen, so the image's coordinates are the screen coordinates the
    // window functions give. The check after it keeps the panel's pixels within the image.
    QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    ASSERT_TRUE(screen.rect().contains(QRect(client.left, client.top, client.Width(), client.Height())));
    EXPECT_TRUE(screen.copy(client.left, client.top, client.Width(), client.Height())
                    .save(QString(folder) + "/" + s.picture));
    std::vector<CTabCtrl*> shownTabs = {&outer};
    if (Shown(inner))
      shownTabs.push_back(&inner);
    ExpectReadable(screen, panel, shownTabs, s.picture);
  }
  // The panel lets go of both objects while its window and they still exist.
  panel.SetVideoType(nullptr);
  panel.SetVideoInput(nullptr);
  panel.DestroyWindow();
}

TEST_F(ConverterPanelsOnScreenTest, TabsOnARealScreen)
{
  XvfbServer server;
  // No server is a gap of the machine, not a failure of the panels, so the test is skipped.
  if (server.Name().empty())
    GTEST_SKIP() << "Xvfb could not start here; the converter panels were only tested offscreen";
  std::string folder = std::string(QZ_BIN_DIR) + "/../tests";
  // Pictures of an earlier run are deleted, or they could pass the size check for a child that
  // saved nothing.
  for (const SScreenTab& s : kScreenTabs)
    std::remove((folder + "/" + s.picture).c_str());
  // A GoogleTest run whose test was skipped also ends with 0, so the pictures checked below are
  // what shows that the child did its work.
  EXPECT_EQ(RunXcbChild(server.Name(), "ConverterPanelsOnScreenTest.OnScreenChild",
                        std::string(kScreenshotVariable) + "=" + folder),
            0);
  CRect size = Pixels(0, 0, kPanelWidth, kPanelHeight);
  for (const SScreenTab& s : kScreenTabs) {
    // A missing or unreadable file gives a null image of size 0 by 0, which fails the comparison.
    QImage picture(QString::fromStdString(folder + "/" + s.picture));
    EXPECT_EQ(picture.size(), QSize(size.Width(), size.Height())) << s.picture;
  }
}

} // namespace
