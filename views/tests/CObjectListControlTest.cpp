/*
 * Drives a list control over a CPersistList of named items and checks its rows, selection,
 * columns, images, tool tips and label edits. CNamesListControl derives its texts and images from
 * the item's name, so the expected values can be worked out from the names in the list. Make
 * builds the list, the window and then the rows; the tests go on to change the list, call the
 * control, or send Qt mouse and key events to its viewport. Row displays record label edits in the
 * shared sEdits, which SetUp clears for each test.
 */
#include "CObjectListControl.h"
#include "CObjectListDisplay.h"
#include "ViewTestSupport.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleHints>
#include <QToolTip>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace {

// Label edits as the row displays receive them; nullopt stands for a null text.
std::vector<std::optional<std::string>> sEdits;

// The row display under test: it records each edit instead of changing the object, so a test sees
// exactly what the control passed on, and a cancelled edit stays distinct from an empty text.
class CEditedRow : public CObjectListDisplay {
public:
  explicit CEditedRow(CObjectDisplay* parent) : CObjectListDisplay(parent) {}
  void SetObjectText(char* text, long) override { sEdits.push_back(text ? std::optional<std::string>(text) : std::nullopt); }
};

const UINT kStripId = 30100;

// Columns "Name" and "Length" (a third, "Upper", once asked for); tool tips say "tip " and the cell's text.
class CNamesListControl : public CObjectListControl {
public:
  void CreateListHeaders() override
  {
    InsertColumn(0, "Name", LVCFMT_LEFT, 120);
    InsertColumn(1, "Length", LVCFMT_LEFT, 80);
    if (mThreeColumns)
      InsertColumn(2, "Upper", LVCFMT_LEFT, 80);
  }
  UINT GetImageListResource(int& cx, int& cy) override
  {
    // Without images the answer is 0, which must leave the control with no image list at all.
    if (!mImages)
      return 0;
    // Replaces the incoming 48 by 48 with the size of the images in the test's strip.
    cx = cy = 16;
    return kStripId;
  }
  // Column 1 is the length of the name: for "bee" the cell reads "3" and its tool tip "tip 3". The
  // prefix lets a test tell a tool tip's text from the cell's own.
  CString GetObjectText(CPersistObject* object, int column, bool toolTip) override
  {
    std::string name = NameOf(object), text;
    if (column == 0)
      text = name;
    else if (column == 1)
      text = std::to_string(name.size());
    else if (column == 2)
      for (char c : name)
        text += char(toupper(c));
    else
      return CObjectListControl::GetObjectText(object, column, toolTip);
    return CString((toolTip ? "tip " + text : text).c_str());
  }
  // The parity of the name's length picks the image: "ab" gives 0 and "abc" gives 1.
  long GetObjectImage(CPersistObject* object) override { return long(NameOf(object).size() % 2); }
  CObjectDisplay* CreateChildDisplay(CPersistObject* object) override
  {
    return object ? new CEditedRow(this) : nullptr;
  }
  int OnCreate(LPCREATESTRUCT create)
  {
    if (CObjectListControl::OnCreate(create) == -1)
      return -1;
    // Tool tips need the window, so they are enabled only once the base class has accepted the
    // creation.
    EnableToolTips();
    return 0;
  }

  bool mThreeColumns = false;
  bool mImages = false;

  DECLARE_MESSAGE_MAP()
};

// Both text forms lead to the same handler, for control ids 0 to 0xFFFF. The handler's FALSE lets
// the notification travel on to other handlers.
BEGIN_MESSAGE_MAP(CNamesListControl, CObjectListControl)
ON_WM_CREATE()
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipNotify)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipNotify)
END_MESSAGE_MAP()

class CSelectionCount : public CListener {
public:
  bool ListenToMessage(long message, const void* p, const void*) override
  {
    if (message == CTopObjectDisplay::kSelectionChanged)
      mTimes++, mFrom = p;
    return true;
  }
  int mTimes = 0;
  // The sender as a bare pointer, good only for comparing addresses.
  const void* mFrom = nullptr;
};

class CObjectListControlTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(20);
    sEdits.clear();
  }
  void TearDown() override
  {
    // The control goes before the list it displays.
    mControl.reset();
    mList.reset();
  }

  void Make(DWORD style = 0, std::vector<std::string> names = {"ant", "bee", "cat"})
  {
    mList = std::make_unique<CPersistList>(true);
    for (const std::string& name : names)
      mList->Add(new CNamedItem(name));
    mControl = std::make_unique<CNamesListControl>();
    // ASSERT_TRUE returns from Make only, so the calling test would still go on after a failed
    // creation.
    ASSERT_TRUE(mControl->Create(WS_VISIBLE | WS_BORDER | LVS_REPORT | style, CRect(0, 0, 400, 300), &mFrame, 100));
    // The object is set once the window exists, since the rows are items of that window.
    mControl->SetObject(mList.get());
    QzProcessPendingMessages();
  }

  QTreeWidget* Tree() const { return qobject_cast<QTreeWidget*>(WidgetOf(*mControl)); }
  QWidget* Viewport() const { return Tree()->viewport(); }
  // A point inside a cell, in the viewport's coordinates.
  QPoint CellPoint(int row, int column) const
  {
    return Tree()->visualRect(Tree()->model()->index(row, column)).center();
  }
  // The same point in the control's client coordinates.
  CPoint ClientPoint(int row, int column) const
  {
    // The viewport lies inside the tree widget, offset by what surrounds it such as the header, so
    // a viewport point must be mapped before it is passed to calls that take client coordinates.
    QPoint at = Viewport()->mapTo(Tree(), CellPoint(row, column));
    return CPoint(at.x(), at.y());
  }

  // Rows, texts, item data and handles agree with the display tree and the list.
  void ExpectRows(const std::vector<std::string>& names)
  {
    // A wrong count ends the check here, before the loop could ask for rows or displays that do
    // not exist.
    ASSERT_EQ(mControl->GetItemCount(), int(names.size()));
    ASSERT_EQ(mControl->GetChildDisplayCount(), int(names.size()));
    for (int row = 0; row < int(names.size()); ++row) {
      CObjectDisplay* display = mControl->GetChildDisplay(row);
      EXPECT_EQ(std::string(mControl->GetItemText(row, 0)), names[size_t(row)]) << row;
      EXPECT_EQ(std::string(mControl->GetItemText(row, 1)), std::to_string(names[size_t(row)].size())) << row;
      EXPECT_EQ(mControl->GetListDisplay(row), display) << row;
      EXPECT_EQ(NameOf(display->GetObjectA()), names[size_t(row)]) << row;
      // Handles are row indexes, so they must be right again after each insertion or removal:
      // adding an item at 0 moves "ant" from handle 0 to 1.
      EXPECT_EQ(display->GetDisplayHandle(), row);
      EXPECT_EQ(mControl->FindDisplayFromHandle(row), display);
    }
  }

  CTestFrame mFrame;
  std::unique_ptr<CPersistList> mList;
  std::unique_ptr<CNamesListControl> mControl;
};

TEST_F(CObjectListControlTest, RowsFollowAdditionsRemovalsAndReordering)
{
  Make();
  ExpectRows({"ant", "bee", "cat"});
  EXPECT_EQ(mControl->GetExStyle() & WS_EX_CLIENTEDGE, DWORD(WS_EX_CLIENTEDGE));
  // Make asks for WS_BORDER and not for LVS_SHOWSELALWAYS, so both differences come from the
  // control's own adjustment at creation, as does the client edge.
  EXPECT_EQ(mControl->GetStyle() & (WS_BORDER | LVS_SHOWSELALWAYS), DWORD(LVS_SHOWSELALWAYS));

  mList->AddAt(new CNamedItem("aardvark"), 0);
  mList->Add(new CNamedItem("dog"));
  ExpectRows({"aardvark", "ant", "bee", "cat", "dog"});

  CPersistObject* bee = mList->GetAt(2);
  // The row and its display must be gone when Remove returns, because the object is deleted right
  // after it.
  mList->Remove(bee);
  delete bee;
  ExpectRows({"aardvark", "ant", "cat", "dog"});

  // Moving an item up is a removal and an insertion of the same object.
  CPersistObject* dog = mList->GetAt(3);
  mList->Remove(dog);
  mList->AddAt(dog, 1);
  ExpectRows({"aardvark", "dog", "ant", "cat"});

  mControl->SetObject(nullptr);
  EXPECT_EQ(mControl->GetItemCount(), 0);
}

