#include "ScreenCapturePages.h"

#include "CVideoCodec.h"
#include "CWindowPicker.h"
#include "KeyInput.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QTimer>

#include <string>
#include <vector>

namespace {

using Front = CScreenCaptureFrontPanel;
using Audio = CScreenCaptureAudioPanel;
using HotKeys = CScreenCaptureHotKeyPanel;

// The answer to the save box: the path typed in it.
std::string sSavedPath;

INT_PTR SaveAs(QZPROMPT* prompt)
{
  if (prompt->kind != QZPROMPT_SAVEFILE)
    return FALSE;
  prompt->paths.push_back(sSavedPath);
  return TRUE;
}

TEST_F(ScreenCapturePagesTest, EachPageIsMadeHiddenInTheTabControlsDisplayArea)
{
  CRect area;
  mTab.GetClientRect(&area);
  mTab.AdjustRect(FALSE, &area);
  for (CScreenCapturePage* page : Pages()) {
    EXPECT_FALSE(page->CreateInWindow(nullptr));
    EXPECT_EQ(page->m_hWnd, nullptr);
    ASSERT_TRUE(page->CreateInWindow(&mTab));
    EXPECT_EQ(page->GetParent(), &mTab);
    EXPECT_FALSE(page->IsWindowVisible()) << "until the owner shows it";
    EXPECT_EQ(InParent(*page), area);
  }
}

// Each page's Disable and Enable reach every control its controllers bind.
TEST_F(ScreenCapturePagesTest, EnableAndDisableReachEveryControlOfAPage)
{
  OpenPages();
  struct SCase {
    CScreenCapturePage* page;
    std::vector<int> controls;
  };
  std::vector<int> hotKeyControls;
  for (const HotKeys::SHotKeyIds& ids : HotKeys::kHotKeyIds)
    hotKeyControls.insert(hotKeyControls.end(), {ids.ctl, ids.alt, ids.shift, ids.keyCode});
  const SCase cases[] = {
      {&mFront,
       {Front::kCaptureId, Front::kXId, Front::kYId, Front::kWidthId, Front::kHeightId, Front::kPickRegionId,
        Front::kPickerId, Front::kCaptureCursorId, Front::kRecordAudioId, Front::kMinimizeId, Front::kOutputFileId,
        Front::kBrowseId}},
      {&mVideo,
       {CScreenCaptureVideoPanel::kCompressorId, CScreenCaptureVideoPanel::kAboutId,
        CScreenCaptureVideoPanel::kAdvancedId, CScreenCaptureVideoPanel::kQualityId}},
      {&mAudio,
       {Audio::kCaptureAudioId, Audio::kSourceId, Audio::kConnectorId, Audio::kCompressorId, Audio::kSampleRateId,
        Audio::kStereoId, Audio::kMonoId, Audio::kBitsPerSampleId, Audio::kBitrateId}},
      {&mHotKeys, hotKeyControls},
  };
  for (const SCase& c : cases) {
    c.page->Disable();
    for (int id : c.controls)
      EXPECT_FALSE(Item(*c.page, id).IsWindowEnabled()) << id;
    c.page->Enable();
    for (int id : c.controls)
      EXPECT_TRUE(Item(*c.page, id).IsWindowEnabled()) << id;
  }
}

TEST_F(ScreenCapturePagesTest, ThePickerStandsOnTheRegionButtonAndTheBrowseButtonBesideTheFile)
{
  OpenPages();
  CRect region = InParent(Item(mFront, Front::kPickRegionId));
  CRect picker = InParent(Item(mFront, Front::kPickerId));
  EXPECT_EQ(picker.Size(), CSize(36, 36));
  EXPECT_EQ(picker.left, region.left + region.Width() / 2 - 18);
  EXPECT_EQ(picker.top, region.top + region.Height() / 2 - 18);

  // Moved down to the file field's bottom edge, the browse button keeps its place across
  // and its size.
  CRect file = InParent(Item(mFront, Front::kOutputFileId));
  CRect browse = InParent(Item(mFront, Front::kBrowseId));
  CRect placed = Pixels(232, 84, 15, 13);
  EXPECT_EQ(browse.bottom, file.bottom);
  EXPECT_EQ(browse.left, placed.left);
  EXPECT_EQ(browse.Size(), placed.Size());
}

// The front page's controls edit the recorder setting through its controller.
TEST_F(ScreenCapturePagesTest, TheFrontPageEditsTheRecorderSetting)
{
  OpenPages();
  ShowPage(mFront);
  CComboBox& capture = Combo(mFront, Front::kCaptureId);
  UserSelect(capture, capture.FindStringExact(-1, "Region"));
  EXPECT_EQ(mSetting.GetCapture(), kCaptureRectangle);
  EXPECT_TRUE(Item(mFront, Front::kXId).IsWindowVisible());

  struct SBox {
    int id;
    bool (CScreenRecorderSetting::*value)() const;
  };
  const SBox boxes[] = {
      {Front::kCaptureCursorId, &CScreenRecorderSetting::GetCaptureCursor},
      {Front::kRecordAudioId, &CScreenRecorderSetting::GetCaptureAudio},
      {Front::kMinimizeId, &CScreenRecorderSetting::GetMinimizeWhenCapture},
  };
  for (const SBox& box : boxes) {
    bool before = (mSetting.*box.value)();
    UserClick(Button(mFront, box.id));
    EXPECT_NE((mSetting.*box.value)(), before) << box.id;
  }

  UserType(Item(mFront, Front::kWidthId), "400");
  UserEnter(Item(mFront, Front::kWidthId));
  EXPECT_EQ(mSetting.GetWidth(), 400);

  sSavedPath = "/tmp/recording.avi";
  QZPROMPTPROC previous = QzSetPromptHandler(SaveAs);
  UserClick(Button(mFront, Front::kBrowseId));
  QzSetPromptHandler(previous);
  EXPECT_STREQ(mSetting.GetFilePath(), "/tmp/recording.avi");
  EXPECT_STREQ(TextOf(Item(mFront, Front::kOutputFileId)), "/tmp/recording.avi");
}

// Drags a rectangle on the desktop dialog once it has started and holds the mouse, as a
// user would, and counts the dialogs it ended.
class CDesktopUser {
public:
  explicit CDesktopUser(const CRect& drag) : mDrag(drag) {}
  void ActSoon(HWND picker)
  {
    QTimer::singleShot(0, [this, picker] {
      HWND dialog = ::GetCapture();
      if (!dialog || dialog == picker)
        return;
      ::SendMessage(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(mDrag.left, mDrag.top));
      ::SendMessage(dialog, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(mDrag.right, mDrag.bottom));
      ::SendMessage(dialog, WM_LBUTTONUP, 0, MAKELPARAM(mDrag.right, mDrag.bottom));
      ++mDialogs;
    });
  }
  int Dialogs() const { return mDialogs; }

private:
  CRect mDrag;
  int mDialogs = 0;
};

// A rectangle is dragged out on the frozen screen, a window is picked with the picker,
// the other kinds have nothing to pick.
TEST_F(ScreenCapturePagesTest, PickRegionPicksWhatTheCaptureKindTakes)
{
  OpenPages();
  ShowPage(mFront);
  CWnd& picker = Item(mFront, Front::kPickerId);
  CWnd& region = Item(mFront, Front::kPickRegionId);
  struct SCase {
    EScreenCapture kind;
    int dialogs;
    bool tracking;
  };
  for (SCase c : {SCase{kCaptureRectangle, 1, false}, SCase{kCaptureWindow, 0, true},
                  SCase{kCaptureScreen, 0, false}, SCase{kCaptureFollowCursor, 0, false}}) {
    SCOPED_TRACE(int(c.kind));
    mSetting.SetCapture(c.kind);
    mSetting.SetX(1);
    mSetting.SetY(2);
    mSetting.SetWidth(320);
    mSetting.SetHeight(240);
    CDesktopUser user(CRect(40, 30, 200, 94));
    user.ActSoon(picker.m_hWnd);
    // What the region button sends when it is clicked.
    mFront.SendMessage(WM_COMMAND, MAKEWPARAM(Front::kPickRegionId, BN_CLICKED), LPARAM(region.m_hWnd));
    EXPECT_EQ(::GetCapture() == picker.m_hWnd, c.tracking);
    RunEvents(20);
    EXPECT_EQ(user.Dialogs(), c.dialogs);
    if (c.dialogs) {
      EXPECT_EQ(mSetting.GetX(), 40);
      EXPECT_EQ(mSetting.GetY(), 30);
      EXPECT_EQ(mSetting.GetWidth(), 160);
      EXPECT_EQ(mSetting.GetHeight(), 64);
    } else {
      EXPECT_EQ(mSetting.GetX(), 1);
      EXPECT_EQ(mSetting.GetWidth(), 320);
    }
    if (!c.tracking)
      continue;
    // Let go over the page's group box: the window under the pointer is captured.
    CRect group = Pixels(7, 58, 247, 46);
    CPoint release(group.left + 4, group.top + 20);
    mFront.ClientToScreen(&release);
    CPoint inPicker = release;
    picker.ScreenToClient(&inPicker);
    picker.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(inPicker.x, inPicker.y));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_NE(mSetting.GetWindow(), nullptr);
    EXPECT_EQ(mSetting.GetWindow(), ::WindowFromPoint(release));
  }
}

