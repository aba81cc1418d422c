/*
 * Drives the export dialog as a user would: a test fills its own file and video type records,
 * hands them to a new dialog, and posts an action that runs inside the dialog's modal loop and
 * ends it with OK or Cancel. The dialog outlives its modal loop, so its edited records can then be
 * compared with the caller's. Prompts are answered by a handler that notes message box texts in a
 * list shared by the tests. The last two tests work as a pair: one starts a virtual display and a
 * child process, the other runs in that child, checks the layout and saves pictures, whose sizes
 * the first then checks.
 */
#include "CExportVideoDialog.h"

#include "CWmProfile.h"
#include "ExportVideoTemplates.h"
#include "CatalogueEnvironment.h"
#include "ControlHost.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Last: Xlib's macros would clash with the names above.
#include "XcbChild.h"
#include "XvfbServer.h"

#include <X11/extensions/XTest.h>

namespace {

const char kV8Lan256[] = "Windows Media Video 8 for Local Area Network (256 Kbps)";
const char kV8AudioCd128[] = "Windows Media Audio 8 for Broadband (CD quality, 128 Kbps)";

// Each page is known by a control only it holds.
const int kFilePage = 11010;
const int kVideoPage = 11033;
const int kAudioPage = 11005;
const int kWindowsMediaPage = 11089;

// The message boxes the dialog shows, each answered with OK.
std::vector<std::string> sBoxes;

// Returns IDOK for whatever kind of prompt comes, but notes message boxes alone. A box without
// text is kept as an empty string, so it still counts when a test expects sBoxes to be empty.
INT_PTR AnswerOk(QZPROMPT* prompt)
{
  if (prompt->kind == QZPROMPT_MESSAGEBOX)
    sBoxes.push_back(prompt->text ? prompt->text : "");
  return IDOK;
}

// The dialog is declared after the records and the main window, so it is destroyed before them.
class ExportVideoDialogTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    Catalogue();
    // The list is shared by the tests of one process, so texts left by an earlier test would
    // otherwise be counted in this one.
    sBoxes.clear();
    // The handler in force before the test is kept so that TearDown can put it back.
    mPreviousPrompt = QzSetPromptHandler(AnswerOk);
    // The dialog is opened from the program's main window, which its pages start in.
    AfxGetApp()->m_pMainWnd = &mMainWindow;
  }
  void TearDown() override
  {
    // mMainWindow dies with the fixture while the application object lives on, so the pointer must
    // not be left behind.
    AfxGetApp()->m_pMainWnd = nullptr;
    QzSetPromptHandler(mPreviousPrompt);
  }

  // Changes the caller's records alone. A dialog already made does not get them until Run hands
  // them to a new one, so call this before Run.
  void UseContainer(ESplitterType container, const char* path)
  {
    mType.SetSplitterType(container);
    mFile.SetFilePath(path);
  }

  // Opens the dialog on the records; `user` acts inside its modal loop and ends it with
  // OK or Cancel.
  INT_PTR Run(const std::function<void()>& user)
  {
    // Replaces the dialog of an earlier Run. The new one is kept after DoModal returns, because
    // tests read its records once it has closed.
    mDialog = std::make_unique<CExportVideoDialog>();
    mDialog->SetFile(mFile);
    mDialog->SetVideoType(mType);
    return RunAgain(user);
  }
  // Opens the same dialog once more, its pages made anew around the same records.
  INT_PTR RunAgain(const std::function<void()>& user)
  {
    // DoModal blocks, so the action has to be queued before it: the timer fires once the modal
    // loop handles events. An action that leaves the dialog open keeps this call from returning.
    // Since the call outlasts the action, lambdas may capture a test's locals by reference.
    QTimer::singleShot(0, user);
    return mDialog->DoModal();
  }

  // Finds controls of the dialog itself, such as OK or the page list. Controls on a page are
  // reached through OnPage. The result is dereferenced at once, so the id must exist.
  CWnd& Item(int id) { return *mDialog->GetDlgItem(id); }
  // The cast checks nothing: the window passed must really be a combo box, and likewise a button
  // for the next helper.
  CComboBox& Combo(CWnd& window) { return static_cast<CComboBox&>(window); }
  CButton& Button(int id) { return static_cast<CButton&>(Item(id)); }

  // The page holding the control, or null when the dialog made no such page.
  CWnd* Page(int control)
  {
    // Walks the dialog's direct children and asks each for the control. Pages are found whether
    // shown or hidden, so a test can ask for a hidden page and check that it is not visible.
    for (CWnd* child = mDialog->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
      if (::GetDlgItem(child->m_hWnd, control))
        return child;
    return nullptr;
  }
  // Both lookups are dereferenced, so use it for pages the current container has; Page is the one
  // to call when a page may be absent.
  CWnd& OnPage(int page, int control) { return *Page(page)->GetDlgItem(control); }

  CControlHost mMainWindow;
  CPersistFile mFile;
  CVideoType mType;
  std::unique_ptr<CExportVideoDialog> mDialog;
  QZPROMPTPROC mPreviousPrompt = nullptr;
};