TEST_F(CObjectListControlTest, SelectBroadcastsAndShowsTheRowSelectedAndFocused)
{
  Make();
  CSelectionCount count;
  mControl->AddListener(&count);
  CObjectDisplay* bee = mControl->GetChildDisplay(1);
  mControl->Select(bee);
  // Selecting the row changes item states, which the control also listens to; a count of 1 shows
  // that this does not lead to a second broadcast.
  EXPECT_EQ(count.mTimes, 1);
  // The control has two base classes, so the address of its CTopObjectDisplay part can differ from
  // that of the control. The cast makes the comparison use the address that is broadcast.
  EXPECT_EQ(count.mFrom, static_cast<CTopObjectDisplay*>(mControl.get()));
  EXPECT_EQ(mControl->GetSelection(), bee);
  const UINT both = LVIS_SELECTED | LVIS_FOCUSED;
  EXPECT_EQ(mControl->GetItemState(0, both), 0u);
  EXPECT_EQ(mControl->GetItemState(1, both), both);
  EXPECT_EQ(mControl->GetItemState(2, both), 0u);

  // Make passes no LVS_SINGLESEL, so the list itself allows several selected rows and Select has
  // to clear row 1.
  mControl->Select(mControl->GetChildDisplay(2));
  EXPECT_EQ(count.mTimes, 2);
  EXPECT_EQ(mControl->GetItemState(1, both), 0u);
  EXPECT_EQ(mControl->GetItemState(2, both), both);

  // Removing the selected item clears the selection before its row goes.
  CPersistObject* cat = mList->GetAt(2);
  mList->Remove(cat);
  delete cat;
  EXPECT_EQ(count.mTimes, 3);
  EXPECT_EQ(mControl->GetSelection(), nullptr);
  // The listener is a local variable and the control lives on until TearDown, so it must be taken
  // off before the test returns.
  mControl->RemoveListener(&count);
}

TEST_F(CObjectListControlTest, TheUsersClicksSelectDisplays)
{
  Make(0);
  CSelectionCount count;
  mControl->AddListener(&count);
  Click(Viewport(), CellPoint(2, 0));
  EXPECT_EQ(mControl->GetSelection(), mControl->GetChildDisplay(2));
  EXPECT_EQ(count.mTimes, 1);

  // Taking the last selected row out of the selection empties the tree's selection too.
  Click(Viewport(), CellPoint(2, 0), Qt::ControlModifier);
  EXPECT_EQ(mControl->GetItemState(2, LVIS_SELECTED), 0u);
  EXPECT_EQ(mControl->GetSelection(), nullptr);
  EXPECT_EQ(count.mTimes, 2);

  // A click in the second column selects the row as well.
  Click(Viewport(), CellPoint(0, 1));
  EXPECT_EQ(mControl->GetSelection(), mControl->GetChildDisplay(0));

  // A double click selects the row's display even while its row is selected.
  mControl->SetSelection(nullptr);
  // Row 0 is still selected in the list, so the click has no new row selection to report; the
  // double-click notification has to set the tree's selection.
  SendMouse(Viewport(), QEvent::MouseButtonDblClick, CellPoint(0, 0), Qt::LeftButton);
  EXPECT_EQ(mControl->GetSelection(), mControl->GetChildDisplay(0));
  mControl->RemoveListener(&count);
}

TEST_F(CObjectListControlTest, RefreshMakesColumnsAndRowsAgain)
{
  Make();
  CHeaderCtrl* header = mControl->GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetItemCount(), 2);
  mControl->mThreeColumns = true;
  mControl->Refresh();
  // Three columns rather than five show that Refresh removes the two old ones before it inserts
  // the new set.
  EXPECT_EQ(mControl->GetHeaderCtrl()->GetItemCount(), 3);
  ExpectRows({"ant", "bee", "cat"});
  EXPECT_EQ(std::string(mControl->GetItemText(1, 2)), "BEE");
  LVCOLUMN column{};
  column.mask = LVCF_WIDTH;
  EXPECT_TRUE(mControl->GetColumn(2, &column));
  // Valid column indexes are 0 to 2, so asking for 3 must fail.
  EXPECT_FALSE(mControl->GetColumn(3, &column));

  mControl->RemoveListHeaders();
  EXPECT_EQ(mControl->GetHeaderCtrl()->GetItemCount(), 0);
}

