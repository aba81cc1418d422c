/*
 * Builds the pages that suit the container and lets the user step through them. OnInitDialog
 * creates each page, binds it to its part of mFile or mVideoType and adds its name to the combo.
 * After that the combo's selection is the only record of the current page: the buttons move it,
 * and ReflectPage shows the page at that index. OnOK closes the dialog only once a path is
 * present.
 */
#include "CExportVideoDialog.h"

#include "ExportVideoTemplates.h"
#include "UWindowsUtils.h"

BEGIN_MESSAGE_MAP(CExportVideoDialog, CDialog)
ON_CBN_SELCHANGE(kPageComboId, OnSelchangeComboPage)
ON_BN_CLICKED(kPreviousId, OnButtonPrev)
ON_BN_CLICKED(kNextId, OnButtonNext)
END_MESSAGE_MAP()

CExportVideoDialog::CExportVideoDialog(CWnd* parent)
  : CDialog(kExportVideoTemplateId, parent), mWriterMonitor(false), mFilePage(false), mWindowsMediaPage(false, nullptr)
{
}

void CExportVideoDialog::SetFile(CPersistFile& file)
{
  mFile = file;
}

void CExportVideoDialog::SetVideoType(CVideoType& type)
{
  mVideoType = type;
}

void CExportVideoDialog::DoDataExchange(CDataExchange* dx)
{
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kPageFrameId, mPageFrame);
  DDX_Control(dx, kNextId, mNext);
  DDX_Control(dx, kPreviousId, mPrevious);
  DDX_Control(dx, kPageComboId, mPageCombo);
}

bool CExportVideoDialog::IsAvi() const
{
  return mVideoType.GetSplitterType() == kSplitterAvi;
}

std::vector<CPanel*> CExportVideoDialog::Pages()
{
  // The order must equal that of the AddPage calls in OnInitDialog, because a combo index is used
  // directly as an index into this list.
  if (IsAvi())
    return {&mFilePage, &mVideoPage, &mAudioPage};
  return {&mFilePage, &mWindowsMediaPage};
}

void CExportVideoDialog::AddPage(const char* name, CPanel& page, unsigned int templateId)
{
  // The combo has to keep insertion order; a sorted one would pair names with the wrong pages.
  mPageCombo.AddString(name);
  // The id is set before creation, since CreateInWindow is given only the parent.
  page.SetId(templateId);
  page.CreateInWindow(this);
}

BOOL CExportVideoDialog::OnInitDialog()
{
  CDialog::OnInitDialog();
  mWriterMonitor.SetFile(&mFile);
  mWriterMonitor.SetMedia(&mVideoType);

  AddPage("Output File", mFilePage, CFilePathPanel::kExportTemplate);
  mFilePage.SetFile(&mFile);
  mFilePage.SetOpenFile(false);
  mFilePage.SetSplitterType(mVideoType.GetSplitterType());
  UWindowsUtils::ReplaceWindow(&mFilePage, &mPageFrame);

  if (!IsAvi()) {
    AddPage("Windows Media Settings", mWindowsMediaPage, kWindowsMediaPageTemplateId);
    mWindowsMediaPage.SetWmCodec(&mVideoType.GetWmCodec());
    mWindowsMediaPage.SetVideoOutput(&mVideoType.GetVideoOutput());
    UWindowsUtils::ReplaceWindow(&mWindowsMediaPage, &mPageFrame);
  } else {
    AddPage("Video Settings", mVideoPage, kVideoCodecPageTemplateId);
    mVideoPage.SetVideoCodec(&mVideoType.GetVideoCodec());
    mVideoPage.SetVideoOutput(&mVideoType.GetVideoOutput());
    UWindowsUtils::ReplaceWindow(&mVideoPage, &mPageFrame);
    AddPage("Audio Settings", mAudioPage, kAudioCodecPageTemplateId);
    mAudioPage.SetAudioCodec(&mVideoType.GetAudioCodec());
    UWindowsUtils::ReplaceWindow(&mAudioPage, &mPageFrame);
  }

  // SetCurSel sends no CBN_SELCHANGE, so ReflectPage has to be called by hand here and after each
  // button.
  mPageCombo.SetCurSel(0);
  ReflectPage();
  return TRUE;
}

void CExportVideoDialog::ReflectPage()
{
  std::vector<CPanel*> pages = Pages();
  int selected = mPageCombo.GetCurSel();
  // GetCurSel returns -1 when nothing is selected; the pages and buttons then stay as they were.
  if (selected < 0 || selected >= int(pages.size()))
    return;
  for (int i = 0; i < int(pages.size()); ++i)
    pages[i]->ShowWindow(i == selected ? SW_SHOW : SW_HIDE);
  // With the three AVI pages and index 2 selected, Previous is enabled and Next is not, as 2 < 2
  // fails.
  mPrevious.EnableWindow(selected > 0);
  mNext.EnableWindow(selected < int(pages.size()) - 1);
}

void CExportVideoDialog::OnSelchangeComboPage()
{
  ReflectPage();
}

void CExportVideoDialog::OnButtonPrev()
{
  // ReflectPage disables this button on the first page, which keeps the index from falling below
  // 0.
  mPageCombo.SetCurSel(mPageCombo.GetCurSel() - 1);
  ReflectPage();
}

void CExportVideoDialog::OnButtonNext()
{
  mPageCombo.SetCurSel(mPageCombo.GetCurSel() + 1);
  ReflectPage();
}

void CExportVideoDialog::OnOK()
{
  if (!mFile.GetFilePath().IsEmpty()) {
    CDialog::OnOK();
    return;
  }
  // The file page is index 0 for both kinds of container. It is shown before the message box, so
  // the user sees the field concerned behind it.
  mPageCombo.SetCurSel(0);
  ReflectPage();
  AfxMessageBox("Please enter a file path.", MB_OK);
}