TEST_F(ExportVideoDialogTest, TheContainerChoosesThePagesAndTheSelectionShowsOne)
{
  // What the dialog must look like with one entry of the page list selected: the page on view, the
  // pages made but hidden, and whether Previous and Next are enabled.
  struct SPage {
    int selection;
    int shown;
    std::vector<int> hidden;
    bool previous, next;
  };
  struct SContainer {
    ESplitterType container;
    std::vector<std::string> names;
    // The marker of a page that belongs to the other container, and so must not be made at all
    // rather than merely hidden.
    int missing;
    std::vector<SPage> pages;
  };
  // The order of the rows is the order of the page list. With three AVI pages the middle one
  // enables both buttons, the first has no Previous and the last no Next; with two Windows Media
  // pages there is no middle.
  const SContainer containers[] = {
      {kSplitterAvi,
       {"Output File", "Video Settings", "Audio Settings"},
       kWindowsMediaPage,
       {{0, kFilePage, {kVideoPage, kAudioPage}, false, true},
        {1, kVideoPage, {kAudioPage, kFilePage}, true, true},
        {2, kAudioPage, {kFilePage, kVideoPage}, true, false}}},
      {kSplitterWindowsMedia,
       {"Output File", "Windows Media Settings"},
       kVideoPage,
       {{0, kFilePage, {kWindowsMediaPage}, false, true}, {1, kWindowsMediaPage, {kFilePage}, true, false}}},
  };
  for (const SContainer& c : containers) {
    SCOPED_TRACE(c.container);
    UseContainer(c.container, "");
    EXPECT_EQ(Run([&] {
                CComboBox& pages = Combo(Item(CExportVideoDialog::kPageComboId));
                EXPECT_EQ(Items(pages), c.names);
                EXPECT_EQ(Page(c.missing), nullptr);
                // Checks the list, the pages and both buttons together, so that a way of changing
                // pages which updates one but not the others is caught.
                auto expect = [&](const SPage& page) {
                  EXPECT_EQ(pages.GetCurSel(), page.selection);
                  EXPECT_TRUE(Shown(*Page(page.shown))) << page.selection;
                  for (int hidden : page.hidden)
                    EXPECT_FALSE(Shown(*Page(hidden))) << page.selection << " " << hidden;
                  EXPECT_EQ(Item(CExportVideoDialog::kPreviousId).IsWindowEnabled(), page.previous) << page.selection;
                  EXPECT_EQ(Item(CExportVideoDialog::kNextId).IsWindowEnabled(), page.next) << page.selection;
                };
                // Checked before anything is selected: the dialog must open on its first page by
                // itself.
                expect(c.pages.front());
                for (const SPage& page : c.pages) {
                  UserSelect(pages, page.selection);
                  expect(page);
                }
                // Previous and Next walk the pages from the last back to the first and on again.
                for (int i = int(c.pages.size()) - 2; i >= 0; --i) {
                  // The list stands on its last page when this loop begins. For AVI, i is 1 and
                  // then 0, so two clicks go from selection 2 to 0; for Windows Media one click
                  // goes from 1 to 0.
                  UserClick(Button(CExportVideoDialog::kPreviousId));
                  expect(c.pages[i]);
                }
                UserClick(Button(CExportVideoDialog::kNextId));
                expect(c.pages[1]);
                UserClick(Button(IDCANCEL));
              }),
              IDCANCEL);
  }
}

