/*
 * Checks the drawing helpers pixel by pixel on a memory bitmap, then their shared font and point
 * conversions. Canvas gives each drawing test a fresh DC whose untouched pixels read as black, so
 * a lit pixel proves that something was drawn there. Arrow adds a parameter to it and runs the
 * same corner checks for a horizontal and a vertical line.
 */
#include "UDrawingUtils.h"

#include <gtest/gtest.h>

namespace {

// A memory DC on a 32-bit bitmap, black, with a white pen and brush.
class Canvas : public ::testing::Test {
protected:
  void SetUp() override
  {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(200, 200, 1, 32, nullptr);
    previous = dc.SelectObject(&bitmap);
    dc.SelectStockObject(WHITE_PEN);
    dc.SelectStockObject(WHITE_BRUSH);
  }
  void TearDown() override
  {
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(WHITE_BRUSH);
    // Members are destroyed in reverse order, the bitmap before dc, and a bitmap that is still
    // selected cannot be deleted, so the old one goes back first.
    dc.SelectObject(previous);
  }
  bool Lit(int x, int y) { return dc.GetPixel(x, y) != 0; }

  CDC dc;
  CBitmap bitmap;
  CBitmap* previous = nullptr;
};

TEST_F(Canvas, FillIncludesTheRightAndBottomEdges)
{
  RECT rect{0, 0, 9, 9};
  UDrawingUtils::FillRect(&dc, &rect, 0xFFFFFFul);
  EXPECT_TRUE(Lit(9, 9));
  EXPECT_FALSE(Lit(10, 9));
  EXPECT_FALSE(Lit(9, 10));
  RECT other{20, 20, 29, 29};
  // The cast picks the brush overload; a null brush leaves the area black.
  UDrawingUtils::FillRect(&dc, &other, static_cast<CBrush*>(nullptr));
  EXPECT_FALSE(Lit(20, 20));
  UDrawingUtils::FrameRect(&dc, &other, &UDrawingUtils::sLightYellowBrush);
  // A COLORREF holds blue, green and red from high to low, so this is red 255, green 255, blue
  // 128.
  EXPECT_EQ(dc.GetPixel(29, 29), COLORREF(0x80FFFF));
  EXPECT_FALSE(Lit(25, 25));
}

struct ArrowCase {
  POINT from;
  POINT to;
  POINT corners[3];
};

void PrintTo(const ArrowCase& test, std::ostream* out)
{
  *out << test.from.x << "," << test.from.y << " to " << test.to.x << "," << test.to.y;
}

class Arrow : public Canvas, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(Arrow, CornersAreRotatedAndTruncated)
{
  ArrowCase arrow = GetParam();
  UDrawingUtils::LineWithArrow(&dc, arrow.from, arrow.to, 10);
  for (const POINT& corner : arrow.corners)
    EXPECT_TRUE(Lit(corner.x, corner.y)) << corner.x << "," << corner.y;
  // Just outside the two back corners, across the line.
  int dx = arrow.to.x == arrow.from.x ? 1 : 0, dy = arrow.to.y == arrow.from.y ? 1 : 0;
  // For (10,60) to (110,60), dx is 0 and dy is 1; the corner (100,65) has the larger y, so
  // (100,66) must stay black.
  EXPECT_FALSE(Lit(arrow.corners[1].x + dx * (arrow.corners[1].x > arrow.to.x ? 1 : -1),
                   arrow.corners[1].y + dy * (arrow.corners[1].y > arrow.to.y ? 1 : -1)));
  EXPECT_FALSE(Lit(arrow.corners[2].x + dx * (arrow.corners[2].x > arrow.to.x ? 1 : -1),
                   arrow.corners[2].y + dy * (arrow.corners[2].y > arrow.to.y ? 1 : -1)));
}

// The Part's two cases, moved into the canvas: (0,0)-(100,0) and (0,0)-(0,100).
INSTANTIATE_TEST_SUITE_P(Cases, Arrow,
                         ::testing::Values(ArrowCase{{10, 60}, {110, 60}, {{110, 60}, {100, 65}, {100, 55}}},
                                           ArrowCase{{60, 10}, {60, 110}, {{60, 110}, {55, 100}, {65, 100}}}));

TEST_F(Canvas, BitmapIsCentredWithHalvesRoundedDown)
{
  CDC source;
  source.CreateCompatibleDC(nullptr);
  CBitmap picture;
  picture.CreateBitmap(31, 21, 1, 32, nullptr);
  CBitmap* old = source.SelectObject(&picture);
  source.FillSolidRect(0, 0, 31, 21, RGB(255, 255, 255));
  // A bitmap can be selected into one DC at a time, so the picture is released before DrawBitmap
  // gets it.
  source.SelectObject(old);
  UDrawingUtils::DrawBitmap(&dc, &picture, 100, 50);
  // Half of 31 by 21 is 15 by 10 rounded down, so the picture starts at 100-15=85, 50-10=40 and
  // ends at 115, 60.
  EXPECT_TRUE(Lit(85, 40));
  EXPECT_FALSE(Lit(84, 40));
  EXPECT_FALSE(Lit(85, 39));
  EXPECT_TRUE(Lit(115, 60));
  EXPECT_FALSE(Lit(116, 60));
}

TEST(UDrawingUtils, SharedObjectsAndPoints)
{
  EXPECT_TRUE(UDrawingUtils::sInitialized);
  EXPECT_FALSE(UDrawingUtils::Initialize());
  CFont* font = UDrawingUtils::GetFont();
  EXPECT_EQ(font, UDrawingUtils::GetFont());
  LOGFONT logFont{};
  font->GetLogFont(&logFont);
  EXPECT_EQ(logFont.lfHeight, -12);
  EXPECT_EQ(logFont.lfWeight, FW_NORMAL);
  EXPECT_STREQ(logFont.lfFaceName, "Arial");
  EXPECT_EQ(logFont.lfCharSet, UDrawingUtils::GetDefaultCharSet());
  RealPoint real{2.9, -2.9};
  POINT point = UDrawingUtils::TranslatePoint(real);
  // The conversion truncates towards zero: -2.9 becomes -2, not -3.
  EXPECT_EQ(point.x, 2);
  EXPECT_EQ(point.y, -2);
  RealPoint back = UDrawingUtils::TranslatePoint(point);
  RealPoint expected{2.0, -2.0};
  EXPECT_TRUE(UDrawingUtils::Equal(back, expected));
  EXPECT_FALSE(UDrawingUtils::Equal(back, real));
}

}  // namespace
