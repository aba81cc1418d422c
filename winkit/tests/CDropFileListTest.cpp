/*
 * Checks how dropped files become a list of paths: from a drop handle built by hand, through
 * DragQueryFileA itself, and from Qt drop events sent to a window. The fixture lays out a folder
 * with a subfolder, a single file and a file with a very long path. The receiver of a drop handle
 * reads it into a CDropFileList and then ends it with DragFinish; the first test looks at the list
 * only after that.
 */
#include "CDropFileList.h"

#include "TempFolder.h"
#include "afx.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class CDropFileListTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    std::filesystem::create_directories(mFolder.Path("album/inner"));
    mFolder.WriteFile("album/a.jpg", "1");
    mFolder.WriteFile("album/inner/b.jpg", "2");
    mFolder.WriteFile("single.bmp", "3");
    // A name far longer than the 255 characters a fixed buffer would hold.
    mLongName = mFolder.Path(std::string(200, 'n') + "/" + std::string(200, 'm') + ".jpg");
    // The folder must exist before the stream opens, as a stream creates files but no directories.
    // Splitting the name in two keeps folder and file name at 200 and 204 characters, within the
    // usual limit of 255 for one name.
    std::filesystem::create_directories(mFolder.Path(std::string(200, 'n')));
    std::ofstream(mLongName) << "4";
  }

  TempFolder mFolder;
  std::string mLongName;
};

TEST_F(CDropFileListTest, FoldersBecomeScannedTreesAndNamesStayWhole)
{
  std::string album = mFolder.Path("album");
  std::string single = mFolder.Path("single.bmp");
  const char* names[] = {album.c_str(), single.c_str(), mLongName.c_str()};
  HDROP drop = QzCreateDrop(names, 3);
  CDropFileList list(drop);
  // The drop is finished before the list is looked at, so the list must hold copies of the names.
  DragFinish(drop);
  ASSERT_EQ(list.GetPathCount(), 3);
  ASSERT_TRUE(list.GetPath(0)->IsDir());
  auto* folder = static_cast<CDirectoryPath*>(list.GetPath(0));
  EXPECT_EQ(folder->GetFilePath(), (album + "/").c_str());
  int files = 0;
  // Directory order is not fixed, so the loop takes the children as they come; one file and two
  // children together leave exactly one folder.
  for (int i = 0; i < folder->GetPathCount(); ++i) {
    CPath* child = folder->GetPath(i);
    if (child->IsDir()) {
      EXPECT_EQ(child->GetFilePath(), (album + "/inner/").c_str());
      EXPECT_EQ(static_cast<CDirectoryPath*>(child)->GetPathCount(), 1);
    } else {
      EXPECT_EQ(child->GetFilePath(), (album + "/a.jpg").c_str());
      ++files;
    }
  }
  EXPECT_EQ(files, 1);
  EXPECT_EQ(folder->GetPathCount(), 2);
  EXPECT_FALSE(list.GetPath(1)->IsDir());
  EXPECT_EQ(list.GetPath(1)->GetFilePath(), single.c_str());
  EXPECT_EQ(list.GetPath(2)->GetFilePath(), mLongName.c_str());
}

TEST_F(CDropFileListTest, DragQueryFileAnswersCountsLengthsAndCutCopies)
{
  const char* names[] = {"/first/path.jpg", "/b"};
  HDROP drop = QzCreateDrop(names, 2);
  EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 2u);
  // A null buffer asks for the length, without the terminator: /first/path.jpg has 15 characters.
  EXPECT_EQ(DragQueryFileA(drop, 0, nullptr, 0), 15u);
  char small[7] = {'#', '#', '#', '#', '#', '#', '#'};
  // A size of 6 leaves room for 5 characters and the terminator, and the seventh byte must stay
  // untouched.
  EXPECT_EQ(DragQueryFileA(drop, 0, small, 6), 5u);
  EXPECT_STREQ(small, "/firs");
  EXPECT_EQ(small[6], '#');
  EXPECT_EQ(DragQueryFileA(drop, 2, small, 6), 0u);
  DragFinish(drop);
}

// A window that takes dropped files keeps their paths.
class CDropTargetWnd : public CWnd {
public:
  std::vector<std::string> mDropped;

protected:
  afx_msg LRESULT OnDropFiles(WPARAM wParam, LPARAM)
  {
    // wParam carries the drop handle, and this handler is the one to finish it, after the paths
    // are copied out.
    auto drop = reinterpret_cast<HDROP>(wParam);
    CDropFileList list(drop);
    for (int i = 0; i < list.GetPathCount(); ++i)
      mDropped.push_back(std::string(list.GetPath(i)->GetFilePath()));
    DragFinish(drop);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDropTargetWnd, CWnd)
ON_MESSAGE(WM_DROPFILES, OnDropFiles)
END_MESSAGE_MAP()

TEST_F(CDropFileListTest, QtDropsOfLocalFilesReachTheWindow)
{
  QzEnsureApplication();
  CDropTargetWnd window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "drops", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr));
  DragAcceptFiles(window.m_hWnd, TRUE);
  QWidget* widget = nullptr;
  for (QWidget* candidate : QApplication::allWidgets())
    if (candidate->property("qzHwnd").value<quintptr>() == quintptr(window.m_hWnd))
      widget = candidate;
  ASSERT_NE(widget, nullptr);

  QMimeData data;
  // Only the local file may arrive; the web address in the same drop has no local path to give.
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(mFolder.Path("single.bmp"))),
                QUrl("http://example.org/not-a-file.jpg")});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &drop);
  QzProcessPendingMessages();
  EXPECT_EQ(window.mDropped, std::vector<std::string>({mFolder.Path("single.bmp")}));

  // Text without files is not a drop of files.
  QMimeData text;
  text.setText("just text");
  QDropEvent textDrop(QPointF(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &textDrop);
  QzProcessPendingMessages();
  EXPECT_EQ(window.mDropped.size(), 1u);
  window.DestroyWindow();
}

} // namespace