TEST_F(ExportVideoDialogTest, CancelLeavesTheCallersRecordsAsTheyWere)
{
  UseContainer(kSplitterWindowsMedia, "/tmp/show.wmv");
  // The catalogue looks a profile up by version and name together, so the tests set both.
  mType.GetWmCodec().SetVersion(8);
  mType.GetWmCodec().SetProfile(kV8Lan256);
  EXPECT_EQ(Run([&] {
              // The id that marks the file page is also that of its path field, hence the same
              // constant twice.
              CWnd& path = OnPage(kFilePage, kFilePage);
              UserType(path, "/tmp/other.wmv");
              UserEnter(path);
              UserSelect(Combo(Item(CExportVideoDialog::kPageComboId)), 1);
              CComboBox& profiles = Combo(OnPage(kWindowsMediaPage, CWindowsMediaPanel::kProfileId));
              // With a single profile there would be nothing else to select, and the comparison
              // after the dialog closes would prove nothing.
              ASSERT_GT(profiles.GetCount(), 1);
              // Picks an entry other than the current one: entry 1 when 0 is selected, otherwise
              // entry 0.
              UserSelect(profiles, profiles.GetCurSel() == 0 ? 1 : 0);
              UserClick(Button(IDCANCEL));
            }),
            IDCANCEL);
  // The dialog's copies took the edits; the caller's records did not.
  EXPECT_STREQ(mDialog->GetFile().GetFilePath(), "/tmp/other.wmv");
  // Which profile was picked depends on the catalogue's order, so the test asks just that it is no
  // longer the caller's.
  EXPECT_STRNE(mDialog->GetVideoType().GetWmCodec().GetProfile(), kV8Lan256);
  EXPECT_STREQ(mFile.GetFilePath(), "/tmp/show.wmv");
  EXPECT_STREQ(mType.GetWmCodec().GetProfile(), kV8Lan256);
}

TEST_F(ExportVideoDialogTest, OkWithoutAPathGoesBackToTheFilePage)
{
  UseContainer(kSplitterWindowsMedia, "");
  EXPECT_EQ(Run([&] {
              CComboBox& pages = Combo(Item(CExportVideoDialog::kPageComboId));
              // Moves off the file page first, so that the return to selection 0 is a real change
              // and not the opening state.
              UserSelect(pages, 1);
              UserClick(Button(IDOK));
              // The whole list is compared, so a second message box would fail as well as a wrong
              // text. AnswerOk has already closed the box by the time the click returns.
              EXPECT_EQ(sBoxes, std::vector<std::string>{"Please enter a file path."});
              EXPECT_EQ(pages.GetCurSel(), 0);
              EXPECT_TRUE(Shown(*Page(kFilePage)));
              EXPECT_FALSE(Shown(*Page(kWindowsMediaPage)));
              EXPECT_FALSE(Item(CExportVideoDialog::kPreviousId).IsWindowEnabled());
              // The dialog must still be open to take this click; that Run returns IDCANCEL shows
              // the earlier OK did not end it.
              UserClick(Button(IDCANCEL));
            }),
            IDCANCEL);
}

