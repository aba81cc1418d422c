/*
 * Checks the order in which UColorPreference offers output formats by index. Each query returns
 * whether the index has an entry and, if so, fills in a format, a row order and a header kind,
 * which the tests compare with tables. The first test covers the general query, where the current
 * format selects the list and a wanted format narrows it; the second covers the screen-capture and
 * QuickTime queries and two list lengths.
 */
#include "UColorPreference.h"

#include <gtest/gtest.h>

namespace {

struct SChoice {
  EColorFormat format;
  bool topDown;
  bool videoInfo2;
  bool operator==(const SChoice&) const = default;
};

// Prints an answer in words, so that a failed EXPECT_EQ names the differing row order or header.
std::ostream& operator<<(std::ostream& s, const SChoice& c)
{
  return s << c.format << (c.topDown ? " top-down " : " bottom-up ") << (c.videoInfo2 ? "VIH2" : "VIH");
}

struct SQueryCase {
  EColorFormat wanted, current;
  int index;
  bool found;
  SChoice choice;
};

TEST(UColorPreferenceTest, AnswersTheChoicesInOrder)
{
  // With colorNone wanted, the whole list for the current format is walked: for RGB32, index 4 is
  // already the next format, 39 is the last entry and 40 fails. With a wanted format the index
  // counts only that format's entries, so YUY2 ends after two and RGB24 after four. A negative
  // index, or a current format with no list, finds nothing.
  const SQueryCase cases[] = {
      {colorNone, colorRgb32, 0, true, {colorRgb32, true, true}},
      {colorNone, colorRgb32, 1, true, {colorRgb32, true, false}},
      {colorNone, colorRgb32, 3, true, {colorRgb32, false, false}},
      {colorNone, colorRgb32, 4, true, {colorArgb32, true, true}},
      {colorNone, colorRgb32, 20, true, {colorAyuv, true, true}},
      {colorNone, colorRgb32, 39, true, {colorIf09, true, false}},
      {colorNone, colorRgb32, 40, false, {}},
      {colorNone, colorRgb32, -1, false, {}},
      {colorNone, colorNone, 0, true, {colorUyvy, true, true}},
      {colorNone, colorYv12, 2, true, {colorIyuv, true, true}},
      {colorNone, colorYuy2, 20, true, {colorArgb32, true, true}},
      {colorNone, colorRgb24, 4, true, {colorRgb32, true, true}},
      {colorNone, colorYvu9, 0, false, {}},
      {colorNone, colorRgba32, 0, false, {}},
      {colorYuy2, colorRgb32, 0, true, {colorYuy2, true, true}},
      {colorYuy2, colorRgb32, 1, true, {colorYuy2, true, false}},
      {colorYuy2, colorRgb32, 2, false, {}},
      {colorRgb24, colorYuy2, 1, true, {colorRgb24, false, true}},
      {colorRgb24, colorYuy2, 2, true, {colorRgb24, true, false}},
      {colorRgb24, colorYuy2, 3, true, {colorRgb24, false, false}},
      {colorRgb24, colorYuy2, 4, false, {}},
      {colorAbgr32, colorYuy2, 0, false, {}},
  };
  for (const SQueryCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wanted << ", " << c.current << ", " << c.index);
    SChoice got{};
    ASSERT_EQ(UColorPreference::GetPreferedColor(c.wanted, c.current, c.index, got.format, got.topDown, got.videoInfo2),
              c.found);
    // The outputs are compared only for a found entry; their values after a false answer are left
    // open.
    if (c.found) {
      EXPECT_EQ(got, c.choice);
    }
  }
}

TEST(UColorPreferenceTest, ListsTheSourcesOwnChoices)
{
  // Screen capture offers bottom-up rows before top-down ones and only the plain header; index 4
  // is past the end.
  const SChoice screen[] = {
      {colorRgb32, false, false}, {colorRgb32, true, false}, {colorRgb24, false, false}, {colorRgb24, true, false}};
  for (int i = 0; i < 4; ++i) {
    SChoice got{};
    ASSERT_TRUE(UColorPreference::GetScreenCapturePreferedColor(i, got.format, got.topDown, got.videoInfo2));
    EXPECT_EQ(got, screen[i]) << i;
  }
  SChoice unused{};
  EXPECT_FALSE(UColorPreference::GetScreenCapturePreferedColor(4, unused.format, unused.topDown, unused.videoInfo2));

  const EColorFormat quickTime[] = {colorArgb32, colorRgb32, colorRgb24, colorRgb555, colorRgb565};
  for (int i = 0; i < 10; ++i) {
    SChoice got{};
    ASSERT_TRUE(UColorPreference::GetQuickTimePreferedColor(colorYuy2, colorRgb24, i, got.format, got.topDown,
                                                            got.videoInfo2));
    // Each format takes two positions, first with the newer header: i = 5 gives quickTime[2],
    // RGB24, with the plain one. All rows are top-down.
    EXPECT_EQ(got, SChoice({quickTime[i / 2], true, i % 2 == 0})) << i;
  }
  EXPECT_FALSE(UColorPreference::GetQuickTimePreferedColor(colorNone, colorNone, 10, unused.format, unused.topDown,
                                                           unused.videoInfo2));
  // These lengths fix where a walk by index ends, so adding or removing an entry must be matched
  // here.
  EXPECT_EQ(UColorPreference::sForYuy2.GetItemCount(), 40);
  EXPECT_EQ(UColorPreference::sForScreenCapture32.GetItemCount(), 2);
}

} // namespace
