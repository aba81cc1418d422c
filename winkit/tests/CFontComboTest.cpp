/*
 * Tests a combo box that lists the installed fonts and another that lists font sizes, both of
 * which draw their own items. The fixture creates the font combo in a parent that counts selection
 * changes, and a derived combo records the items it is told to delete. Lookup tests compare faces,
 * character sets and entries, with fontconfig's own list as the yardstick for completeness.
 * Drawing tests grab the widgets or paint into a bitmap and count or compare pixels, so they need
 * no stored pictures.
 */
#include "CFontCombo.h"
#include "CFontSizeCombo.h"
#include "ModalBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// A parent that hears its combo boxes' selection changes.
class CComboParent : public CWnd {
public:
  int selectionChanges = 0;

protected:
  afx_msg void OnSelectionChange() { ++selectionChanges; }
  DECLARE_MESSAGE_MAP()
};

// The id is the one the fixture gives its font combo, so only that control's changes are counted.
BEGIN_MESSAGE_MAP(CComboParent, CWnd)
ON_CBN_SELCHANGE(1003, OnSelectionChange)
END_MESSAGE_MAP()

// Counts the items let go, by their data.
class CCountingFontCombo : public CFontCombo {
public:
  // A multiset, so an entry deleted twice shows up as two.
  std::multiset<ULONG_PTR> deleted;
  void DeleteItem(LPDELETEITEMSTRUCT item) override
  {
    // Noted before the base class handles the item, as the entry may be gone afterwards. Only its
    // address is kept, as a number.
    deleted.insert(item->itemData);
    CFontCombo::DeleteItem(item);
  }
};

// The item data is a pointer to the entry, valid only while the item exists, and the index must be
// that of an existing item.
CFontEntry* EntryOf(CComboBox& combo, int index)
{
  return static_cast<CFontEntry*>(combo.GetItemDataPtr(index));
}

// The families fontconfig reports, each by its first name.
std::set<std::string> FontconfigFamilies()
{
  std::set<std::string> families;
  // Where the command is missing or prints nothing, the set stays empty and the comparison with it
  // passes without checking a family.
  FILE* list = popen("fc-list : family 2>/dev/null", "r");
  if (!list)
    return families;
  char line[512];
  while (std::fgets(line, sizeof(line), list)) {
    // A line may hold several names separated by commas, and the cut at the first comma or line
    // end keeps the first.
    std::string family(line, std::strcspn(line, ",\n"));
    // A face name has LF_FACESIZE bytes with its terminator, so a longer family name could not be
    // found whole in the combo and is left out.
    if (!family.empty() && family.size() < LF_FACESIZE)
      families.insert(family);
  }
  pclose(list);
  return families;
}

// Pixels of the image that are neither the background nor near it.
int InkPixels(const QImage& image, QColor background)
{
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      QColor pixel = image.pixelColor(x, y);
      // The differences of the three channels are added up. Against white, black gives 3 * 255 =
      // 765 and counts as ink, while a light grey of 230 gives 3 * 25 = 75 and does not.
      if (std::abs(pixel.red() - background.red()) + std::abs(pixel.green() - background.green()) +
              std::abs(pixel.blue() - background.blue()) > 200)
        ++ink;
    }
  return ink;
}

QImage Grab(CWnd& window)
{
  return WidgetOfWindow(window.m_hWnd)->grab().toImage();
}

// How many pixels of the image have exactly the colour.
int PixelsOf(const QImage& image, QColor colour)
{
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      count += image.pixelColor(x, y) == colour;
  return count;
}

class CFontComboTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    QzEnsureApplication();
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "fonts", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    ASSERT_TRUE(fonts.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 250, 200), &parent, 1003));
    // The combo fills itself when it is created, so an empty one here means that there are no
    // fonts to test with.
    if (fonts.GetCount() == 0)
      GTEST_SKIP() << "no fonts installed";
  }
  void TearDown() override { parent.DestroyWindow(); }

  CComboParent parent;
  CCountingFontCombo fonts;
};