// The record, stop and cancel groups edit the setting's hot keys 0, 1 and 2.
TEST_F(ScreenCapturePagesTest, TheHotKeyGroupsEditTheRecordersThreeHotKeys)
{
  OpenPages();
  ShowPage(mHotKeys);
  // The setting's own keys: Ctrl with Enter, End and Escape.
  const char* const shownKeys[] = {"Return", "End", "Esc"};
  for (int i = 0; i < HotKeys::kHotKeyCount; ++i) {
    const HotKeys::SHotKeyIds& ids = HotKeys::kHotKeyIds[i];
    CHotKey& hotKey = *mSetting.GetHotKey(i);
    SCOPED_TRACE(i);
    EXPECT_STREQ(SelectedText(Combo(mHotKeys, ids.keyCode)), shownKeys[i]);
    EXPECT_EQ(Button(mHotKeys, ids.ctl).GetCheck(), BST_CHECKED);

    UserClick(Button(mHotKeys, ids.ctl));
    UserClick(Button(mHotKeys, ids.alt));
    UserClick(Button(mHotKeys, ids.shift));
    CComboBox& key = Combo(mHotKeys, ids.keyCode);
    UserSelect(key, key.FindStringExact(-1, "F5"));
    EXPECT_FALSE(hotKey.GetCtl());
    EXPECT_TRUE(hotKey.GetAlt());
    EXPECT_TRUE(hotKey.GetShift());
    EXPECT_EQ(hotKey.GetKeyCode(), 0x74);
    // The other hot keys are as they were.
    for (int j = i + 1; j < HotKeys::kHotKeyCount; ++j) {
      EXPECT_TRUE(mSetting.GetHotKey(j)->GetCtl());
      EXPECT_FALSE(mSetting.GetHotKey(j)->GetAlt());
    }
    // And the group shows what the hot key becomes.
    hotKey.SetCtl(true);
    EXPECT_EQ(Button(mHotKeys, ids.ctl).GetCheck(), BST_CHECKED);
  }
}

