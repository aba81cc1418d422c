/*
 * Drives the screen capture source and its property page through COM, after registering the built
 * module in a private registry store. The base fixture makes the source and its settings
 * interface. One derived fixture adds a filter graph and a recording sink to check media types and
 * time stamps; the other hosts the page in a window and edits its Qt widgets. Derived fixtures
 * make their objects after the base SetUp and release them before the base TearDown, while COM is
 * still up. The on-screen page test does its work in a child process that a plain test starts on a
 * virtual display of its own, and an environment variable carries the picture's path to it.
 */
#include "CScreenCapturePropertyPage.h"
#include "FilterModule.h"
#include "IScreenCaptureConfig.h"
#include "TemporaryRegistry.h"
#include "TestFilters.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Xlib comes last: its macros (None, Bool, Status) would clash with Qt's names.
#include "XvfbServer.h"

namespace {

// A registry store of its own with the module registered, and the source made by class id.
class ScreenCaptureTest : public testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_EQ(0, Regsvr32(QZ_FILTERS));
    ASSERT_EQ(S_OK, Create(CLSID_ScreenCaptureSource, IID_IBaseFilter, &mSource));
    ASSERT_EQ(S_OK, mSource->QueryInterface(IID_IScreenCaptureConfig, reinterpret_cast<void**>(&mConfig)));
  }
  void TearDown() override
  {
    // The pointers stay null when SetUp stops early, and TearDown runs even then. Both interfaces
    // must go before CoFreeUnusedLibraries, since a module with live objects cannot be unloaded.
    if (mConfig)
      mConfig->Release();
    if (mSource)
      mSource->Release();
    CoFreeUnusedLibraries();
    CoUninitialize();
  }

  // As a member it exists before SetUp registers the module and lasts until TearDown is over, so
  // registration and creation use the same store.
  TemporaryRegistry mStore;
  IBaseFilter* mSource = nullptr;
  // A second interface of the same source, with a reference of its own.
  IScreenCaptureConfig* mConfig = nullptr;
};

TEST_F(ScreenCaptureTest, NamesItsPropertyPageAndRefusesNullOutputs)
{
  IPin* pin = nullptr;
  ASSERT_EQ(S_OK, mSource->FindPin(u"Video Pin", &pin));
  IScreenCaptureConfig* fromPin = nullptr;
  // The settings can be reached from the output pin as well as from the filter.
  EXPECT_EQ(S_OK, pin->QueryInterface(IID_IScreenCaptureConfig, reinterpret_cast<void**>(&fromPin)));
  if (fromPin)
    fromPin->Release();
  pin->Release();

  ISpecifyPropertyPages* specify = nullptr;
  ASSERT_EQ(S_OK, mSource->QueryInterface(IID_ISpecifyPropertyPages, reinterpret_cast<void**>(&specify)));
  CAUUID pages{};
  ASSERT_EQ(S_OK, specify->GetPages(&pages));
  ASSERT_EQ(pages.cElems, 1u);
  EXPECT_TRUE(IsEqualGUID(pages.pElems[0], CLSID_ScreenCapturePropertyPage));
  // The page list was allocated for the caller, who must free it.
  CoTaskMemFree(pages.pElems);
  EXPECT_EQ(E_POINTER, specify->GetPages(nullptr));
  specify->Release();

  IPropertyPage* page = nullptr;
  // The id that GetPages reports must also be creatable, or a property frame could not show the
  // page.
  ASSERT_EQ(S_OK, Create(CLSID_ScreenCapturePropertyPage, IID_IPropertyPage, &page));
  page->Release();

  // Both variables start at values the source must not report, so a getter that returns S_OK
  // without writing is caught.
  int kind = -1;
  bool cursor = true;
  EXPECT_EQ(S_OK, mConfig->GetCapture(&kind));
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(S_OK, mConfig->GetCaptureCursor(&cursor));
  EXPECT_FALSE(cursor);
  // The settings getters answer a null output with E_FAIL, unlike GetPages above, which answers
  // E_POINTER.
  EXPECT_EQ(E_FAIL, mConfig->GetCapture(nullptr));
  EXPECT_EQ(E_FAIL, mConfig->GetX(nullptr));
  EXPECT_EQ(E_FAIL, mConfig->GetY(nullptr));
  EXPECT_EQ(E_FAIL, mConfig->GetWidth(nullptr));
  EXPECT_EQ(E_FAIL, mConfig->GetHeight(nullptr));
  EXPECT_EQ(E_FAIL, mConfig->GetCaptureCursor(nullptr));
}