TEST_F(CFontComboTest, ListsEveryFontconfigFamilyOncePerScriptSorted)
{
  // The fixture asked for none of these three styles; the combo adds them itself.
  EXPECT_EQ(fonts.GetStyle() & (CBS_SORT | CBS_OWNERDRAWFIXED | WS_VSCROLL), DWORD(CBS_SORT | CBS_OWNERDRAWFIXED | WS_VSCROLL));
  std::vector<std::string> names;
  std::set<std::string> faces;
  for (int i = 0; i < fonts.GetCount(); ++i) {
    CFontEntry* entry = EntryOf(fonts, i);
    ASSERT_NE(entry, nullptr);
    // The item's name includes the script, while the face name below does not, so one face can
    // stand under several names.
    names.push_back(std::string(entry->GetFontName()));
    faces.insert(entry->GetFontInfo()->lfFaceName);
    EXPECT_EQ(fonts.GetFontInfo(i)->lfHeight, 90);
    EXPECT_EQ(fonts.GetFontInfo(i)->lfWidth, 0);
    EXPECT_EQ(fonts.GetFontInfo(i)->lfWeight, FW_NORMAL);
  }
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  // A set drops duplicates, so equal sizes mean that no name is listed twice.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  // Checked in one direction: fontconfig's families must be in the combo, which may list others
  // besides.
  for (const std::string& family : FontconfigFamilies())
    EXPECT_TRUE(faces.count(family)) << family;
}

TEST_F(CFontComboTest, LooksUpFacesExactlyInOneCharacterSet)
{
  // A face listed both as Western and as Greek.
  std::string face;
  // Stops at the first Greek entry whose face also has a Western one.
  for (int i = 0; i < fonts.GetCount() && face.empty(); ++i)
    if (fonts.GetFontInfo(i)->lfCharSet == GREEK_CHARSET &&
        fonts.GetFontIndex(fonts.GetFontInfo(i)->lfFaceName, ANSI_CHARSET) != -1)
      face = fonts.GetFontInfo(i)->lfFaceName;
  if (face.empty())
    GTEST_SKIP() << "no face with Western and Greek scripts";
  int western = fonts.GetFontIndex(face.c_str(), ANSI_CHARSET);
  EXPECT_EQ(EntryOf(fonts, western)->GetFontName(), (face + " (Western)").c_str());
  EXPECT_NE(fonts.GetFontIndex(face.c_str(), GREEK_CHARSET), western);
  // The pointers are compared: both lookups lead to the same stored record, not to copies.
  EXPECT_EQ(fonts.GetFontInfo(face.c_str(), ANSI_CHARSET), fonts.GetFontInfo(western));

  std::string lower = face;
  // The cast matters because tolower is undefined for negative values, which a plain char above
  // 127 can have.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return char(std::tolower((unsigned char)c)); });
  // Lookup respects case, so the lower-case name is not found, and trying to select it leaves the
  // combo without a selection.
  EXPECT_EQ(fonts.GetFontIndex(lower.c_str(), ANSI_CHARSET), -1);
  EXPECT_EQ(fonts.GetFontInfo(lower.c_str(), ANSI_CHARSET), nullptr);
  EXPECT_EQ(fonts.SelectFont(lower.c_str(), ANSI_CHARSET), -1);
  EXPECT_EQ(fonts.GetCurSel(), CB_ERR);
  EXPECT_EQ(fonts.GetSelectedFontInfo(), nullptr);

  EXPECT_EQ(fonts.SelectFont(face.c_str(), ANSI_CHARSET), western);
  EXPECT_EQ(fonts.GetSelectedFontInfo(), fonts.GetFontInfo(western));
}

