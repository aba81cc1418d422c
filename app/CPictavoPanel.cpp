/*
 * The panel owns the show and lends it to the views by pointer: Refresh binds them, Detach makes
 * them let go, and the commands that delete slides first clear the one being edited. An export
 * goes from Export through the dialog to StartExport, which starts the writer and returns while it
 * works. The end arrives later as a listener message from the writer or the progress box, and
 * EndExport takes the run down. Between the two mExporting is set, and the commands that change
 * the show do nothing.
 */
#include "CPictavoPanel.h"

#include "CAboutDialog.h"
#include "CExportVideoDialog.h"
#include "CRegistry.h"
#include "CSlideInfo.h"
#include "StWaitCursor.h"
#include "StWindowUpdate.h"
#include "UDirectShowBridge.h"
#include "UFileUtils.h"
#include "UShellUtils.h"
#include "UWindowsUtils.h"
#include "resource.h"

namespace {

// An edge given 0 keeps its place and one given 256 moves by the panel's whole growth. The slide
// column with 256, 256, 0, 256 therefore shifts right at its old width, while only its bottom edge
// moves down.
void Anchor(CWindowLocator& locator, unsigned short left, unsigned short right, unsigned short top, unsigned short bottom)
{
  locator.SetLeft(left);
  locator.SetRight(right);
  locator.SetTop(top);
  locator.SetBottom(bottom);
}

}  // namespace

BEGIN_MESSAGE_MAP(CPictavoPanel, CTopPanel)
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_BN_CLICKED(kPreviewButton, OnPreview)
ON_BN_CLICKED(kExportButton, OnExportWindowsMedia)
ON_COMMAND(ID_SLIDE_ADD, OnSlideAdd)
ON_UPDATE_COMMAND_UI(ID_SLIDE_ADD, OnUpdateWhileIdle)
ON_COMMAND(ID_SLIDE_REMOVE, OnSlideRemove)
ON_UPDATE_COMMAND_UI(ID_SLIDE_REMOVE, OnUpdateWhileIdle)
ON_COMMAND(ID_FILE_NEW, OnPanelFileNew)
ON_UPDATE_COMMAND_UI(ID_FILE_NEW, OnUpdateWhileIdle)
ON_COMMAND(ID_FILE_OPEN, OnPanelFileOpen)
ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, OnUpdateWhileIdle)
ON_COMMAND(ID_FILE_EXPORTAVI, OnExportAvi)
ON_UPDATE_COMMAND_UI(ID_FILE_EXPORTAVI, OnUpdateWhileIdle)
ON_COMMAND(ID_FILE_EXPORTWMV, OnExportWindowsMedia)
ON_UPDATE_COMMAND_UI(ID_FILE_EXPORTWMV, OnUpdateWhileIdle)
ON_COMMAND(ID_SLIDE_MOVEUP, OnSlideMoveUp)
ON_UPDATE_COMMAND_UI(ID_SLIDE_MOVEUP, OnUpdateWhileIdle)
ON_COMMAND(ID_SLIDE_MOVEDOWN, OnSlideMoveDown)
ON_UPDATE_COMMAND_UI(ID_SLIDE_MOVEDOWN, OnUpdateWhileIdle)
ON_COMMAND(ID_HELP_WEBSITE, OnWebPage)
END_MESSAGE_MAP()

CPictavoPanel::CPictavoPanel()
    : CTopPanel(kTemplate, nullptr),
      mAudioPanel(true),
      mWriterMonitor(true),
      mProgress(nullptr)
{
  mFilterDescription = "Pictavo (*.ptv)";
  mFilterPattern = "*.ptv";
  // The list grows both ways, the slide column in height, the sound track row in width;
  // the buttons keep to the bottom-right corner.
  Anchor(mListLocator, 0, 256, 0, 256);
  Anchor(mSlideInfoLocator, 256, 256, 0, 256);
  Anchor(mAudioLocator, 0, 256, 256, 256);
  Anchor(mPreviewLocator, 256, 256, 256, 256);
  Anchor(mExportLocator, 256, 256, 256, 256);
  mSlideList.AddListener(this);
  mWriter.AddListener(this);
  mProgress.AddListener(this);
  // The monitors are given addresses inside mShow, a member that lives as long as the panel.
  // Export assigns to the output file and video type in place, so these addresses stay good.
  mShowMonitor.SetSlideShow(&mShow);
  mWriterMonitor.SetFile(&mShow.GetOutputFile());
  mWriterMonitor.SetMedia(&mShow.GetVideoType());
  mAudioPanel.SetSplitterType(kSplitterNone);
  mAudioPanel.SetMediaType(3);
  mPreviewPanel.SetValidateOnly(true);
  mPreviewPanel.SetMediaType(2);
}