// The source on the shared virtual display, connected to a recording sink.
class ScreenCaptureGraphTest : public ScreenCaptureTest {
protected:
  void SetUp() override
  {
    // A skip here leaves every pointer null, which is why TearDown tests each one, the sink
    // included.
    if (XvfbServer::Shared().Name().empty())
      GTEST_SKIP() << "Xvfb could not start";
    ScreenCaptureTest::SetUp();
    HRESULT result = S_OK;
    mSink = static_cast<CTestSink*>(CTestSink::CreateInstance(nullptr, &result));
    // The fixture's own reference keeps the sink alive after the graph is released; TearDown gives
    // it back last.
    mSink->NonDelegatingAddRef();
    ASSERT_EQ(S_OK, Create(CLSID_FilterGraph, IID_IGraphBuilder, &mGraph));
    mGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&mControl));
    ASSERT_EQ(S_OK, mGraph->AddFilter(mSource, u"Screen"));
    ASSERT_EQ(S_OK, mGraph->AddFilter(mSink, u"Sink"));
    ASSERT_EQ(S_OK, mSource->FindPin(u"Video Pin", &mOutput));
    ASSERT_EQ(S_OK, mSink->FindPin(u"Input", &mInput));
  }
  void TearDown() override
  {
    // Streaming has to end before the pins and the graph are let go, as the source delivers from
    // its own thread.
    if (mControl)
      mControl->Stop();
    for (IUnknown* object : std::initializer_list<IUnknown*>{mOutput, mInput, mControl, mGraph})
      if (object)
        object->Release();
    if (mSink)
      mSink->NonDelegatingRelease();
    ScreenCaptureTest::TearDown();
  }
  // A small rectangle, so that a grab takes far less than a frame.
  void CaptureRectangle(unsigned short width, unsigned short height)
  {
    mConfig->SetX(10);
    mConfig->SetY(20);
    mConfig->SetWidth(width);
    mConfig->SetHeight(height);
    // 100 is the kind that the property page stores for its "Rect" entry.
    mConfig->SetCapture(100);
  }
  // Polls the sink every 10 ms, up to 1000 times, so it gives up after about 10 seconds. The
  // result can hold more samples than asked for, or fewer after a timeout, so callers check the
  // size before indexing.
  std::vector<ReceivedSample> RunFor(size_t count)
  {
    EXPECT_EQ(S_OK, mControl->Run());
    std::vector<ReceivedSample> samples;
    for (int wait = 0; wait < 1000 && (samples = mSink->Samples()).size() < count; ++wait)
      Sleep(10);
    mControl->Stop();
    return samples;
  }

  CTestSink* mSink = nullptr;
  IGraphBuilder* mGraph = nullptr;
  IMediaControl* mControl = nullptr;
  IPin* mOutput = nullptr;
  IPin* mInput = nullptr;
};

