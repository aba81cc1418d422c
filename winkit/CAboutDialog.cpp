/*
 * Fills a modal About box and opens a web page from it. About sets title, product and version
 * before DoModal, because the dialog copies them to its window while it starts; the component list
 * is read in OnInitDialog, once its control exists.
 */
#include "CAboutDialog.h"

#include "CPath.h"
#include "CRegistry.h"
#include "CVersion.h"
#include "UDirectoryUtils.h"
#include "UShellUtils.h"

const char* const CAboutDialog::kDefaultWebPage = "https://quorvane.example/pictavo";

BEGIN_MESSAGE_MAP(CAboutDialog, CDialog)
ON_BN_CLICKED(1023, OnButtonMore)
END_MESSAGE_MAP()

CAboutDialog::CAboutDialog(CWnd* parent) : CDialog(kTemplate, parent)
{
}

void CAboutDialog::About(const char* product)
{
  CAboutDialog box;
  box.SetTitle(CString("About ") + product);
  box.SetProduct(product);
  box.ReadSelfVersion();
  box.DoModal();
}

void CAboutDialog::ReadSelfVersion()
{
  char program[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
  mVersion = CVersion(length ? program : "").GetVersionText();
}

// The libraries are the application directory's shared objects, folders left out.
void CAboutDialog::ReadComponentsVersions()
{
  mComponents.InsertColumn(0, "Component", LVCFMT_LEFT, 240);
  mComponents.InsertColumn(1, "Version", LVCFMT_LEFT, 80);
  CDirectoryPath folder;
  folder.SetFilePath(UDirectoryUtils::GetAppDirectory());
  folder.Populate("so");
  for (int i = 0; i < folder.GetPathCount(); ++i) {
    CPath* path = folder.GetPath(i);
    if (path->IsDir())
      continue;
    CString& file = path->GetFilePath();
    // ReverseFind gives -1 when there is no slash, so the name then starts at 0 and is taken
    // whole.
    int row = mComponents.InsertItem(mComponents.GetItemCount(), file.Mid(file.ReverseFind('/') + 1));
    mComponents.SetItemText(row, 1, CVersion(file).GetVersionText());
  }
}

void CAboutDialog::DoDataExchange(CDataExchange* dx)
{
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1020, mComponents);
  DDX_Text(dx, 1018, mProduct);
  DDX_Text(dx, 1019, mVersion);
}

BOOL CAboutDialog::OnInitDialog()
{
  // Must come first: it runs DoDataExchange, which attaches mComponents to the list control that
  // ReadComponentsVersions fills.
  CDialog::OnInitDialog();
  SetWindowText(mTitle);
  ReadComponentsVersions();
  return TRUE;
}

void CAboutDialog::OnButtonMore()
{
  CIniProfile settings;
  settings.SetIniFile(UDirectoryUtils::GetAppDirectory() + "settings.ini");
  // The link is given a pointer to settings, which is declared first and so outlives it.
  CRegistry link("Link", "WebPage", &settings);
  CString address = link.GetTextValue(nullptr);
  if (address.IsEmpty()) {
    // The default is also stored through the link, so the next click finds it there.
    address = kDefaultWebPage;
    link.SetTextValue(address);
  }
  UShellUtils::OpenWebAddress(address);
}