TEST_F(CFontComboTest, OwnerPaintsTheSelectionFieldAndTheRows)
{
  // With no item the field is left white; with one, its name is drawn on it.
  QImage empty = Grab(fonts);
  fonts.SetCurSel(0);
  QImage plain = Grab(fonts);
  EXPECT_GT(PixelsOf(empty, Qt::white), 0);
  EXPECT_GT(PixelsOf(plain, Qt::white), 0);
  EXPECT_GT(InkPixels(plain, Qt::white), InkPixels(empty, Qt::white));

  // Focused, the field shows the selected item's colours.
  QWidget* top = WidgetOfWindow(parent.m_hWnd);
  top->activateWindow();
  QApplication::setActiveWindow(top);
  fonts.SetFocus();
  QImage focused = Grab(fonts);
  // Navy is the colour of the selected item. Comparing with the unfocused picture allows for navy
  // pixels that may be there anyway.
  EXPECT_GT(PixelsOf(focused, QColor(0, 0, 128)), PixelsOf(plain, QColor(0, 0, 128)));

  auto* combo = qobject_cast<QComboBox*>(WidgetOfWindow(fonts.m_hWnd));
  combo->showPopup();
  // A Qt item view paints its rows on its viewport, so that is the widget to grab.
  QWidget* rows = combo->view()->viewport();
  QImage list = rows->grab().toImage();
  combo->hidePopup();
  // One navy row (the current one) among white rows, each with its name drawn.
  EXPECT_GT(PixelsOf(list, QColor(0, 0, 128)), 0);
  EXPECT_GT(PixelsOf(list, Qt::white), PixelsOf(list, QColor(0, 0, 128)));
}

TEST_F(CFontComboTest, DrawsEachNameInItsOwnFace)
{
  // The same item drawn by the combo and by hand in its face, at 9 points on 96 dots per inch.
  auto draw = [](const std::function<void(CDC&, RECT&)>& painting) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(240, 24, 1, 32, nullptr);
    CBitmap* previous = dc.SelectObject(&bitmap);
    RECT rect{0, 0, 240, 24};
    painting(dc, rect);
    // The bitmap has to be out of the device context before its bits are read, and before both are
    // destroyed.
    dc.SelectObject(previous);
    // Four bytes to a pixel: 240 * 24 * 4 = 23,040.
    std::vector<uint8_t> pixels(240 * 24 * 4);
    ::GetBitmapBits(bitmap, LONG(pixels.size()), pixels.data());
    return pixels;
  };
  auto byHand = [&](CFontEntry* entry, const char* face) {
    return draw([&](CDC& dc, RECT& rect) {
      dc.FillSolidRect(&rect, RGB(255, 255, 255));
      // A copy, so the changes to face and height do not touch the combo's own entry.
      LOGFONT logFont = *entry->GetFontInfo();
      std::strncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
      // 9 points at 96 dots per inch are 9 * 96 / 72 = 12 pixels. The minus sign asks for the
      // height of the characters, not of the cell.
      logFont.lfHeight = -12;
      CFont font;
      font.CreateFontIndirect(&logFont);
      CFont* previous = dc.SelectObject(&font);
      dc.SetTextColor(RGB(0, 0, 0));
      dc.DrawText(entry->GetFontName(), &rect, DT_SINGLELINE | DT_VCENTER);
      dc.SelectObject(previous);
    });
  };
  std::set<std::string> seen;
  std::vector<int> items;
  for (int i = 0; i < fonts.GetCount(); ++i)
    if (seen.insert(fonts.GetFontInfo(i)->lfFaceName).second)
      items.push_back(i);
  if (items.size() < 2)
    GTEST_SKIP() << "one face only";
  for (int i : items) {
    CFontEntry* entry = EntryOf(fonts, i);
    SCOPED_TRACE(std::string(entry->GetFontName()));
    auto drawn = draw([&](CDC& dc, RECT& rect) {
      // The item state is 0, so the combo draws an unselected row, black on white like the drawing
      // by hand.
      DRAWITEMSTRUCT item{ODT_COMBOBOX, 1003, UINT(i), ODA_DRAWENTIRE, 0, fonts.m_hWnd, dc, rect,
                          ULONG_PTR(entry)};
      fonts.DrawItem(&item);
    });
    EXPECT_EQ(drawn, byHand(entry, entry->GetFontInfo()->lfFaceName));
    // The first item is compared with the second face and the others with the first, so the face
    // used here differs from the item's own.
    const char* other = fonts.GetFontInfo(items[i == items[0] ? 1 : 0])->lfFaceName;
    // Without this check a combo that drew its names in one common face could pass wherever the
    // faces happened to look alike.
    EXPECT_NE(drawn, byHand(entry, other)) << other;
  }
}

