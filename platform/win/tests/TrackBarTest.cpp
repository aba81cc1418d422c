/*
 * Checks a track bar from both sides: range and position set by messages, and a thumb dragged with
 * Qt mouse events. The parent's list of codes tells the two apart, as changes from code must leave
 * it empty and a drag must add one code at its end.
 */
#include "ControlParent.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <gtest/gtest.h>

#include <vector>

namespace {

class TrackBarTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mBar = mParent.Child(TRACKBAR_CLASS, TBS_BOTH | TBS_NOTICKS, 5, 5, 200, 24, 1003);
    ASSERT_NE(mBar, nullptr);
  }
  // x is in the slider's own coordinates, and y is its middle, where the thumb can be hit.
  void Mouse(QEvent::Type type, int x)
  {
    QSlider* slider = WidgetOfWindow<QSlider>(mBar);
    QPointF at(x, slider->height() / 2);
    QMouseEvent event(type, at, slider->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &event);
  }

  ControlParent mParent;
  HWND mBar = nullptr;
};

TEST_F(TrackBarTest, RangeAndPositionFromCodeAreClampedAndSilent)
{
  EXPECT_EQ(SendMessage(mBar, TBM_GETRANGEMIN, 0, 0), 0);
  EXPECT_EQ(SendMessage(mBar, TBM_GETRANGEMAX, 0, 0), 100) << "the platform's default range";
  // The low word is the minimum and the high word the maximum.
  SendMessage(mBar, TBM_SETRANGE, FALSE, MAKELPARAM(0, 123));
  EXPECT_EQ(SendMessage(mBar, TBM_GETRANGEMAX, 0, 0), 123);
  struct Case {
    LPARAM set;
    LRESULT read;
  };
  // Positions outside 0 to 123 go to the nearer end: 200 reads back as 123 and -5 as 0.
  for (Case c : {Case{51, 51}, Case{200, 123}, Case{-5, 0}, Case{123, 123}}) {
    SendMessage(mBar, TBM_SETPOS, TRUE, c.set);
    EXPECT_EQ(SendMessage(mBar, TBM_GETPOS, 0, 0), c.read) << c.set;
  }
  EXPECT_TRUE(ControlParent::Codes().empty());
  QSlider* slider = WidgetOfWindow<QSlider>(mBar);
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->orientation(), Qt::Horizontal);
  EXPECT_EQ(slider->tickPosition(), QSlider::NoTicks);
}

TEST_F(TrackBarTest, LettingTheThumbGoTellsTheParent)
{
  // Puts the thumb at the left end, where the press is aimed.
  SendMessage(mBar, TBM_SETPOS, TRUE, 0);
  QSlider* slider = WidgetOfWindow<QSlider>(mBar);
  ASSERT_NE(slider, nullptr);
  // Press on the thumb at the left end and drag it to the right end.
  Mouse(QEvent::MouseButtonPress, 3);
  Mouse(QEvent::MouseMove, slider->width() - 3);
  EXPECT_TRUE(ControlParent::Codes().empty()) << "nothing while the thumb is held";
  Mouse(QEvent::MouseButtonRelease, slider->width() - 3);
  EXPECT_EQ(ControlParent::Codes(), std::vector<UINT>{NM_RELEASEDCAPTURE});
  // The range is still the default 0 to 100. The check asks only for the far end, not for an exact
  // value at that pixel.
  EXPECT_GT(SendMessage(mBar, TBM_GETPOS, 0, 0), 90);
}

} // namespace