TEST_F(CObjectListControlTest, RowImagesComeFromTheBitmapStripMaskedOnBlack)
{
  // Two 16 x 16 images: red and green, each with a black top-left pixel.
  QImage strip(32, 16, QImage::Format_RGB32);
  strip.fill(Qt::red);
  for (int x = 16; x < 32; ++x)
    for (int y = 0; y < 16; ++y)
      strip.setPixel(x, y, qRgb(0, 255, 0));
  // Black is the mask colour, so this pixel must come out transparent, which the alpha check on
  // the first icon confirms.
  strip.setPixel(0, 0, qRgb(0, 0, 0));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(strip.save(&buffer, "BMP"));
  // The table points into bytes, which stays alive until after the resources are unregistered.
  QZRESOURCE table[] = {{RT_BITMAP, WORD(kStripId), bytes.constData(), DWORD(bytes.size())}};
  HINSTANCE module = QzRegisterResources("viewstest", table, 1);

  mList = std::make_unique<CPersistList>(true);
  mList->Add(new CNamedItem("ab"));
  mList->Add(new CNamedItem("abc"));
  mControl = std::make_unique<CNamesListControl>();
  // The flag has to be set before the window and its rows are made. Make leaves no room for that,
  // so this test builds the control itself.
  mControl->mImages = true;
  ASSERT_TRUE(mControl->Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &mFrame, 101));
  mControl->SetObject(mList.get());
  HIMAGELIST images = mControl->GetImageList(LVSIL_SMALL);
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(mControl->GetImageList(LVSIL_NORMAL), images);
  // A strip 32 pixels wide holds two images of 16.
  EXPECT_EQ(ImageList_GetImageCount(images), 2);
  QImage first = Tree()->topLevelItem(0)->icon(0).pixmap(16, 16).toImage();
  EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0);
  EXPECT_EQ(first.pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_EQ(Tree()->topLevelItem(1)->icon(0).pixmap(16, 16).toImage().pixel(5, 5), qRgb(0, 255, 0));
  // The control goes before its resources do, and also before the Make below replaces the list it
  // displays.
  mControl.reset();
  QzUnregisterResources(module);

  Make();
  EXPECT_EQ(mControl->GetImageList(LVSIL_SMALL), nullptr);
  EXPECT_TRUE(Tree()->topLevelItem(0)->icon(0).isNull());
}

TEST_F(CObjectListControlTest, ToolTipsAreAskedForCellByCell)
{
  Make(0, {"a", "b", "c", "d", "eel", "f"});
  CPoint point = ClientPoint(4, 1);
  TOOLINFO info{};
  // Row 4 and column 1 are counted from one in the id: (4 + 1) << 16 | (1 + 1) is 0x00050002.
  EXPECT_EQ(mControl->OnToolHitTest(point, &info), 0x00050002);
  EXPECT_EQ(info.uId, 0x00050002u);
  EXPECT_EQ(info.hwnd, mControl->m_hWnd);
  EXPECT_EQ(info.lpszText, LPSTR_TEXTCALLBACK);
  CRect bounds, header;
  mControl->GetItemRect(4, &bounds, LVIR_BOUNDS);
  mControl->GetHeaderCtrl()->GetItemRect(1, &header);
  // The cell's rectangle takes its left and right from the column header and its top and bottom
  // from the row.
  EXPECT_EQ(CRect(info.rect), CRect(header.left, bounds.top, header.right, bounds.bottom));
  // The first column is found by the list's own hit test.
  EXPECT_EQ(mControl->OnToolHitTest(ClientPoint(0, 0), &info), 0x00010001);
  // The columns are 120 and 80 wide, so x = 300 lies beyond the last one and no cell is hit.
  EXPECT_EQ(mControl->OnToolHitTest(CPoint(300, 290), &info), -1);

  TOOLTIPTEXTA narrow{};
  narrow.hdr = NMHDR{nullptr, 0x00050002, TTN_NEEDTEXTA};
  // Starts at 1 so that the handler is seen to write the 0.
  LRESULT result = 1;
  EXPECT_TRUE(mControl->OnToolTipNotify(0, &narrow.hdr, &result));
  EXPECT_EQ(result, 0);
  EXPECT_STREQ(narrow.lpszText, "tip 3");
  TOOLTIPTEXTW wide{};
  wide.hdr = NMHDR{nullptr, 0x00050001, TTN_NEEDTEXTW};
  EXPECT_TRUE(mControl->OnToolTipNotify(0, &wide.hdr, &result));
  EXPECT_EQ(std::u16string(wide.lpszText), u"tip eel");
  // Rows and columns in an id count from one, so 0 names no cell and the handler declines it.
  wide.hdr.idFrom = 0;
  EXPECT_FALSE(mControl->OnToolTipNotify(0, &wide.hdr, &result));
  // This id means row 8 counted from zero, while the six items end at row 5.
  wide.hdr.idFrom = 0x00090001;
  EXPECT_FALSE(mControl->OnToolTipNotify(0, &wide.hdr, &result));

  // Hovering over the cell shows the text the control hands back.
  SendMouse(Viewport(), QEvent::MouseMove, CellPoint(4, 1), Qt::NoButton);
  QPoint at = CellPoint(4, 1);
  QHelpEvent hover(QEvent::ToolTip, at, Viewport()->mapToGlobal(at));
  QApplication::sendEvent(Viewport(), &hover);
  EXPECT_EQ(QToolTip::text(), "tip 3");
  QToolTip::hideText();
}

