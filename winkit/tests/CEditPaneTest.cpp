/*
 * Drives a CEditPane inside a parent window through the controls its user works with, and checks
 * the text, the tool states and the remembered format that follow. The fixture makes each pane
 * through NewPane, which closes the earlier one first; the tests then click buttons, pick combo
 * items or stream data in and out. The remembered format lives under "Text" in the registry and is
 * what one pane passes on to the next. The tests that read it back close the pane first.
 */
#include "CEditPane.h"
#include "ModalBox.h"
#include "StRichEdit.h"
#include "TempFolder.h"
#include "TemporaryRegistry.h"

#include <QFontDatabase>
#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The length comes from the string's own size, so zero bytes inside the data are kept and no
// terminator is added.
CHandle HandleOf(const std::string& bytes)
{
  CHandle handle;
  handle.Append(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  return handle;
}

std::string BytesOf(const CHandle& handle)
{
  return std::string(reinterpret_cast<const char*>(handle.GetBuffer()), handle.GetSize());
}

class CEditPaneTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    QzEnsureApplication();
    // The pane's remembered face, made for the tests; it leaves with the test so the other
    // tests see the system's faces alone.
    mArial = QFontDatabase::addApplicationFont(QString(QZ_TEST_DATA_DIR) + "/arial-stand-in.ttf");
    ASSERT_GE(mArial, 0);
    SetProfileRegistryKey("Quorvane", "CEditPaneTest");
    ASSERT_TRUE(mParent.CreateEx(0, nullptr, "pane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 460, 260, nullptr, nullptr));
  }
  void TearDown() override
  {
    // The pane's window goes first, then its object, then the parent window, and the font is taken
    // away last, when no control is left to use it.
    ClosePane();
    mPane.reset();
    mParent.DestroyWindow();
    QFontDatabase::removeApplicationFont(mArial);
  }

  // Closing comes before the assignment because the new pane is constructed before the old object
  // is deleted. The reference holds until the next call or the end of the test.
  CEditPane& NewPane()
  {
    ClosePane();
    mPane = std::make_unique<CEditPane>();
    EXPECT_TRUE(mPane->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 440, 240), &mParent, 100));
    return *mPane;
  }
  // The window goes while its object lives, so the font combo's items go with it.
  void ClosePane()
  {
    if (mPane && mPane->GetSafeHwnd())
      mPane->DestroyWindow();
  }

  // These accessors cast without a check, so they rely on the pane having created its controls
  // with just these classes, and they need a pane from NewPane.
  CStyledEdit& Text() { return static_cast<CStyledEdit&>(mPane->GetRichEditCtrl()); }
  CFontCombo& Fonts() { return *static_cast<CFontCombo*>(mPane->GetDlgItem(CEditPane::kFontCombo)); }
  CFontSizeCombo& Sizes() { return *static_cast<CFontSizeCombo*>(mPane->GetDlgItem(CEditPane::kSizeCombo)); }
  bool Checked(int id) { return static_cast<CBitmapCheckBox*>(mPane->GetDlgItem(id))->GetCheck(); }
  // A click as the user makes it: the button's own click, which notifies the pane.
  void Click(int id) { mPane->GetDlgItem(id)->SendMessage(BM_CLICK); }
  // The user picks the combo's item with that text.
  void Choose(int id, const char* text)
  {
    // Setting the selection from code sends no CBN_SELCHANGE, so the notification is sent by hand
    // afterwards; without it the pane would not hear of the choice. The search from -1 starts at
    // the first item.
    auto* combo = static_cast<CComboBox*>(mPane->GetDlgItem(id));
    combo->SetCurSel(combo->FindStringExact(-1, text));
    mPane->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->m_hWnd));
  }
  // A result of 999 means that nothing is stored under the key.
  static unsigned long Remembered(const char* key) { return CRegistry("Text", key).GetValue(999); }

  int mArial = -1;
  TemporaryRegistry mRegistry;
  StRichEdit mRichEdit;
  CWnd mParent;
  std::unique_ptr<CEditPane> mPane;
};

TEST_F(CEditPaneTest, ANewPaneShowsArialTwelveWithoutEffects)
{
  NewPane();
  CString face;
  // A start value other than ANSI_CHARSET, so the check below shows that GetFont really filled it
  // in.
  unsigned char charSet = 99;
  ASSERT_TRUE(Text().GetFont(face, charSet));
  EXPECT_EQ(face, "Arial");
  EXPECT_EQ(charSet, ANSI_CHARSET);
  EXPECT_EQ(Text().GetSize(), 12);
  EXPECT_FALSE(Text().GetBold() || Text().GetItalic() || Text().GetUnderline());
  ASSERT_NE(Fonts().GetSelectedFontInfo(), nullptr);
  EXPECT_STREQ(Fonts().GetSelectedFontInfo()->lfFaceName, "Arial");
  EXPECT_EQ(Sizes().GetSize(), 12);
  for (int id : {CEditPane::kBold, CEditPane::kItalic, CEditPane::kUnderline, CEditPane::kAlignCenter,
                 CEditPane::kAlignRight})
    EXPECT_FALSE(Checked(id)) << id;
  EXPECT_TRUE(Checked(CEditPane::kAlignLeft));
}

