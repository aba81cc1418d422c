// The program as a user starts it, through the run script, on a virtual X display.
#include "CSlideInfo.h"
#include "CSlideShow.h"
#include "PictavoAppFixture.h"
#include "ScreenPixels.h"
#include "UPersistUtils.h"
#include "afx.h"

#include <QElapsedTimer>
#include <QImage>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "XcbChild.h"
#include "XvfbServer.h"

#include <X11/Xutil.h>

namespace {

// Keeps a path with spaces one word for the shell. The text must not contain a single quote
// itself, which would end the quoting early.
std::string Quoted(const std::string& text)
{
  return "'" + text + "'";
}

bool EndsWith(const std::string& text, const std::string& end)
{
  // The length is compared first because the subtraction is unsigned: a 3-letter name less the 11
  // letters of " - show.ptv" would wrap to a huge position.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The top-level window whose name ends so, or 0.
Window FindWindowNamed(Display* display, const std::string& end)
{
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
    return 0;
  // Only direct children of the root are searched. Xlib allocates each name and the child list, so
  // each name is freed whether it matches or not.
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      if (EndsWith(name, end))
        found = children[i];
      XFree(name);
    }
  }
  if (children)
    XFree(children);
  return found;
}

// Gives a null image when the window's attributes or pixels cannot be had. The window must be
// viewable, as XGetImage demands.
QImage Grab(Display* display, Window window)
{
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes))
    return QImage();
  XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
  if (!image)
    return QImage();
  QImage picture(attributes.width, attributes.height, QImage::Format_RGB32);
  // X pixels carry no alpha, while Format_RGB32 expects the top byte to be 0xFF, so it is set on
  // each pixel.
  for (int y = 0; y < attributes.height; ++y)
    for (int x = 0; x < attributes.width; ++x)
      picture.setPixel(x, y, uint(XGetPixel(image, x, y)) | 0xFF000000u);
  XDestroyImage(image);
  return picture;
}

// A show of three slides in the folder: a 16:9 picture, a portrait one and a 4:3 one. The
// document's path, empty when it could not be written.
std::string SaveThreeSlideShow(const std::filesystem::path& folder)
{
  std::filesystem::create_directories(folder);
  QzEnsureApplication();
  CSlideShow show;
  const struct {
    const char* name;
    int width, height;
    Qt::GlobalColor colour;
  } pictures[] = {{"wide.jpg", 320, 180, Qt::red}, {"tall.jpg", 90, 160, Qt::blue}, {"plain.jpg", 160, 120, Qt::green}};
  for (const auto& p : pictures) {
    QImage image(p.width, p.height, QImage::Format_RGB32);
    image.fill(p.colour);
    std::string path = (folder / p.name).string();
    // The file format follows from the .jpg ending of the path.
    if (!image.save(QString::fromStdString(path)))
      return "";
    auto* slide = new CSlideInfo;
    slide->GetImageFile().SetFilePath(path.c_str());
    show.AddSlide(slide);
  }
  std::string document = (folder / "show.ptv").string();
  return UPersistUtils::Save(document.c_str(), show) ? document : "";
}

// Carries the document's path from the parent test to the child process; when it is unset, the
// child test skips itself in an ordinary run.
const char* const kChildVariable = "QZ_PICTAVO_SHOW";

// Runs in a child process that is a Qt client of the virtual display: the program's slide
// list, started with a document, paints its column header above its rows.
class PictavoOnScreenChild : public PictavoAppFixture {};

TEST_F(PictavoOnScreenChild, SlideListChild)
{
  const char* document = std::getenv(kChildVariable);
  if (!document)
    GTEST_SKIP() << "runs only as the child of PictavoOnScreenTest.TheSlideListShowsItsColumnHeader";
  // On another platform plugin the checks below would say nothing about a real X display.
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  ASSERT_TRUE(Start(document));
  QElapsedTimer shown;
  shown.start();
  // Layout and painting arrive as queued events, so messages are processed for half a second; a
  // plain sleep would leave them waiting.
  while (shown.elapsed() < 500)
    QzProcessPendingMessages();
  CWnd* list = Panel().GetDlgItem(CPictavoPanel::kSlideList);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->SendMessage(LVM_GETITEMCOUNT), 3);
  auto* header = reinterpret_cast<HWND>(list->SendMessage(LVM_GETHEADER));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(::SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_TRUE(::IsWindowVisible(header));
  // LVM_GETITEMRECT reads the wanted part of the row from the left field and then overwrites the
  // whole rectangle. The result is in the list's client coordinates and is mapped to the screen to
  // compare with the header.
  RECT band{}, row{LVIR_BOUNDS, 0, 0, 0};
  ::GetWindowRect(header, &band);
  ASSERT_TRUE(list->SendMessage(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)));
  ::MapWindowPoints(list->m_hWnd, nullptr, reinterpret_cast<POINT*>(&row), 2);
  // A header squeezed to no height would still end above the first row, so its height is checked
  // too.
  EXPECT_GT(band.bottom - band.top, 8);
  EXPECT_LE(band.bottom, row.top);
  // "File" and "Path" are painted there.
  EXPECT_GT(PaintedPixels(ScreenPixels(band)), 40);
}