TEST_F(ExportVideoDialogTest, APathTypedAndConfirmedWithEnterIsTheOneReturned)
{
  UseContainer(kSplitterAvi, "");
  EXPECT_EQ(Run([&] {
              CWnd& path = OnPage(kFilePage, kFilePage);
              UserType(path, "/tmp/export/slides.avi");
              UserEnter(path);
              // Enter in a page is the page's: the dialog stays open with the path stored.
              EXPECT_TRUE(mDialog->IsWindowVisible());
              EXPECT_STREQ(mDialog->GetFile().GetFilePath(), "/tmp/export/slides.avi");
              UserClick(Button(IDOK));
            }),
            IDOK);
  EXPECT_TRUE(sBoxes.empty());
  EXPECT_STREQ(mDialog->GetFile().GetFilePath(), "/tmp/export/slides.avi");
}

TEST_F(ExportVideoDialogTest, TheWindowsMediaPageKeepsAProfileWithPictures)
{
  UseContainer(kSplitterWindowsMedia, "/tmp/show.wmv");
  mType.GetWmCodec().SetVersion(8);
  // The caller starts with an audio profile, while the page is expected to list profiles that have
  // video and to hold one of them.
  mType.GetWmCodec().SetProfile(kV8AudioCd128);
  EXPECT_EQ(Run([&] {
              UserSelect(Combo(Item(CExportVideoDialog::kPageComboId)), 1);
              CComboBox& profiles = Combo(OnPage(kWindowsMediaPage, CWindowsMediaPanel::kProfileId));
              // Read from the dialog's record after the page is shown, then compared with the
              // list: a profile replaced on screen but not in the record would show up here.
              CString chosen = mDialog->GetVideoType().GetWmCodec().GetProfile();
              EXPECT_EQ(SelectedText(profiles), chosen);
              for (const std::string& name : Items(profiles)) {
                // Looked up under version 8, the version the caller's record was given, because
                // that is the list the page should offer.
                CWmProfile* profile = Catalogue().GetProfile(8, name.c_str());
                ASSERT_NE(profile, nullptr) << name;
                EXPECT_TRUE(profile->HasVideo()) << name;
              }
              // Only version and profile can be changed on this page.
              for (int id : {CVideoOutputPanel::kKeepSizeId, CVideoOutputPanel::kWidthId,
                             CVideoOutputPanel::kFrameRateId, CVideoOutputPanel::kScalingId})
                EXPECT_FALSE(Shown(OnPage(kWindowsMediaPage, id))) << id;
              UserClick(Button(IDOK));
            }),
            IDOK);
  // Checked again from the record handed back after OK, which is what a caller would go on to use.
  CWmProfile* chosen = Catalogue().GetProfile(8, mDialog->GetVideoType().GetWmCodec().GetProfile());
  ASSERT_NE(chosen, nullptr);
  EXPECT_TRUE(chosen->HasVideo());
  EXPECT_STREQ(mType.GetWmCodec().GetProfile(), kV8AudioCd128);
}

TEST_F(ExportVideoDialogTest, TheAudioPageEditsTheCodecThatTheDialogHandsBack)
{
  UseContainer(kSplitterAvi, "/tmp/show.avi");
  mType.GetAudioCodec().SetSampleRate(22050);
  mType.GetAudioCodec().SetChannelCount(2);
  EXPECT_EQ(Run([&] {
              // Two clicks lead from the file page past the video page to the audio page,
              // selection 2 of the AVI container.
              UserClick(Button(CExportVideoDialog::kNextId));
              UserClick(Button(CExportVideoDialog::kNextId));
              ASSERT_TRUE(Shown(*Page(kAudioPage)));
              CComboBox& rates = Combo(OnPage(kAudioPage, CAudioCodecPanel::kSampleRateId));
              // The search covers the whole list from its start and gives a negative result when
              // the text is missing, which the next check stops on.
              int low = rates.FindStringExact(-1, "11.025 khz - Low");
              ASSERT_GE(low, 0);
              UserSelect(rates, low);
              UserClick(static_cast<CButton&>(OnPage(kAudioPage, CAudioCodecPanel::kMonoId)));
              UserClick(Button(IDOK));
            }),
            IDOK);
  const CAudioCodec& edited = mDialog->GetVideoType().GetAudioCodec();
  // The record must hold 11025 where the list says "11.025 khz - Low", and one channel after Mono,
  // in place of the 22050 and 2 it started with.
  EXPECT_EQ(edited.GetSampleRate(), 11025u);
  EXPECT_EQ(edited.GetChannelCount(), 1u);
  EXPECT_EQ(mType.GetAudioCodec().GetChannelCount(), 2u);
}