TEST_F(ScreenCapturePagesTest, CaptureAudioEnablesTheSourceAndCodecControls)
{
  OpenPages();
  ShowPage(mAudio);
  const int audioControls[] = {Audio::kSourceId,  Audio::kConnectorId, Audio::kCompressorId,
                               Audio::kSampleRateId, Audio::kStereoId, Audio::kMonoId,
                               Audio::kBitsPerSampleId, Audio::kBitrateId};
  for (bool capture : {true, false}) {
    UserClick(Button(mAudio, Audio::kCaptureAudioId));
    EXPECT_EQ(mSetting.GetCaptureAudio(), capture);
    for (int id : audioControls)
      EXPECT_EQ(bool(Item(mAudio, id).IsWindowEnabled()), capture) << id;
  }
  // The front page's box sets the same switch, and the audio page follows.
  ShowPage(mFront);
  UserClick(Button(mFront, Front::kRecordAudioId));
  EXPECT_EQ(Button(mAudio, Audio::kCaptureAudioId).GetCheck(), BST_CHECKED);
  EXPECT_TRUE(Item(mAudio, Audio::kSourceId).IsWindowEnabled());
}

// Letting the quality bar's thumb go enters its position as the codec's quality.
TEST_F(ScreenCapturePagesTest, ReleasingTheQualityBarEntersTheQuality)
{
  OpenPages();
  ShowPage(mVideo);
  CWnd& bar = Item(mVideo, CScreenCaptureVideoPanel::kQualityId);
  bar.ShowWindow(SW_SHOW);
  auto* slider = qobject_cast<QSlider*>(WidgetOf(bar));
  ASSERT_NE(slider, nullptr);
  auto mouse = [slider](QEvent::Type type, int x) {
    QPointF at(x, slider->height() / 2);
    QMouseEvent event(type, at, slider->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &event);
  };
  ASSERT_EQ(mSetting.GetVideoCodec()->GetQuality(), 75);
  int thumb = slider->width() * 3 / 4;
  mouse(QEvent::MouseButtonPress, thumb);
  mouse(QEvent::MouseMove, slider->width() - 2);
  EXPECT_EQ(mSetting.GetVideoCodec()->GetQuality(), 75) << "nothing while the thumb is held";
  mouse(QEvent::MouseButtonRelease, slider->width() - 2);
  EXPECT_GT(slider->value(), 90);
  EXPECT_EQ(mSetting.GetVideoCodec()->GetQuality(), slider->value());
}

// Enter and Escape in a field are the recorder window's, not the page's: a page that took them
// as OK or Cancel would end itself and vanish from its tab.
TEST_F(ScreenCapturePagesTest, EnterAndEscapeInAFieldLeaveThePageShown)
{
  OpenPages();
  ShowPage(mFront);
  for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
    SCOPED_TRACE(key);
    CWnd& field = Item(mFront, Front::kXId);
    field.SetFocus();
    PressKey(WidgetOf(field), key, Qt::NoModifier);
    RunEvents(50);
    EXPECT_TRUE(mFront.IsWindowVisible());
  }
}

}  // namespace