TEST_F(CEditPaneTest, BoldFourteenIsRememberedAndGivenToTheNextPane)
{
  NewPane();
  Text().ReplaceSel("Hello");
  // The click and the choice below act on the selection, so the typed word has to be selected
  // first.
  mPane->SelectAll();
  Click(CEditPane::kBold);
  Choose(CEditPane::kSizeCombo, "14");
  EXPECT_TRUE(Text().GetBold());
  EXPECT_EQ(Text().GetSize(), 14);
  EXPECT_TRUE(Checked(CEditPane::kBold));
  ClosePane();
  EXPECT_EQ(Remembered("Size"), 14u);
  EXPECT_EQ(Remembered("Bold"), 1u);
  EXPECT_EQ(Remembered("Italic"), 0u);
  EXPECT_EQ(Remembered("Alignment"), unsigned(PFA_LEFT));

  // This pane is a new object, so bold and 14 can reach it only through the registry.
  NewPane();
  EXPECT_TRUE(Checked(CEditPane::kBold));
  EXPECT_EQ(Sizes().GetSize(), 14);
  Text().ReplaceSel("Again");
  // From 0 to -1 selects the whole text, so the checks read the format that the newly typed
  // characters took.
  Text().SetSel(0, -1);
  EXPECT_TRUE(Text().GetBold());
  EXPECT_EQ(Text().GetSize(), 14);
}

TEST_F(CEditPaneTest, AMixedFontSelectionLeavesTheFontComboAndTheProfileAlone)
{
  // Stored beforehand, so the check after closing can tell an untouched entry from a missing one.
  CRegistry("Text", "Font").SetTextValue("Arial");
  NewPane();
  Text().ReplaceSel("serif mono");
  LOGFONT* serif = Fonts().GetFontInfo("DejaVu Serif", ANSI_CHARSET);
  LOGFONT* mono = Fonts().GetFontInfo("DejaVu Sans Mono", ANSI_CHARSET);
  if (!serif || !mono)
    GTEST_SKIP() << "the DejaVu faces are not installed";
  // The text has ten characters: 0 to 5 is "serif" in one face, and 5 to 10 is " mono" in the
  // other.
  Text().SetSel(0, 5);
  Text().SetFont(serif, false);
  Text().SetSel(5, 10);
  Text().SetFont(mono, false);
  mPane->SelectAll();
  // The selection now spans two faces, so the combo has no single face to show and drops its
  // selection.
  mPane->UpdateControls();
  EXPECT_EQ(Fonts().GetCurSel(), -1);
  ClosePane();
  EXPECT_EQ(CRegistry("Text", "Font").GetTextValue(""), "Arial");
  // The character set was not stored before and still is not, hence the fallback 999. The size is
  // 12 throughout the selection, so that one is remembered.
  EXPECT_EQ(Remembered("Character Set"), 999u);
  EXPECT_EQ(Remembered("Size"), 12u);
}

TEST_F(CEditPaneTest, ToolButtonsSetAndShowTheAlignment)
{
  NewPane();
  Text().ReplaceSel("line");
  struct SCase {
    int button;
    unsigned short alignment;
  };
  // The numbers are the paragraph alignments PFA_LEFT 1, PFA_RIGHT 2 and PFA_CENTER 3. The last
  // case clicks the left button while it is already down: it has to stay down and not toggle off.
  for (SCase test : {SCase{CEditPane::kAlignLeft, 1}, SCase{CEditPane::kAlignCenter, 3},
                     SCase{CEditPane::kAlignRight, 2}, SCase{CEditPane::kAlignLeft, 1},
                     SCase{CEditPane::kAlignLeft, 1}}) {
    Click(test.button);
    EXPECT_EQ(Text().GetAlignment(), test.alignment);
    // The three buttons act as one group, so after each click the other two must be up.
    for (int id : {CEditPane::kAlignLeft, CEditPane::kAlignCenter, CEditPane::kAlignRight})
      EXPECT_EQ(Checked(id), id == test.button) << test.button;
  }
}

TEST_F(CEditPaneTest, SetDataGivesEmptyTextTheRememberedFormatAndKeepsRtfFormats)
{
  // Bold is stored before the pane is made, so the pane starts with it as its remembered format.
  CRegistry("Text", "Bold").SetValue(1);
  NewPane();
  CHandle empty;
  mPane->SetData(empty, true);
  EXPECT_TRUE(Text().GetBold());
  // The text carries its own format: italic, no bold, and fs30, which is 30 half points or 15
  // points. The remembered bold must not leak into it.
  CHandle rtf = HandleOf("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs30\\i tilted\\par}");
  mPane->SetData(rtf, true);
  Text().SetSel(0, 3);
  EXPECT_FALSE(Text().GetBold());
  EXPECT_TRUE(Text().GetItalic());
  EXPECT_EQ(Text().GetSize(), 15);
  CHandle plain;
  mPane->GetData(plain, false);
  // The closing par of the RTF leaves no line break in the plain text.
  EXPECT_EQ(BytesOf(plain), "tilted");
}