// MP3 formats have no resolution of their own: the codec's default 16 bits is written at
// every bit rate the compressor offers, and a second showing fills the new pages again.
TEST_F(ExportVideoDialogTest, EveryShowingFillsThePagesWithWhatTheCompressorsOffer)
{
  // The bit rates looked for below come from this compressor, so without it the test stops here
  // with a clear cause.
  ASSERT_NE(Catalogue().FindAudioCompressor(kAudioMp3), nullptr);
  UseContainer(kSplitterAvi, "/tmp/show.avi");
  CAudioCodec& codec = mType.GetAudioCodec();
  codec.SetAudioType(kAudioMp3);
  codec.SetSampleRate(44100);
  codec.SetChannelCount(2);
  codec.SetBitsPerSample(16);
  codec.SetBitrate(128000);
  std::vector<std::string> first;
  // Makes the user's action for one showing. It writes the offered bit rates into the vector it
  // was given, so that two showings can be compared afterwards.
  auto look = [&](std::vector<std::string>& bitrates) {
    return [&] {
      CComboBox& offered = Combo(OnPage(kAudioPage, CAudioCodecPanel::kBitrateId));
      bitrates = Items(offered);
      // The codec's 128000 bits per second must be the selected entry, shown in thousands with one
      // decimal.
      EXPECT_EQ(SelectedText(offered), "128.0 kb/sec");
      EXPECT_GT(Combo(OnPage(kVideoPage, CVideoCodecPanel::kCompressorId)).GetCount(), 0);
      EXPECT_STREQ(TextOf(OnPage(kFilePage, CFilePathPanel::kPathField)), "/tmp/show.avi");
      UserClick(Button(IDCANCEL));
    };
  };
  EXPECT_EQ(Run(look(first)), IDCANCEL);
  EXPECT_NE(std::find(first.begin(), first.end(), "320.0 kb/sec"), first.end());
  std::vector<std::string> second;
  // The same dialog object is opened again. Entries added twice, or lists left empty on the new
  // pages, would make the two vectors differ.
  EXPECT_EQ(RunAgain(look(second)), IDCANCEL);
  EXPECT_EQ(second, first);

  UseContainer(kSplitterWindowsMedia, "/tmp/show.wmv");
  mType.GetWmCodec().SetVersion(8);
  mType.GetWmCodec().SetProfile(kV8Lan256);
  for (int showing = 0; showing < 2; ++showing) {
    auto profiles = [&] {
      EXPECT_EQ(SelectedText(Combo(OnPage(kWindowsMediaPage, CWindowsMediaPanel::kProfileId))), kV8Lan256);
      UserClick(Button(IDCANCEL));
    };
    // The first pass makes a new dialog for the changed records; the second reopens that one, so
    // the profile must be selected on freshly made pages too.
    EXPECT_EQ(showing ? RunAgain(profiles) : Run(profiles), IDCANCEL) << showing;
  }
}

// The parent test passes the picture folder to its child through this variable. When it is not set
// the child test skips itself, as in an ordinary run.
const char* const kScreenshotVariable = "QZ_EXPORT_DIALOG_SCREENSHOTS";

