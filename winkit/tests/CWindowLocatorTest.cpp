/*
 * Checks that a child window's edges follow set shares, in 256ths, of its parent's growth, and
 * that the alignment helpers place one window against another. Factors are set on a locator before
 * it is given its window; the parent is then resized and `Move()` applies the shares. Results are
 * read as rectangles in the parent's client area, so the parent's place on the screen does not
 * matter.
 */
#include "CWindowLocator.h"
#include "TestApplication.h"
#include "UWindowsUtils.h"

#include <gtest/gtest.h>

namespace {

// A parent window and one child at 10,20 - 110,80 in its client area.
class Anchoring : public ::testing::Test {
protected:
  void SetUp() override
  {
    QzEnsureApplication();
    parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr);
    child.Create(nullptr, "child", WS_VISIBLE, CRect(10, 20, 110, 80), &parent, 1);
    other.Create(nullptr, "other", WS_VISIBLE, CRect(200, 100, 230, 140), &parent, 2);
  }
  void Resize(int width, int height) { parent.MoveWindow(0, 0, width, height); }
  CRect InParent(CWnd* window)
  {
    CRect rect;
    UWindowsUtils::GetInParentRect(window, &rect);
    return rect;
  }

  CWnd parent, child, other;
};

struct Factors {
  unsigned short left, right, top, bottom;
  int width, height;
  CRect expected;
};

// GoogleTest finds this function by its name and uses it to print the parameter of a failing case.
void PrintTo(const Factors& test, std::ostream* out)
{
  *out << test.left << "," << test.right << "," << test.top << "," << test.bottom << " of " << test.width << "x" << test.height;
}

class Locator : public Anchoring, public ::testing::WithParamInterface<Factors> {};

TEST_P(Locator, EdgesFollowTheirShareOfTheGrowth)
{
  Factors f = GetParam();
  CWindowLocator locator;
  locator.SetLeft(f.left);
  locator.SetRight(f.right);
  locator.SetTop(f.top);
  locator.SetBottom(f.bottom);
  // The reference layout is the one found here, so the window has to be set before the parent is
  // resized.
  locator.SetWindow(&child);
  Resize(f.width, f.height);
  locator.Move();
  EXPECT_EQ(InParent(&child), f.expected);
  // The reference stays the first layout: going back restores it exactly.
  Resize(400, 300);
  locator.Move();
  EXPECT_EQ(InParent(&child), CRect(10, 20, 110, 80));
}

// An edge moves by new * factor / 256 minus old * factor / 256, each term rounded down first. In
// the last case 500 * 100 / 256 is 195 and 400 * 100 / 256 is 156, so the right edge moves 39,
// from 110 to 149; the bottom gets 156 - 117 = 39 and goes from 80 to 119. In the fifth case the
// right edge falls by 100 onto the left one, leaving a width of zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, Locator,
    ::testing::Values(Factors{0, 256, 0, 0, 500, 300, CRect(10, 20, 210, 80)},
                      Factors{256, 256, 0, 0, 500, 300, CRect(110, 20, 210, 80)},
                      Factors{128, 128, 0, 0, 500, 300, CRect(60, 20, 160, 80)},
                      // 401 * 128 / 256 is 200.5, rounded down on its own.
                      Factors{128, 128, 0, 0, 401, 300, CRect(10, 20, 110, 80)},
                      Factors{0, 256, 0, 256, 300, 250, CRect(10, 20, 10, 30)},
                      // Shrinking: 151 - 201 term by term, not -100 * 129 / 256 rounded once (-51).
                      Factors{129, 129, 0, 0, 300, 300, CRect(-40, 20, 60, 80)},
                      Factors{0, 100, 0, 100, 500, 400, CRect(10, 20, 149, 119)}));

TEST_F(Anchoring, WithoutAWindowNothingMoves)
{
  CWindowLocator locator;
  locator.SetWindow(nullptr);
  locator.Move();
  CWindowLocator copy = locator;
  copy.Move();
  EXPECT_EQ(InParent(&child), CRect(10, 20, 110, 80));
}

TEST_F(Anchoring, AlignAndReplace)
{
  EXPECT_FALSE(UWindowsUtils::AlignWindow(nullptr, &other, kAlignRight));
  EXPECT_FALSE(UWindowsUtils::GetInParentRect(nullptr, nullptr));
  ASSERT_TRUE(UWindowsUtils::AlignWindow(&child, &other, kAlignRight));
  // Aligning moves a window without resizing it: the right edge goes to the child's 110 and the
  // width stays 30, so the left becomes 80. The vertical position is untouched.
  EXPECT_EQ(InParent(&other), CRect(80, 100, 110, 140));
  ASSERT_TRUE(UWindowsUtils::AlignWindow(&child, &other, kAlignTop));
  EXPECT_EQ(InParent(&other), CRect(80, 20, 110, 60));
  // The first window takes over the second one's rectangle and is shown, while the second is
  // hidden.
  UWindowsUtils::ReplaceWindow(&other, &child);
  EXPECT_EQ(InParent(&other), CRect(10, 20, 110, 80));
  EXPECT_TRUE(other.GetStyle() & WS_VISIBLE);
  EXPECT_FALSE(child.GetStyle() & WS_VISIBLE);
  UWindowsUtils::ShowWindow(nullptr, true);
  UWindowsUtils::EnableWindow(&other, false);
  EXPECT_FALSE(other.IsWindowEnabled());
}

}  // namespace