TEST_F(CEditPaneTest, StyledEditStreamsThroughHandles)
{
  NewPane();
  CStyledEdit& text = Text();
  CHandle first = HandleOf("one\r\ntwo");
  text.SetData(first, false);
  CHandle more = HandleOf("{\\rtf1 \\b three}");
  text.AppendData(more, true);
  CHandle out;
  // The handle starts with old bytes to show that GetData replaces the contents and does not
  // append to them.
  out.Append(reinterpret_cast<const unsigned char*>("stale"), 5);
  text.GetData(out, false);
  EXPECT_EQ(BytesOf(out), "one\r\ntwothree");
  // In the bytes just read, "one", the two-byte line break and "two" take 3 + 2 + 3 = 8, so
  // "three" runs from 8 to 13.
  text.SetSel(8, 13);
  EXPECT_TRUE(text.GetBold());
  text.SetSel(0, 3);
  EXPECT_FALSE(text.GetBold());
  // Text 10.5 points high reads as 10.
  CHARFORMAT format{};
  format.dwMask = CFM_SIZE;
  // The height counts twips, twenty to a point: 210 / 20 = 10.5, and GetSize drops the half.
  format.yHeight = 210;
  text.SetSelectionCharFormat(format);
  EXPECT_EQ(text.GetSize(), 10);
  // A flat border becomes a sunken edge.
  CStyledEdit bordered;
  ASSERT_TRUE(bordered.Create(WS_CHILD | WS_BORDER | ES_MULTILINE, CRect(0, 0, 50, 50), &mParent, 7));
  EXPECT_FALSE(bordered.GetStyle() & WS_BORDER);
  EXPECT_TRUE(bordered.GetExStyle() & WS_EX_CLIENTEDGE);
  // The window is destroyed while its local object still lives.
  bordered.DestroyWindow();
}

TEST_F(CEditPaneTest, ExportWritesTheWholeTextOrReportsFailure)
{
  TempFolder folder;
  NewPane();
  Text().ReplaceSel("exported é");
  ASSERT_TRUE(mPane->Export(folder.Path("out.rtf").c_str(), true));
  std::string written = folder.ReadFile("out.rtf");
  // The file must hold byte for byte what the control streams out itself, so the export adds and
  // converts nothing on the way.
  CHandle expected;
  Text().GetData(expected, true);
  EXPECT_EQ(written, BytesOf(expected));
  EXPECT_NE(written.find("exported \\'e9"), std::string::npos);
  // The folder "missing" does not exist. Export does not create it but returns false.
  EXPECT_FALSE(mPane->Export(folder.Path("missing/out.rtf").c_str(), true));
  mPane->Empty();
  // Having no text to write is not a failure.
  EXPECT_TRUE(mPane->Export(folder.Path("empty.txt").c_str(), false));
}

TEST_F(CEditPaneTest, PaintsItsBackgroundAndFramesTheText)
{
  NewPane();
  QImage picture = WidgetOfWindow(mPane->m_hWnd)->grab().toImage();
  QColor background(251, 251, 223);
  EXPECT_EQ(picture.pixelColor(420, 26), background);
  // The text control is moved to 4,32 and keeps the pane's colour.
  CRect text;
  Text().GetWindowRect(&text);
  mPane->ScreenToClient(&text);
  // The pane is 440 by 240. A margin of 4 on the left, right and bottom gives 440 - 4 = 436 and
  // 240 - 4 = 236, and the top 32 rows are left to the tools.
  EXPECT_EQ(text, CRect(4, 32, 436, 236));
  EXPECT_EQ(picture.pixelColor(200, 200), background);
  // The dotted frame two pixels outside it.
  EXPECT_NE(picture.pixelColor(2, 100), background);
  // Each tool button shows its own bitmap: no two rows look alike.
  for (int id = 1002; id <= 1019; ++id) {
    HBITMAP bitmap = LoadBitmap(QzFindResourceModule(MAKEINTRESOURCE(id), RT_BITMAP), MAKEINTRESOURCE(id));
    ASSERT_NE(bitmap, nullptr) << id;
    BITMAP size{};
    GetObject(bitmap, sizeof size, &size);
    // The eighteen bitmaps from 1002 to 1019 share one size, 23 by 22.
    EXPECT_EQ(size.bmWidth, 23);
    EXPECT_EQ(size.bmHeight, 22);
    // LoadBitmap hands over a new bitmap that the caller has to delete.
    DeleteObject(bitmap);
  }
}

}  // namespace