// The pages of each container, with the files their pictures go to.
struct SScreenPage {
  int marker;
  // Null leaves the page's controls out of the comparison with a template; its picture and its
  // frame are still checked.
  const DLGTEMPLATE* layout;
  const char* picture;
};
struct SScreenContainer {
  ESplitterType container;
  const char* path;
  // Listed in the order of the dialog's page list, since the index here is used as the selection
  // there.
  std::vector<SScreenPage> pages;
};
const SScreenContainer kScreenContainers[] = {
    {kSplitterAvi,
     "/tmp/slides.avi",
     {{kFilePage, nullptr, "export-avi-file.png"},
      {kVideoPage, &kVideoCodecPageTemplate, "export-avi-video.png"},
      {kAudioPage, &kAudioCodecPageTemplate, "export-avi-audio.png"}}},
    {kSplitterWindowsMedia,
     "/tmp/slides.wmv",
     {{kFilePage, nullptr, "export-wmv-file.png"},
      {kWindowsMediaPage, &kWindowsMediaPageTemplate, "export-wmv-windows-media.png"}}},
};

// A template's place and size, each mapped from dialog units as the dialog manager does.
CRect Pixels(short x, short y, short cx, short cy)
{
  // Width and height travel in the right and bottom members, so they are mapped as lengths and
  // added to the mapped corner. Mapping the far edge instead could round differently: were a unit
  // 1.5 pixels with halves rounded up, x 1 and width 1 give 2 and 2, an edge at 4, while 2 units
  // mapped at once give 3.
  CRect units(x, y, cx, cy);
  MapDialogRect(nullptr, &units);
  return CRect(units.left, units.top, units.left + units.right, units.top + units.bottom);
}

CRect Pixels(const DLGTEMPLATE& layout)
{
  // Takes the size from the template but not its position, so the result starts at 0, 0.
  return Pixels(0, 0, layout.cx, layout.cy);
}

// Where the window lies in the client area of another.
CRect RectIn(CWnd& window, CWnd& in)
{
  CRect rect;
  window.GetWindowRect(&rect);
  in.ScreenToClient(&rect);
  return rect;
}

