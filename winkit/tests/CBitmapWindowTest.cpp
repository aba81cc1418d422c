/*
 * Checks that a bitmap window stretches its picture over the whole client area and copes with
 * having no area or no picture. The fixture writes a red BMP to the temporary folder, and the
 * tests look for red in a grab of the window's widget.
 */
#include "CBitmapWindow.h"
#include "TestApplication.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace {

// Finds the widget by the window handle stored in its qzHwnd property; without a match the image
// is null.
QImage Grab(CWnd& window)
{
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->property("qzHwnd").value<quintptr>() == quintptr(window.m_hWnd))
      return widget->grab().toImage();
  return QImage();
}

class CBitmapWindowTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    path = QDir::tempPath().toStdString() + "/qz-bitmap-window-" + std::to_string(getpid()) + ".bmp";
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 0));
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "BMP"));
  }
  void TearDown() override { std::remove(path.c_str()); }
  std::string path;
};

TEST_F(CBitmapWindowTest, ShowsThePictureScaledToTheClientArea)
{
  CBitmapWindow window;
  ASSERT_TRUE(window.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 40, 30), TestApplication::MainFrame(), 300));
  window.Load(path.c_str());
  QImage image = Grab(window);
  // A 20 by 10 picture filling 40 by 30 is stretched by 2 across and 3 down, so red in both far
  // corners rules out kept proportions.
  ASSERT_EQ(image.size(), QSize(40, 30));
  EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(39, 29), QColor(255, 0, 0));
}

TEST_F(CBitmapWindowTest, NothingIsDrawnWithoutAPictureOrOnAnEmptyWindow)
{
  CBitmapWindow empty;
  ASSERT_TRUE(empty.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 0, 0), TestApplication::MainFrame(), 301));
  empty.Load(path.c_str());
  // The grab asks for a paint with no width or height; only getting through it matters.
  Grab(empty);
  CBitmapWindow none;
  ASSERT_TRUE(none.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 40, 30), TestApplication::MainFrame(), 302));
  QImage image = Grab(none);
  EXPECT_NE(image.pixelColor(10, 10), QColor(255, 0, 0));
}

}  // namespace
