/*
 * Drives an owner-drawn check box through its states and judges it by the colour in its middle.
 * The fixture registers three single-colour bitmaps as resources, red for normal, green for
 * selected and blue for checked, so a colour names the bitmap that was painted. The tests load
 * bitmaps first, then create the box in the parent window, then change the check state or send Qt
 * mouse events and grab the widget.
 */
#include "CBitmapCheckBox.h"
#include "ModalBox.h"

#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <vector>

namespace {

// kMissing has no entry in the resource table, so loading it must fail.
const WORD kNormal = 7001, kSelected = 7002, kChecked = 7003, kMissing = 7099;

QByteArray BitmapFile(QColor colour)
{
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "BMP");
  return bytes;
}

class CBitmapCheckBoxTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    QzEnsureApplication();
    files = {BitmapFile(Qt::red), BitmapFile(Qt::green), BitmapFile(Qt::blue)};
    // The entries point into the byte arrays in files, which must therefore be filled first and
    // stay unchanged while the module is registered.
    table = {{RT_BITMAP, kNormal, files[0].constData(), DWORD(files[0].size())},
             {RT_BITMAP, kSelected, files[1].constData(), DWORD(files[1].size())},
             {RT_BITMAP, kChecked, files[2].constData(), DWORD(files[2].size())}};
    module = QzRegisterResources("check-box-test", table.data(), int(table.size()));
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "boxes", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 60, nullptr, nullptr));
  }
  void TearDown() override
  {
    parent.DestroyWindow();
    QzUnregisterResources(module);
  }
  // The colour the button shows in its middle.
  QColor Shown(CBitmapCheckBox& box)
  {
    return WidgetOfWindow(box.m_hWnd)->grab().toImage().pixelColor(8, 8);
  }
  void Mouse(CBitmapCheckBox& box, QEvent::Type type)
  {
    QWidget* widget = WidgetOfWindow(box.m_hWnd);
    // Qt's buttons argument is the state after the event, so a release of the only button reports
    // none.
    QMouseEvent event(type, QPointF(8, 8), widget->mapToGlobal(QPointF(8, 8)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }

  std::vector<QByteArray> files;
  std::vector<QZRESOURCE> table;
  HINSTANCE module = nullptr;
  CWnd parent;
};

TEST_F(CBitmapCheckBoxTest, BitmapFollowsTheCheckStateAndThePress)
{
  CBitmapCheckBox box;
  ASSERT_TRUE(box.LoadBitmaps(kNormal, kSelected));
  ASSERT_TRUE(box.LoadCheckedBitmap(kChecked));
  ASSERT_TRUE(box.Create("Bold", WS_CHILD | WS_VISIBLE, CRect(0, 0, 16, 16), &parent, 1005));
  EXPECT_EQ(box.GetStyle() & BS_TYPEMASK, DWORD(BS_OWNERDRAW));
  EXPECT_EQ(box.GetCheck(), 0);

  struct Step {
    int check;
    QEvent::Type mouse;  // QEvent::None: no mouse action
    QColor shown;
  };
  // Pressed, the selected bitmap wins over the checked one; released, the checked one is back.
  const Step steps[] = {
      {0, QEvent::None, Qt::red},
      {1, QEvent::None, Qt::blue},
      {1, QEvent::MouseButtonPress, Qt::green},
      {1, QEvent::MouseButtonRelease, Qt::blue},
      {0, QEvent::None, Qt::red},
  };
  // The steps share one box and build on one another: the release in the fourth needs the press in
  // the third, and it must leave the check at 1.
  for (const Step& step : steps) {
    box.SetCheck(step.check);
    if (step.mouse != QEvent::None)
      Mouse(box, step.mouse);
    EXPECT_EQ(box.GetCheck(), step.check);
    EXPECT_EQ(Shown(box), step.shown) << "check " << step.check << " mouse " << int(step.mouse);
  }
}

TEST_F(CBitmapCheckBoxTest, MissingCheckedBitmapLeavesTheNormalOne)
{
  CBitmapCheckBox box;
  ASSERT_TRUE(box.LoadBitmaps(kNormal));
  EXPECT_EQ(box.LoadCheckedBitmap(kMissing), 0);
  ASSERT_TRUE(box.Create("Italic", WS_CHILD | WS_VISIBLE, CRect(0, 0, 16, 16), &parent, 1006));
  box.SetCheck(1);
  EXPECT_EQ(Shown(box), QColor(Qt::red));
  // Without a selected bitmap the press shows the normal one too.
  Mouse(box, QEvent::MouseButtonPress);
  EXPECT_EQ(Shown(box), QColor(Qt::red));
  Mouse(box, QEvent::MouseButtonRelease);
}

}  // namespace