// Runs in a child process that is a Qt client of a virtual display.
TEST_F(ExportVideoDialogTest, OnScreenChild)
{
  const char* folder = std::getenv(kScreenshotVariable);
  if (!folder)
    GTEST_SKIP() << "runs only as the child of ExportVideoDialogTest.PagesOnARealScreen";
  // Grabbing the screen and faking the pointer below both need an X server, which the offscreen
  // platform does not have.
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  const CRect dialogSize = Pixels(kExportVideoTemplate);
  // The place every page must take inside the dialog, in dialog units.
  const CRect frame = Pixels(13, 22, 270, 104);
  for (const SScreenContainer& c : kScreenContainers) {
    UseContainer(c.container, c.path);
    Run([&] {
      CComboBox& pages = Combo(Item(CExportVideoDialog::kPageComboId));
      for (int s = 0; s < int(c.pages.size()); ++s) {
        const SScreenPage& expected = c.pages[s];
        UserSelect(pages, s);
        // Gives the newly selected page time to be laid out and painted before the screen is
        // grabbed.
        RunEvents(400);
        CRect client;
        mDialog->GetClientRect(&client);
        // A template's size is that of the client area, without title bar and border, so the
        // client rectangle is the one to compare.
        EXPECT_EQ(client.Size(), dialogSize.Size()) << expected.picture;
        mDialog->ClientToScreen(&client);
        // Taken from the whole screen, so the client rectangle had to be turned into screen
        // coordinates first to cut the dialog out of it.
        QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        // Centred over the small main window, it is still kept whole on the screen.
        EXPECT_TRUE(screen.rect().contains(QRect(client.left, client.top, client.Width(), client.Height())));
        QImage picture = screen.copy(client.left, client.top, client.Width(), client.Height());
        EXPECT_TRUE(picture.save(QString(folder) + "/" + expected.picture));

        CWnd& page = *Page(expected.marker);
        EXPECT_EQ(RectIn(page, *mDialog), frame) << expected.picture;
        if (!expected.layout)
          continue;
        // Every control of the page where its template puts it; a combo box is one line high,
        // its template height sizing the list it drops.
        for (WORD i = 0; i < expected.layout->cdit; ++i) {
          const DLGITEMTEMPLATE& item = expected.layout->items[i];
          CWnd* control = page.GetDlgItem(item.id);
          ASSERT_NE(control, nullptr) << item.id;
          // Template positions are relative to the page, as are those RectIn gives for the
          // control.
          CRect placed = Pixels(item.x, item.y, item.cx, item.cy);
          CRect actual = RectIn(*control, page);
          EXPECT_EQ(actual.TopLeft(), placed.TopLeft()) << expected.picture << " " << item.id;
          EXPECT_EQ(actual.Width(), placed.Width()) << expected.picture << " " << item.id;
          if (std::string(item.windowClass) != WC_COMBOBOX) {
            EXPECT_EQ(actual.Height(), placed.Height()) << expected.picture << " " << item.id;
          }
          // The controllers show and hide what depends on the records; what the template
          // hides nothing shows.
          if (!(item.style & WS_VISIBLE)) {
            EXPECT_FALSE(Shown(*control)) << expected.picture << " " << item.id;
          }
        }
      }
      UserClick(Button(IDCANCEL));
    });
  }

  // A path typed but not confirmed is stored when the pointer takes the focus to OK, before
  // OK is handled.
  UseContainer(kSplitterAvi, "");
  EXPECT_EQ(Run([&] {
              UserType(OnPage(kFilePage, kFilePage), "/tmp/clicked.avi");
              RunEvents(200);
              CRect ok;
              Item(IDOK).GetWindowRect(&ok);
              // A second connection to the display Qt uses. Events faked through it reach the
              // dialog by way of the server, so the press moves the focus as a real pointer does.
              Display* display = XOpenDisplay(nullptr);
              XTestFakeMotionEvent(display, -1, ok.CenterPoint().x, ok.CenterPoint().y, 0);
              XTestFakeButtonEvent(display, 1, True, 0);
              // Sends the press out at once. The events then run before the release is faked, so
              // that the press and its change of focus can be handled first.
              XSync(display, False);
              RunEvents(50);
              XTestFakeButtonEvent(display, 1, False, 0);
              XCloseDisplay(display);
              RunEvents(300);
              // Refused for want of a path, the dialog is still open.
              if (!sBoxes.empty())
                UserClick(Button(IDCANCEL));
            }),
            IDOK);
  EXPECT_TRUE(sBoxes.empty());
  EXPECT_STREQ(mDialog->GetFile().GetFilePath(), "/tmp/clicked.avi");
}

TEST_F(ExportVideoDialogTest, PagesOnARealScreen)
{
  XvfbServer server;
  // An empty name means no display could be started, which skips the test instead of failing it.
  if (server.Name().empty())
    GTEST_SKIP() << "Xvfb could not start here; the export dialog was only tested offscreen";
  std::string folder = std::string(QZ_BIN_DIR) + "/../tests";
  // Pictures of an earlier run are removed first, or they could pass the size check below when the
  // child saved nothing.
  for (const SScreenContainer& c : kScreenContainers)
    for (const SScreenPage& page : c.pages)
      std::remove((folder + "/" + page.picture).c_str());
  // The child's test is named in plain text, so renaming it means changing this string as well.
  EXPECT_EQ(RunXcbChild(server.Name(), "ExportVideoDialogTest.OnScreenChild",
                        std::string(kScreenshotVariable) + "=" + folder),
            0);
  const CRect size = Pixels(kExportVideoTemplate);
  for (const SScreenContainer& c : kScreenContainers)
    for (const SScreenPage& page : c.pages) {
      QImage picture(QString::fromStdString(folder + "/" + page.picture));
      // A picture that is missing or cannot be read loads as an empty image, whose size of 0 by 0
      // fails here.
      EXPECT_EQ(picture.size(), QSize(size.Width(), size.Height())) << page.picture;
    }
}

} // namespace