// A virtual display of its own and the three-slide show in a folder with spaces.
class PictavoOnScreenTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    if (server.Name().empty())
      GTEST_SKIP() << "Xvfb could not start here; the program was only tested offscreen";
    document = SaveThreeSlideShow(folder);
    ASSERT_FALSE(document.empty());
  }
  // Removing a folder that was never made is no error, which covers a test skipped in SetUp.
  void TearDown() override { std::filesystem::remove_all(folder); }

  XvfbServer server;
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("pictavo shows " + std::to_string(getpid()));
  std::string document;
};

TEST_F(PictavoOnScreenTest, TheSlideListShowsItsColumnHeader)
{
  EXPECT_EQ(RunXcbChild(server.Name(), "PictavoOnScreenChild.SlideListChild",
                        std::string(kChildVariable) + "=" + Quoted(document)),
            0);
}

TEST_F(PictavoOnScreenTest, RunScriptStartsTheProgramWithTheDocumentInTheCaption)
{

  // The Wayland variable is removed and xcb forced so that the program opens on the virtual
  // display and not on the desktop of whoever runs the tests.
  std::string command = "env -u WAYLAND_DISPLAY DISPLAY=" + server.Name() + " QT_QPA_PLATFORM=xcb QZ_BUILD_DIR=" +
                        Quoted(std::string(QZ_BIN_DIR) + "/..") + " bash " + Quoted(QZ_RUN_SCRIPT) + " " +
                        Quoted(document) + " > /dev/null 2>&1";
  pid_t child = fork();
  if (child == 0) {
    // The shell, the script and the program share one process group, so a single signal can end
    // them all. Parent and child both set it, since either may run first after the fork.
    setpgid(0, 0);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails; _exit leaves without running the test program's own exit
    // handlers in the copy.
    _exit(127);
  }
  ASSERT_GT(child, 0);
  setpgid(child, child);

  Display* display = XOpenDisplay(server.Name().c_str());
  ASSERT_NE(display, nullptr);
  Window window = 0;
  // Waits up to 600 times 100 ms, one minute, and goes on as soon as the window appears.
  for (int i = 0; i < 600 && !window; ++i) {
    window = FindWindowNamed(display, " - show.ptv");
    if (!window)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_NE(window, 0UL) << "no window named after the document appeared";
  char* name = nullptr;
  XFetchName(display, window, &name);
  EXPECT_EQ(std::string(name), std::string("Quorvane Pictavo ") + QZ_VERSION_TEXT + " - show.ptv");
  XFree(name);
  // Time to paint its bars.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  QImage picture = Grab(display, window);
  XCloseDisplay(display);
  // The negative id signals the whole group, and waitpid then reaps the shell.
  kill(-child, SIGTERM);
  waitpid(child, nullptr, 0);

  ASSERT_FALSE(picture.isNull());
  // Written beside the build's binaries and not in the temporary folder, so TearDown leaves the
  // picture to look at.
  std::string screenshot = std::string(QZ_BIN_DIR) + "/../tests/pictavo-main-window.png";
  EXPECT_TRUE(picture.save(QString::fromStdString(screenshot)));
  EXPECT_GT(picture.width(), 200);
}

TEST(PictavoRunScriptTest, RefusesWithoutADisplay)
{
  // popen reads standard output only, so the error text is joined to it.
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY bash " + Quoted(QZ_RUN_SCRIPT) + " 2>&1";
  FILE* output = popen(command.c_str(), "r");
  ASSERT_NE(output, nullptr);
  std::string text;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, output))
    text += buffer;
  // pclose waits for the script and returns its status, which is non-zero for a refusal.
  int status = pclose(output);
  EXPECT_NE(status, 0);
  EXPECT_NE(text.find("no display"), std::string::npos) << text;
}

}  // namespace
