/*
 * Pins down what the string class returns: searches and slices give -1, a clamped piece or an
 * empty string on odd arguments, edits work in place, and formatted or converted text grows to the
 * length it needs.
 */
#include "CString.h"

#include <gtest/gtest.h>

TEST(CString, PiecesAndSearches)
{
  CString path("/home/u/my.dir/clip.ptv");
  EXPECT_EQ(path.GetLength(), 23);
  EXPECT_EQ(path.ReverseFind('.'), 19);
  EXPECT_EQ(path.Find('.'), 10);
  EXPECT_EQ(path.Find("dir"), 11);
  EXPECT_EQ(path.Find('x'), -1);
  EXPECT_EQ(path.Left(5), "/home");
  EXPECT_EQ(path.Right(3), "ptv");
  EXPECT_EQ(path.Mid(15), "clip.ptv");
  EXPECT_EQ(path.Mid(15, 4), "clip");
  EXPECT_EQ(path.Left(99), path);
  // A negative start is taken as 0 with the count kept, so this gives the first two characters.
  EXPECT_EQ(path.Mid(-3, 2), "/h");
  EXPECT_EQ(path.Right(-1), "");
  EXPECT_EQ(path.FindOneOf("xz."), 10);
  EXPECT_EQ(path.SpanExcluding("."), "/home/u/my");
}

TEST(CString, EditsAndComparisons)
{
  CString s("  Mixed Case  ");
  s.TrimLeft();
  s.TrimRight();
  EXPECT_EQ(s, "Mixed Case");
  EXPECT_EQ(s.CompareNoCase("MIXED case"), 0);
  EXPECT_LT(s.Compare("Nope"), 0);
  s.MakeUpper();
  EXPECT_EQ(s, "MIXED CASE");
  EXPECT_EQ(s.Replace("CASE", "cases"), 1);
  EXPECT_EQ(s.Remove(' '), 1);
  EXPECT_EQ(s, "MIXEDcases");
  s.Insert(0, "x");
  // Insert has made xMIXEDcases, and the five characters from index 1 are MIXED.
  s.Delete(1, 5);
  EXPECT_EQ(s, "xcases");
  EXPECT_TRUE(CString() == "");
  EXPECT_EQ(CString("a") + "b" + 'c', "abc");
}

TEST(CString, FormatAndBuffers)
{
  CString s;
  s.Format("%.2f %s %d", 2.5, "slides", 30);
  EXPECT_EQ(s, "2.50 slides 30");
  CString long_;
  long_.Format("%s", std::string(5000, 'a').c_str());
  EXPECT_EQ(long_.GetLength(), 5000);

  CString b;
  char* buffer = b.GetBuffer(16);
  // GetBuffer(16) leaves room for 16 characters and a terminator, hence 17; ReleaseBuffer then
  // takes the length from the terminator.
  std::snprintf(buffer, 17, "abc");
  b.ReleaseBuffer();
  EXPECT_EQ(b, "abc");
  EXPECT_EQ(b.GetLength(), 3);
}

TEST(CString, WideTextConvertsFromUtf16)
{
  const char16_t wide[] = u"Caf\u00e9";
  EXPECT_EQ(CString(wide), "Caf\xC3\xA9");
  EXPECT_EQ(CString(static_cast<const char16_t*>(nullptr)), "");
}