void CPictavoPanel::DoDataExchange(CDataExchange* dx)
{
  CTopPanel::DoDataExchange(dx);
  DDX_Control(dx, kVideoWindow, mVideoWindow);
  DDX_Control(dx, kExportButton, mExport);
  DDX_Control(dx, kPreviewButton, mPreview);
  DDX_Control(dx, kSlideInfoPlace, mSlideInfoPlace);
  DDX_Control(dx, kAudioPlace, mAudioPlace);
  DDX_Control(dx, kSlideList, mSlideList);
}

BOOL CPictavoPanel::OnInitDialog()
{
  CTopPanel::OnInitDialog();
  mSlideInfoPanel.CreateInWindow(this);
  UWindowsUtils::ReplaceWindow(&mSlideInfoPanel, &mSlideInfoPlace);
  mAudioPanel.CreateInWindow(this);
  UWindowsUtils::ReplaceWindow(&mAudioPanel, &mAudioPlace);
  mPreviewPanel.CreateInWindow(this);
  UWindowsUtils::ReplaceWindow(&mPreviewPanel, &mVideoWindow);
  mPreviewPanel.ShowWindow(SW_HIDE);
  mPreviewPanel.Activate();
  // The list was made by the template before it was subclassed, so its creation hook never ran.
  mSlideList.SetupImageList();
  // The locators are given the panels, not the placeholders, and only once the panels have taken
  // their places in the template's layout.
  mListLocator.SetWindow(&mSlideList);
  mSlideInfoLocator.SetWindow(&mSlideInfoPanel);
  mAudioLocator.SetWindow(&mAudioPanel);
  mPreviewLocator.SetWindow(&mPreview);
  mExportLocator.SetWindow(&mExport);
  mSlideList.SetExtendedStyle(mSlideList.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  Refresh();
  mWriter.SetVideoWindow(&mVideoWindow);
  mAudioPanel.SetText("Use Audio from:");
  return TRUE;
}

void CPictavoPanel::Refresh()
{
  StWindowUpdate guard(this);
  // The document is the same object at the same address before and after New or Open, so null goes
  // in first: the views let go of the old contents before they are bound again.
  mSlideList.SetObject(nullptr);
  mAudioPanel.SetFile(nullptr);
  mSlideInfoPanel.SetSlideShow(nullptr);
  mPreviewPanel.SetFile(nullptr);
  mPreviewPanel.SetVideoInput(nullptr);
  mPreviewPanel.SetVideoOutput(nullptr);

  mSlideList.SetObject(&mShow);
  mAudioPanel.SetFile(&mShow.GetInputFile());
  mSlideInfoPanel.SetSlideShow(&mShow);
  mPreviewPanel.SetFile(&mShow.GetInputFile());
  mPreviewPanel.SetVideoInput(&mShow.GetVideoInput());
  mPreviewPanel.SetVideoOutput(&mShow.GetVideoType().GetVideoOutput());
  // Comes last, when the preview's file, input and output are all set.
  mPreviewPanel.RefreshVideo();
}

// OnClose and OnDestroy both call this, so it may run twice; a repeat only sets null again.
void CPictavoPanel::Detach()
{
  mSlideList.SetObject(nullptr);
  mAudioPanel.SetFile(nullptr);
  mSlideInfoPanel.SetSlideShow(nullptr);
  mSlideInfoPanel.SetSlideInfo(nullptr);
}

void CPictavoPanel::OnClose()
{
  Detach();
  CPanel::OnClose();
}

void CPictavoPanel::OnDestroy()
{
  // A program closed in the middle of an export leaves no half-written file either.
  if (mExporting)
    EndExport(true);
  Detach();
  CPanel::OnDestroy();
}

void CPictavoPanel::OnSize(UINT type, int width, int height)
{
  CTopPanel::OnSize(type, width, height);
  for (CWindowLocator* locator : {&mListLocator, &mSlideInfoLocator, &mAudioLocator, &mPreviewLocator, &mExportLocator})
    locator->Move();
}

void CPictavoPanel::OnUpdateWhileIdle(CCmdUI* command)
{
  command->Enable(!mExporting);
}

void CPictavoPanel::OnSlideAdd()
{
  // The test is repeated in the handlers because OnUpdateWhileIdle only sets the enabled state; a
  // command routed straight through OnCmdMsg would still get here.
  if (!mExporting)
    mSlideList.Add();
}

void CPictavoPanel::OnSlideRemove()
{
  if (mExporting)
    return;
  // The slide info panel lets go of the slide before it is deleted.
  mSlideInfoPanel.SetSlideInfo(nullptr);
  mSlideList.Remove();
}

void CPictavoPanel::OnSlideMoveUp()
{
  if (!mExporting)
    mSlideList.MoveUp();
}

void CPictavoPanel::OnSlideMoveDown()
{
  if (!mExporting)
    mSlideList.MoveDown();
}

void CPictavoPanel::OnPanelFileNew()
{
  if (mExporting)
    return;
  // The slide being edited belongs to the old show, so its pointer goes before the base command
  // can replace the contents.
  mSlideInfoPanel.SetSlideInfo(nullptr);
  OnFileNew();
}

void CPictavoPanel::OnPanelFileOpen()
{
  if (mExporting)
    return;
  mSlideInfoPanel.SetSlideInfo(nullptr);
  OnFileOpen();
}

void CPictavoPanel::OnExportAvi()
{
  Export(kSplitterAvi);
}

void CPictavoPanel::OnExportWindowsMedia()
{
  Export(kSplitterWindowsMedia);
}

void CPictavoPanel::OnWebPage()
{
  UShellUtils::OpenWebAddress(CRegistry("Link", "WebPage").GetTextValue(CAboutDialog::kDefaultWebPage));
}

void CPictavoPanel::Export(ESplitterType container)
{
  if (mExporting)
    return;
  if (mShow.GetSlideCount() == 0) {
    AfxMessageBox("Please add at least one slide.", MB_OK);
    return;
  }
  // Set before the dialog is filled, so that it opens with the container the command stands for.
  // What is chosen in the dialog reaches the show only on OK.
  mShow.GetVideoType().SetSplitterType(container);
  CExportVideoDialog dialog(nullptr);
  dialog.SetFile(mShow.GetOutputFile());
  dialog.SetVideoType(mShow.GetVideoType());
  if (dialog.DoModal() != IDOK)
    return;
  mShow.GetOutputFile() = dialog.GetFile();
  mShow.GetVideoType() = dialog.GetVideoType();
  StartExport();
}

void CPictavoPanel::StartExport()
{
  const CString& path = mShow.GetOutputFile().GetFilePath();
  // A refusal returns before the writer is touched, so there is nothing to undo.
  if (UFileUtils::FileExist(path)) {
    CString question;
    question.Format("%s already exists. Do you want to overwrite?", static_cast<const char*>(path));
    if (AfxMessageBox(question, MB_YESNO) != IDYES)
      return;
  }
  // Declared outside the block, so that the wait cursor is gone before a failure message opens.
  bool running = false;
  {
    StWaitCursor wait;
    UDirectShowBridge::Apply(mShow, mWriter);
    // Play is not tried when Create fails; both failures take the same way out below.
    running = mWriter.Create() && mWriter.Play();
  }
  if (!running) {
    // A failed Play has already removed what the writer opened; the graph goes now.
    mWriter.Release();
    ReportFailedExport();
    return;
  }
  mProgress.SetAction(&mWriter);
  mProgress.Start();
  // A refused overwrite or a failed start never gets here, so the commands stay enabled after
  // either.
  SetExporting(true);
}

void CPictavoPanel::SetExporting(bool exporting)
{
  mExporting = exporting;
  // The button has no update handler, so it is switched here; the menu and tool bar commands read
  // mExporting through OnUpdateWhileIdle.
  mExport.EnableWindow(!exporting);
}

void CPictavoPanel::EndExport(bool cancelled)
{
  // The graph is stopped and released before the file is deleted, since Windows normally refuses
  // to delete a file that is still held open. The path is read from the writer after Release, so
  // Release has to keep it.
  mWriter.Stop();
  mWriter.Release();
  mProgress.End();
  SetExporting(false);
  if (cancelled)
    UFileUtils::DeleteFileA(mWriter.GetFilePath());
}

void CPictavoPanel::ReportFailedExport()
{
  CString text;
  text.Format("The video %s could not be written.", static_cast<const char*>(mShow.GetOutputFile().GetFilePath()));
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

bool CPictavoPanel::ListenToMessage(long message, const void* p, const void* q)
{
  switch (message) {
  case CTopObjectDisplay::kSelectionChanged: {
    // The slide info follows the list's selection, none included: a slide whose row is no
    // longer selected (the rows made again after Open) is no longer edited.
    CObjectDisplay* selected = mSlideList.GetSelection();
    CPersistObject* object = selected ? selected->GetObjectA() : nullptr;
    // The type test is what makes the static_cast valid; a selected object of another kind counts
    // as no slide.
    mSlideInfoPanel.SetSlideInfo(object && object->IsInstanceOf(CSlideInfo::kType) ? static_cast<CSlideInfo*>(object)
                                                                                    : nullptr);
    return true;
  }
  case CDirectShowAdministrator::kEndOfStream:
    EndExport(false);
    return true;
  case CProgressDialog::kProgressCancelled:
    // A cancel can come after the export has ended. Without this test EndExport(true) would then
    // delete the finished file.
    if (mExporting)
      EndExport(true);
    return true;
  case CDirectShowAdministrator::kStreamAborted:
    EndExport(false);
    // The message box runs a modal loop, so it opens only after EndExport has released the graph
    // and enabled the commands again.
    ReportFailedExport();
    return true;
  default:
    return CListener::ListenToMessage(message, p, q);
  }
}
