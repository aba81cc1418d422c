// A report view on a real X display paints its column header above its rows, however its
// columns came and whether or not its header window was asked for first.
#include "ScreenPixels.h"
#include "windows.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdlib>
#include <string>

// Last: Xlib's macros would clash with the names above.
#include "XcbChild.h"
#include "XvfbServer.h"

namespace {

const char* const kChildVariable = "QZ_LIST_HEADER_CHILD";

void Settle()
{
  QElapsedTimer shown;
  shown.start();
  while (shown.elapsed() < 300)
    QzProcessPendingMessages();
}

void InsertColumns(HWND view)
{
  LVCOLUMN column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  column.fmt = LVCFMT_LEFT;
  column.cx = 120;
  for (const char* heading : {"File", "Path"}) {
    column.pszText = const_cast<LPSTR>(heading);
    SendMessage(view, LVM_INSERTCOLUMN, 9, reinterpret_cast<LPARAM>(&column));
  }
}

void InsertRows(HWND view)
{
  for (int row = 0; row < 3; ++row) {
    LVITEM item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = const_cast<LPSTR>("picture.jpg");
    SendMessage(view, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
  }
}

// Runs in a child process that is a Qt client of the virtual display.
TEST(ListViewScreenTest, HeaderChild)
{
  if (!std::getenv(kChildVariable))
    GTEST_SKIP() << "runs only as the child of ListViewScreenTest.ReportViewsShowTheirHeaderOnScreen";
  QzEnsureApplication();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  const struct {
    const char* name;
    bool headerAskedFirst;  // as a control that clears its columns before it inserts them
    bool columnsAfterShow;
  } cases[] = {
      {"columns before show, header asked for once shown", false, false},
      {"header asked for, then columns before show", true, false},
      {"header asked for, then columns after show", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HWND top = CreateWindowEx(0, "#32770", "list", WS_POPUP, 20, 20, 400, 260, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(top, nullptr);
    HWND view = CreateWindowEx(WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES, WC_LISTVIEW, "",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                               10, 10, 380, 240, top, reinterpret_cast<HMENU>(UINT_PTR(1000)), nullptr, nullptr);
    ASSERT_NE(view, nullptr);
    if (c.headerAskedFirst) {
      ASSERT_NE(SendMessage(view, LVM_GETHEADER, 0, 0), 0);
    }
    if (!c.columnsAfterShow)
      InsertColumns(view);
    ShowWindow(top, SW_SHOW);
    Settle();
    if (c.columnsAfterShow)
      InsertColumns(view);
    InsertRows(view);
    Settle();

    auto* header = reinterpret_cast<HWND>(SendMessage(view, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(IsWindowVisible(header));
    RECT band{}, row{LVIR_BOUNDS, 0, 0, 0};
    GetWindowRect(header, &band);
    ASSERT_TRUE(SendMessage(view, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)));
    MapWindowPoints(view, nullptr, reinterpret_cast<POINT*>(&row), 2);
    EXPECT_GT(band.bottom - band.top, 8);
    EXPECT_LE(band.bottom, row.top);
    EXPECT_LT(band.left, row.right);
    // The headings are painted there: text, not a bare background.
    EXPECT_GT(PaintedPixels(ScreenPixels(band)), 20);
    DestroyWindow(top);
    QzProcessPendingMessages();
  }
}

TEST(ListViewScreenTest, ReportViewsShowTheirHeaderOnScreen)
{
  XvfbServer server;
  if (server.Name().empty())
    GTEST_SKIP() << "Xvfb could not start here; the header was not tested on a screen";
  EXPECT_EQ(RunXcbChild(server.Name(), "ListViewScreenTest.HeaderChild", std::string(kChildVariable) + "=1"), 0);
}

} // namespace
