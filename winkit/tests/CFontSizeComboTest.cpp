/*
 * Exercises a combo box of font sizes on a live parent window, and font entries built from the
 * system's font enumeration. The enumeration passes a vector's address through its LPARAM to a
 * callback, which appends an entry per report for the tests to inspect afterwards. The face under
 * test is whichever one is reported first, so no particular font has to be installed.
 */
#include "CFontEntry.h"
#include "CFontSizeCombo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(CFontSizeComboTest, ListedSizesAreSelectedOthersShownAsText)
{
  QzEnsureApplication();
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "sizes", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr));
  CFontSizeCombo sizes;
  ASSERT_TRUE(sizes.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 0, 80, 200), &parent, 1004));
  ASSERT_EQ(sizes.GetCount(), 17);
  CString text;
  sizes.GetLBText(16, text);
  EXPECT_EQ(text, "72");
  sizes.GetLBText(sizes.GetCurSel(), text);
  EXPECT_EQ(text, "12");
  EXPECT_EQ(sizes.GetSize(), 12);

  // 15 is not among the listed sizes, so no row is selected and GetSize has to answer without a
  // selection.
  sizes.SetSize(15);
  EXPECT_EQ(sizes.GetCurSel(), CB_ERR);
  EXPECT_EQ(sizes.GetSize(), 15);
  sizes.SetSize(16);
  sizes.GetLBText(sizes.GetCurSel(), text);
  EXPECT_EQ(text, "16");
  EXPECT_EQ(sizes.GetSize(), 16);
  parent.DestroyWindow();
}

// Keeps the reports of the enumeration as entries.
int KeepFont(const LOGFONT* font, const TEXTMETRIC*, DWORD type, LPARAM data)
{
  // EnumFontFamiliesEx passes an ENUMLOGFONTEX behind the LOGFONT pointer.
  reinterpret_cast<std::vector<CFontEntry>*>(data)->emplace_back(*reinterpret_cast<const ENUMLOGFONTEX*>(font), type);
  // A nonzero return keeps the enumeration going; 0 would end it after one report.
  return 1;
}

TEST(CFontEntryTest, EachFaceIsReportedOncePerScriptWithItsName)
{
  QzEnsureApplication();
  LOGFONT all{};
  all.lfCharSet = DEFAULT_CHARSET;
  std::vector<CFontEntry> fonts;
  // DEFAULT_CHARSET with an empty face name asks for all faces in all character sets.
  EnumFontFamiliesEx(nullptr, &all, KeepFont, reinterpret_cast<LPARAM>(&fonts), 0);
  if (fonts.empty())
    GTEST_SKIP() << "no fonts installed";
  CFontEntry& first = fonts.front();
  std::string face = first.GetFontInfo()->lfFaceName;
  // rfind limited to position 0 is a prefix test: it gives 0 only if the name starts with the face
  // and " (".
  EXPECT_EQ(std::string(first.GetFontName()).rfind(face + " (", 0), 0u);
  EXPECT_EQ(std::string(first.GetFontName()).back(), ')');

  // Asking for one face in the Western set reports that face once, with character set 0.
  LOGFONT western{};
  western.lfCharSet = ANSI_CHARSET;
  std::strncpy(western.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  std::vector<CFontEntry> only;
  EnumFontFamiliesEx(nullptr, &western, KeepFont, reinterpret_cast<LPARAM>(&only), 0);
  for (CFontEntry& entry : only) {
    EXPECT_EQ(std::string(entry.GetFontInfo()->lfFaceName), face);
    EXPECT_EQ(entry.GetFontInfo()->lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(entry.GetFontName(), (face + " (Western)").c_str());
  }
  // No report at all is accepted too, since the first face may lack the Western set.
  EXPECT_LE(only.size(), 1u);

  // A face written in another case is another face.
  std::string lower = face;
  for (char& c : lower)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  // A face without capitals equals its lower-case form, so there would be nothing to tell apart.
  if (lower != face) {
    std::strncpy(western.lfFaceName, lower.c_str(), LF_FACESIZE - 1);
    only.clear();
    EnumFontFamiliesEx(nullptr, &western, KeepFont, reinterpret_cast<LPARAM>(&only), 0);
    EXPECT_TRUE(only.empty());
  }
}

} // namespace