TEST_F(CObjectListControlTest, LongToolTipsAreCutAtACharacterBoundary)
{
  std::string accents;
  for (int i = 0; i < 300; ++i)
    accents += "\xC3\xA9";  // é, two bytes
  std::string emoji;
  for (int i = 0; i < 200; ++i)
    emoji += "\xF0\x9F\x98\x80";  // one character, two UTF-16 units
  Make(0, {accents, emoji});

  TOOLTIPTEXTA narrow{};
  narrow.hdr = NMHDR{nullptr, 0x00010001, TTN_NEEDTEXTA};
  LRESULT result = 0;
  ASSERT_TRUE(mControl->OnToolTipNotify(0, &narrow.hdr, &result));
  // Copied at once, because both text forms share one buffer and the next notification overwrites
  // it. The buffer's 520 bytes leave 519 before the terminator; "tip " takes 4 and 257 whole é
  // take 514, which makes 518.
  std::string cut = narrow.lpszText;
  // 519 bytes would end inside an é.
  EXPECT_EQ(cut, ("tip " + accents).substr(0, 518));

  TOOLTIPTEXTW wide{};
  wide.hdr = NMHDR{nullptr, 0x00020001, TTN_NEEDTEXTW};
  ASSERT_TRUE(mControl->OnToolTipNotify(0, &wide.hdr, &result));
  std::u16string text = wide.lpszText;
  // The buffer holds 260 units, 259 without the terminator. "tip " takes 4 and 127 emoji take 254,
  // which makes 258; one more unit would be half a pair.
  EXPECT_EQ(text.size(), 258u);
  // The last unit must be the second half of a surrogate pair, so the final emoji is whole.
  EXPECT_TRUE(text.back() >= 0xDC00 && text.back() <= 0xDFFF);
}

TEST_F(CObjectListControlTest, LabelEditsReachTheRowsDisplay)
{
  Make(LVS_EDITLABELS | LVS_SINGLESEL);
  // Opens the label editor as a user does: the first click selects the row and a second click on
  // the selected label starts the edit. Answers null when no editor appears.
  auto edit = [&](int row) -> QLineEdit* {
    Click(Viewport(), CellPoint(row, 0));
    QzProcessPendingMessages();
    Click(Viewport(), CellPoint(row, 0));
    // The editor does not open at once, so this polls up to 200 times with 5 ms pauses, about a
    // second in all, handling messages each time.
    for (int i = 0; i < 200; ++i) {
      QzProcessPendingMessages();
      if (auto* editor = Viewport()->findChild<QLineEdit*>(); editor && editor->isVisible())
        return editor;
      Sleep(5);
    }
    return nullptr;
  };
  auto key = [](QWidget* widget, int code) {
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QzProcessPendingMessages();
  };

  QLineEdit* editor = edit(1);
  ASSERT_NE(editor, nullptr);
  editor->setText("wasp");
  // Return commits the edit, so the row's display must receive the new text exactly once.
  key(editor, Qt::Key_Return);
  ASSERT_EQ(sEdits.size(), 1u);
  EXPECT_EQ(sEdits[0], std::optional<std::string>("wasp"));
  // The control answers 0, so the label keeps its object's text.
  EXPECT_EQ(std::string(mControl->GetItemText(1, 0)), "bee");

  editor = edit(2);
  ASSERT_NE(editor, nullptr);
  // Escape cancels, and the display is still told, with a null text in place of the label.
  key(editor, Qt::Key_Escape);
  ASSERT_EQ(sEdits.size(), 2u);
  EXPECT_EQ(sEdits[1], std::nullopt);
}

} // namespace