TEST_F(ScreenCaptureGraphTest, OffersTheFrameRoundedUpTo8At25FramesASecond)
{
  CaptureRectangle(301, 201);
  IEnumMediaTypes* types = nullptr;
  ASSERT_EQ(S_OK, mOutput->EnumMediaTypes(&types));
  AM_MEDIA_TYPE* first = nullptr;
  ASSERT_EQ(S_OK, types->Next(1, &first, nullptr));
  types->Release();
  ASSERT_TRUE(IsEqualGUID(first->formattype, FORMAT_VideoInfo));
  auto* info = reinterpret_cast<VIDEOINFOHEADER*>(first->pbFormat);
  // Each side goes up to the next multiple of 8: 301 becomes 38 * 8 = 304 and 201 becomes 26 * 8 =
  // 208. The source and target rectangles keep the 301 by 201 that was asked for.
  EXPECT_EQ(info->bmiHeader.biWidth, 304);
  EXPECT_EQ(info->bmiHeader.biHeight, 208);
  EXPECT_EQ(info->bmiHeader.biBitCount, 32);
  EXPECT_EQ(info->rcSource.right, 301);
  EXPECT_EQ(info->rcSource.bottom, 201);
  EXPECT_EQ(info->rcTarget.right, 301);
  // In units of 100 ns, 400000 is 40 ms, one 25th of a second.
  EXPECT_EQ(info->AvgTimePerFrame, 400000);
  // 304 * 208 * 4 is 252928 bytes a frame, which at 25 frames a second and 8 bits a byte makes
  // 50585600 bits a second.
  EXPECT_EQ(info->dwBitRate, DWORD(304 * 208 * 4 * 25 * 8));
  // This frees the format block too, so info must not be used after it.
  DeleteMediaType(first);
}

TEST_F(ScreenCaptureGraphTest, FramesArePacedByTheTicksAndALateOneIsADiscontinuity)
{
  CaptureRectangle(64, 48);
  ASSERT_EQ(S_OK, mGraph->Connect(mOutput, mInput));
  // The streaming thread is held 100 ms after the fourth frame, as by a slow grab.
  mSink->DelayAfter(3, 100);
  std::vector<ReceivedSample> samples = RunFor(8);
  ASSERT_GE(samples.size(), 8u);
  EXPECT_EQ(samples[0].start, 0);
  EXPECT_EQ(samples[0].end, 400000);
  // 64 and 48 are multiples of 8 already, so no padding enters the size: 12288 bytes.
  EXPECT_EQ(samples[0].size, 64 * 48 * 4);
  int paced = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "sample " << i);
    REFERENCE_TIME gap = samples[i].start - samples[i - 1].start;
    // One millisecond is 10000 units, so a stamp taken from a millisecond tick has no remainder.
    EXPECT_EQ(samples[i].start % 10000, 0) << "stamped from millisecond ticks";
    EXPECT_EQ(samples[i].end, samples[i].start + 400000);
    EXPECT_GE(gap, 400000) << "never faster than 25 frames a second";
    // The flag must be set exactly where the gap differs from one frame, neither missing after a
    // late frame nor present on a paced one.
    EXPECT_EQ(samples[i].discontinuity, gap != 400000);
    paced += gap == 400000;
  }
  // Samples count from 0, so the hold after index 3 shows up between 3 and 4: 100 ms is 1000000
  // units.
  EXPECT_GE(samples[4].start - samples[3].start, 1000000) << "the late frame carries its own tick";
  EXPECT_TRUE(samples[4].discontinuity);
  // Without this the loop would also pass if every frame were late and pacing never took place.
  EXPECT_GT(paced, 0) << "frames that come early are held back to 40 ms apart";

  // A new run stamps from 0 again.
  mSink->DelayAfter(SIZE_MAX, 0);
  samples = RunFor(2);
  ASSERT_GE(samples.size(), 2u);
  EXPECT_EQ(samples[0].start, 0);
}

