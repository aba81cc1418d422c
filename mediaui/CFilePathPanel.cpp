/*
 * Arranges a label, a path field and a browse button, and leaves their behaviour to a controller.
 * Most setters just pass a value on, so they work on the controller's state and not on the
 * windows. Data exchange attaches the controls, OnInitDialog then gives them to the controller and
 * the locators, and each size change moves them.
 */
#include "CFilePathPanel.h"

namespace {

// A factor of 0 keeps an edge in place and 256 moves it by the panel's full growth: with 0 and
// 256, a panel 40 pixels wider leaves the left edge and moves the right one by 40.
void SetFactors(CWindowLocator& locator, unsigned short left, unsigned short right)
{
  locator.SetLeft(left);
  locator.SetRight(right);
  locator.SetTop(256);
  locator.SetBottom(256);
}

} // namespace

BEGIN_MESSAGE_MAP(CFilePathPanel, CPanel)
ON_BN_CLICKED(CFilePathPanel::kBrowseButton, OnBrowse)
ON_WM_SIZE()
END_MESSAGE_MAP()

CFilePathPanel::CFilePathPanel(bool open, CWnd* parent) : CPanel(kTemplate, parent), mController(open)
{
  // All three follow the bottom edge; only the field takes the growth in width.
  SetFactors(mLabelLocator, 0, 0);
  SetFactors(mPathLocator, 0, 256);
  SetFactors(mBrowseLocator, 256, 256);
}

void CFilePathPanel::SetFile(CPersistFile* file)
{
  mController.SetObject(file);
}

void CFilePathPanel::SetOpenFile(bool open)
{
  mController.SetOpenFile(open);
}

void CFilePathPanel::SetIsDirectory(bool directory)
{
  mController.SetIsDirectory(directory);
}

void CFilePathPanel::SetSplitterType(ESplitterType type)
{
  mController.SetSplitterType(type);
}

void CFilePathPanel::SetMediaType(long type)
{
  mController.SetMediaType(type);
}

void CFilePathPanel::SetText(const char* text)
{
  mLabel.SetWindowText(text);
}

void CFilePathPanel::DoDataExchange(CDataExchange* dx)
{
  CPanel::DoDataExchange(dx);
  DDX_Control(dx, kBrowseButton, mBrowse);
  DDX_Control(dx, kPathField, mPath);
  DDX_Control(dx, kLabel, mLabel);
}

BOOL CFilePathPanel::OnInitDialog()
{
  // The base call comes first because MFC's dialog initialisation runs DoDataExchange, which
  // attaches the controls handed out below.
  CPanel::OnInitDialog();
  mController.SetControls(&mPath, &mBrowse);
  mLabelLocator.SetWindow(&mLabel);
  mPathLocator.SetWindow(&mPath);
  mBrowseLocator.SetWindow(&mBrowse);
  return TRUE;
}

void CFilePathPanel::OnSize(UINT type, int width, int height)
{
  CPanel::OnSize(type, width, height);
  mLabelLocator.Move();
  mPathLocator.Move();
  mBrowseLocator.Move();
}

void CFilePathPanel::OnBrowse()
{
  mController.PromptFilePath();
}