TEST_F(CFontComboTest, UserSelectionNotifiesTheParent)
{
  fonts.SetCurSel(0);
  // A selection made from code does not notify the parent; the key press below does.
  EXPECT_EQ(parent.selectionChanges, 0);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(WidgetOfWindow(fonts.m_hWnd), &down);
  EXPECT_EQ(parent.selectionChanges, 1);
  EXPECT_EQ(fonts.GetCurSel(), 1);
  EXPECT_EQ(fonts.GetSelectedFontInfo(), fonts.GetFontInfo(1));
}

TEST_F(CFontComboTest, ClearingDeletesEveryEntryOnce)
{
  std::multiset<ULONG_PTR> entries;
  for (int i = 0; i < fonts.GetCount(); ++i)
    entries.insert(fonts.GetItemData(i));
  fonts.ResetContent();
  // Equal multisets mean that each entry was deleted exactly once and nothing else was.
  EXPECT_EQ(fonts.deleted, entries);
  EXPECT_EQ(fonts.GetCount(), 0);
  EXPECT_EQ(fonts.GetFontIndex("DejaVu Sans", ANSI_CHARSET), -1);
  EXPECT_EQ(fonts.GetSelectedFontInfo(), nullptr);
  fonts.deleted.clear();
  // Gone with the window, the entries of new items are deleted too.
  LOGFONT logFont{};
  ENUMLOGFONTEX record{logFont, "Added", "Regular", "Western"};
  // The record starts from a zeroed LOGFONT, so the face name has to be filled in separately.
  std::strcpy(record.elfLogFont.lfFaceName, "Added");
  fonts.AddFont(&record, TRUETYPE_FONTTYPE);
  // The list was emptied above, so the added font is item 0. Its data is read now because the
  // window is about to go.
  ULONG_PTR added = fonts.GetItemData(0);
  fonts.DestroyWindow();
  EXPECT_EQ(fonts.deleted.count(added), 1u);
}

// The size combo, created owner-drawn, draws the current size when no item is selected just
// as it draws the item of that size.
TEST(CFontSizeComboTest, OwnerDrawnFieldShowsTheCurrentSize)
{
  QzEnsureApplication();
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "sizes", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
  CFontSizeCombo sizes;
  ASSERT_TRUE(sizes.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                           CRect(0, 0, 80, 200), &parent, 1004));
  sizes.SetSize(16);
  ASSERT_NE(sizes.GetCurSel(), CB_ERR);
  QImage item = Grab(sizes);
  // This clears the list's selection but not the size the combo holds, so the field has to be
  // drawn from that size and look the same as before.
  sizes.SetCurSel(-1);
  QImage current = Grab(sizes);
  EXPECT_EQ(current, item);
  EXPECT_GT(InkPixels(current, Qt::white), 0);
  sizes.SetSize(15);
  // 15 is not in the list, so no item is selected, yet the field must change from the 16 it
  // showed.
  EXPECT_EQ(sizes.GetCurSel(), CB_ERR);
  EXPECT_NE(Grab(sizes), item);
  parent.DestroyWindow();
}

}  // namespace
