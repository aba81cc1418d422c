/*
 * Gives each test a tab control sized for one page, opens the four pages in it and binds them to a
 * shared setting, so that an edit on one page can show on another. Tests call OpenPages before
 * ShowPage.
 */
#include "ScreenCapturePages.h"

void ScreenCapturePagesTest::SetUp()
{
  Catalogue();
  AfxGetApp()->m_pMainWnd = &mHost;
  ASSERT_TRUE(mTab.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &mHost, 500));
  for (const char* name : {"Capture", "Video", "Audio", "Hot Keys"})
    mTab.InsertItem(mTab.GetItemCount(), name);
  // The tab control is made just large enough to show a page at its template size.
  CRect area = Pixels(0, 0, kPageWidth, kPageHeight);
  mTab.AdjustRect(TRUE, &area);
  // Growing the page's area moves its corner off the origin, so only the size is taken.
  mTab.MoveWindow(0, 0, area.Width(), area.Height());
}

void ScreenCapturePagesTest::TearDown()
{
  // Pages are unbound while their windows still exist.
  mFront.SetScreenRecorder(nullptr);
  mVideo.SetVideoCodec(nullptr);
  mAudio.SetScreenRecorder(nullptr);
  mHotKeys.SetScreenRecorder(nullptr);
  for (CScreenCapturePage* page : Pages())
    page->DestroyWindow();
  // mHost dies with the fixture, so the application must not keep its address.
  AfxGetApp()->m_pMainWnd = nullptr;
}

void ScreenCapturePagesTest::OpenPages()
{
  // A failed assertion leaves only this function; the calling test runs on.
  for (CScreenCapturePage* page : Pages())
    ASSERT_TRUE(page->CreateInWindow(&mTab));
  mFront.SetScreenRecorder(&mSetting);
  mVideo.SetVideoCodec(mSetting.GetVideoCodec());
  mAudio.SetScreenRecorder(&mSetting);
  mHotKeys.SetScreenRecorder(&mSetting);
}

void ScreenCapturePagesTest::ShowPage(CScreenCapturePage& shown)
{
  for (CScreenCapturePage* page : Pages())
    page->ShowWindow(page == &shown ? SW_SHOW : SW_HIDE);
}

// The window must have a parent.
CRect ScreenCapturePagesTest::InParent(CWnd& window)
{
  CRect rect;
  window.GetWindowRect(&rect);
  window.GetParent()->ScreenToClient(&rect);
  return rect;
}

CRect ScreenCapturePagesTest::Pixels(short x, short y, short cx, short cy)
{
  // The place and the size are mapped each on its own, as controls are placed.
  CRect units(x, y, cx, cy);
  ::MapDialogRect(nullptr, &units);
  // At 1.5 pixels per unit, x 10 and cx 20 map to 15 and 30, so right is 45.
  return CRect(units.left, units.top, units.left + units.right, units.top + units.bottom);
}