// Counts the page's reports of changes.
class CountingSite : public IPropertyPageSite {
public:
  // Answers for the two interfaces the site has, and clears the output on any other id.
  STDMETHODIMP QueryInterface(REFIID iid, void** object) override
  {
    if (iid != IID_IUnknown && iid != IID_IPropertyPageSite)
      return *object = nullptr, E_NOINTERFACE;
    *object = this;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++mReferences; }
  // Nothing is deleted at zero, because the site is a member of the fixture and the count is only
  // kept.
  STDMETHODIMP_(ULONG) Release() override { return --mReferences; }
  STDMETHODIMP OnStatusChange(DWORD flags) override
  {
    // Adds one for each call that carries the dirty flag; other status changes are not counted.
    mDirty += (flags & PROPPAGESTATUS_DIRTY) != 0;
    return S_OK;
  }
  STDMETHODIMP GetLocaleID(LCID* locale) override { return *locale = 0, S_OK; }
  STDMETHODIMP GetPageContainer(IUnknown**) override { return E_NOTIMPL; }
  STDMETHODIMP TranslateAccelerator(MSG*) override { return E_NOTIMPL; }

  ULONG mReferences = 1;
  int mDirty = 0;
};

// The page made by class id and shown in a window of the layer.
class ScreenCapturePageTest : public ScreenCaptureTest {
protected:
  void SetUp() override
  {
    ScreenCaptureTest::SetUp();
    // Qt allows no widget before an application object exists, so this precedes the page.
    QzEnsureApplication();
    ASSERT_EQ(S_OK, Create(CLSID_ScreenCapturePropertyPage, IID_IPropertyPage, &mPage));
    ASSERT_EQ(S_OK, mPage->SetPageSite(&mSite));
    mFrame = CreateWindowEx(0, WC_STATIC, "Properties", WS_POPUP | WS_VISIBLE, 0, 0, 320, 200, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(mFrame, nullptr);
  }
  void TearDown() override
  {
    if (mPage) {
      // The result is not checked, as a test may have deactivated the page already. The page goes
      // before its parent window, and gives up the site, which belongs to this fixture.
      mPage->Deactivate();
      mPage->SetPageSite(nullptr);
      mPage->Release();
    }
    if (mFrame)
      DestroyWindow(mFrame);
    ScreenCaptureTest::TearDown();
  }
  // Activate returns no handle, so the page's window is looked up as the first child of the frame;
  // null means that no window was made.
  HWND ShowPage()
  {
    RECT area{0, 0, 300, 160};
    EXPECT_EQ(S_OK, mPage->Activate(mFrame, &area, FALSE));
    return GetWindow(mFrame, GW_CHILD);
  }
  // Finds the Qt widget behind a window handle by the handle kept in its "qzHwnd" property. The
  // result is null if no widget carries the handle or if it is of another class than Widget.
  template <class Widget> static Widget* WidgetOf(HWND window)
  {
    for (QWidget* widget : QApplication::allWidgets())
      if (widget->property("qzHwnd").value<quintptr>() == quintptr(window))
        return qobject_cast<Widget*>(widget);
    return nullptr;
  }
  // As the user types it: the whole text replaced.
  static void Type(HWND page, int id, const char* text)
  {
    auto* edit = WidgetOf<QLineEdit>(GetDlgItem(page, id));
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
    // setText does not emit textEdited, which Qt keeps for the user's edits, so the signal is sent
    // by hand.
    emit edit->textEdited(text);
  }

  static void Select(QComboBox* combo, int index)
  {
    combo->setCurrentIndex(index);
    // activated, too, comes only from the user's choice and not from setCurrentIndex.
    emit combo->activated(index);
  }

  CountingSite mSite;
  IPropertyPage* mPage = nullptr;
  HWND mFrame = nullptr;
};

TEST_F(ScreenCapturePageTest, ShowsTheSettingsAndAppliesWhatIsTypedWithinTheScreen)
{
  IUnknown* object = mSource;
  ASSERT_EQ(S_OK, mPage->SetObjects(1, &object));
  PROPPAGEINFO info{};
  ASSERT_EQ(S_OK, mPage->GetPageInfo(&info));
  EXPECT_EQ(std::u16string(info.pszTitle), u"Screen Capture");
  // With base units of 6 by 13 pixels, 186 * 6 / 4 is 279 and 95 * 13 / 8 is 154.375, cut to 154.
  EXPECT_EQ(info.size.cx, 279) << "186 dialog units";
  EXPECT_EQ(info.size.cy, 154) << "95 dialog units";
  CoTaskMemFree(info.pszTitle);

  HWND page = ShowPage();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(IsWindowVisible(page));
  auto* type = WidgetOf<QComboBox>(GetDlgItem(page, CScreenCapturePropertyPage::kTypeCombo));
  ASSERT_NE(type, nullptr);
  ASSERT_EQ(type->count(), 4);
  EXPECT_EQ(type->itemText(1).toStdString(), "Rect");
  EXPECT_EQ(type->currentIndex(), 0);
  BOOL parsed = FALSE;
  short screenWidth = 0;
  mConfig->GetWidth(&screenWidth);
  EXPECT_EQ(int(GetDlgItemInt(page, CScreenCapturePropertyPage::kWidthEdit, &parsed, TRUE)), screenWidth)
      << "the whole screen's width";
  EXPECT_EQ(IsDlgButtonChecked(page, CScreenCapturePropertyPage::kCursorCheck), UINT(BST_UNCHECKED));

  // Zero and a negative width, one beyond the range of a short and a text that is no number must
  // each leave the page clean.
  for (const char* refused : {"0", "-1", "70000", "wide"}) {
    Type(page, CScreenCapturePropertyPage::kWidthEdit, refused);
    EXPECT_EQ(S_FALSE, mPage->IsPageDirty()) << refused;
  }
  Type(page, CScreenCapturePropertyPage::kYEdit, "-1");
  EXPECT_EQ(S_FALSE, mPage->IsPageDirty());
  // None of the refused texts may have been reported to the site either.
  EXPECT_EQ(mSite.mDirty, 0);

  Type(page, CScreenCapturePropertyPage::kXEdit, "100");
  EXPECT_EQ(S_OK, mPage->IsPageDirty());
  EXPECT_EQ(mSite.mDirty, 1);
  Type(page, CScreenCapturePropertyPage::kYEdit, "50");
  Type(page, CScreenCapturePropertyPage::kWidthEdit, "200");
  Type(page, CScreenCapturePropertyPage::kHeightEdit, "100");
  Select(type, 1);
  SendDlgItemMessage(page, CScreenCapturePropertyPage::kCursorCheck, BM_CLICK, 0, 0);
  ASSERT_EQ(S_OK, mPage->Apply());
  EXPECT_EQ(S_FALSE, mPage->IsPageDirty());
  // These start at values other than the expected ones, so the checks depend on what Apply wrote.
  int kind = 0;
  short x = 0, width = 0;
  bool cursor = false;
  mConfig->GetCapture(&kind);
  mConfig->GetX(&x);
  mConfig->GetWidth(&width);
  mConfig->GetCaptureCursor(&cursor);
  EXPECT_EQ(kind, 100);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(width, 200);
  EXPECT_TRUE(cursor);
  EXPECT_EQ(GetDlgItemInt(page, CScreenCapturePropertyPage::kWidthEdit, &parsed, TRUE), 200u);

  // The combo's index is translated to a kind: 0 stands for 0, 1 for 100 and 2 for 101.
  Select(type, 2);
  ASSERT_EQ(S_OK, mPage->Apply());
  mConfig->GetCapture(&kind);
  EXPECT_EQ(kind, 101) << "the window";

  EXPECT_EQ(S_OK, mPage->Deactivate());
  // The first call with no objects disconnects the source; the second finds nothing to disconnect.
  EXPECT_EQ(S_OK, mPage->SetObjects(0, nullptr));
  EXPECT_EQ(E_UNEXPECTED, mPage->SetObjects(0, nullptr)) << "nothing is connected";
}

TEST_F(ScreenCapturePageTest, AnObjectWithoutTheSettingsIsRefusedAndNeverWritten)
{
  // The page itself serves as a COM object that lacks the settings interface.
  IUnknown* object = mPage;
  EXPECT_EQ(E_NOINTERFACE, mPage->SetObjects(1, &object));
  HWND page = ShowPage();
  ASSERT_NE(page, nullptr);
  Type(page, CScreenCapturePropertyPage::kXEdit, "12");
  // With no object the page can still be shown and edited, and it is Apply that fails.
  ASSERT_EQ(S_OK, mPage->IsPageDirty());
  EXPECT_EQ(E_UNEXPECTED, mPage->Apply());
  EXPECT_EQ(E_NOTIMPL, mPage->Help(nullptr));
  EXPECT_EQ(E_NOTIMPL, mPage->TranslateAccelerator(nullptr));
}

// Its presence switches the child's test on, and its value is the path of the picture to save.
const char* const kScreenshotVariable = "QZ_PAGE_SCREENSHOT";

// Runs in a child process whose Qt draws on the virtual display of the test below.
TEST_F(ScreenCapturePageTest, OnTheScreenTheTypeComboLeavesTheRowsBelowItFree)
{
  const char* screenshot = std::getenv(kScreenshotVariable);
  if (!screenshot)
    GTEST_SKIP() << "runs only as the child of ScreenCapturePageOnScreen.TypeComboIsOneLineHigh";
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  IUnknown* object = mSource;
  ASSERT_EQ(S_OK, mPage->SetObjects(1, &object));
  HWND page = ShowPage();
  ASSERT_NE(page, nullptr);
  // The window layer's messages come first and then Qt's events, for up to 500 ms, so that the
  // layout and painting can settle before anything is measured or grabbed.
  QzProcessPendingMessages();
  QApplication::processEvents(QEventLoop::AllEvents, 500);
  RECT type, x;
  GetWindowRect(GetDlgItem(page, CScreenCapturePropertyPage::kTypeCombo), &type);
  GetWindowRect(GetDlgItem(page, CScreenCapturePropertyPage::kXEdit), &x);
  // 129 * 6 / 4 is 193.5, rounded to 194.
  EXPECT_EQ(type.right - type.left, 194) << "129 dialog units";
  EXPECT_NEAR(type.bottom - type.top, 21, 2) << "one line of the dialog font";
  EXPECT_LT(type.bottom, x.top) << "the X row stays free";
  QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  ASSERT_FALSE(screen.isNull());
  // The frame window sits at the origin and is 320 by 200, so this cuts it out of the whole
  // screen.
  EXPECT_TRUE(screen.copy(0, 0, 320, 200).save(screenshot));
}

TEST(ScreenCapturePageOnScreen, TypeComboIsOneLineHigh)
{
  // The server must live until the child has ended, as the child draws on this display.
  XvfbServer server;
  if (server.Name().empty())
    GTEST_SKIP() << "Xvfb could not start here; the page was only shown offscreen";
  std::string screenshot =
      (std::filesystem::path(QZ_FILTERS).parent_path().parent_path() / "tests" / "screen-capture-page.png").string();
  // An old picture is removed so that the file found below can only come from this run.
  std::remove(screenshot.c_str());
  // The child is this same test program, reached through this process's id; /proc/self would name
  // the process that looks it up.
  std::string command = "env QT_QPA_PLATFORM=xcb DISPLAY=" + server.Name() + " " + kScreenshotVariable + "=" +
                        screenshot + " /proc/" + std::to_string(getpid()) +
                        "/exe --gtest_filter=ScreenCapturePageTest.OnTheScreen* > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  // A skipped test also exits with 0, so only the picture shows that the child really ran.
  FILE* file = std::fopen(screenshot.c_str(), "rb");
  EXPECT_NE(file, nullptr);
  if (file)
    std::fclose(file);
}

} // namespace
