/*
 * Keeps four coordinates in memory and moves them to or from the current skin's INI file when a
 * load or save message arrives. Each transfer first looks up the live folder again through
 * UseCurrentFolder, because the settings only borrow the profile pointer. The window variant adds
 * the link to a real window: GetWindowInfo fills the coordinates from it, and Load applies them to
 * it.
 */
#include "CSkinLocation.h"

#include "CSkinFolder.h"
#include "UWindowsUtils.h"
#include "afx.h"

namespace {

CIniProfile* CurrentIni()
{
  return CSkinFolder::sSkinFolder ? CSkinFolder::sSkinFolder->GetIniFile() : nullptr;
}

}  // namespace

CSkinLocation::CSkinLocation(const char* section)
    : mLeftValue(section, "Left", CurrentIni()),
      mTopValue(section, "Top", CurrentIni()),
      mWidthValue(section, "Width", CurrentIni()),
      mHeightValue(section, "Height", CurrentIni())
{
  if (CSkinFolder::sSkinFolder)
    CSkinFolder::sSkinFolder->AddListener(this);
}

bool CSkinLocation::ListenToMessage(long message, const void* p, const void* q)
{
  if (message == CSkinFolder::kLoadSkin) {
    // Load is virtual, so a broadcast also moves the window of a CSkinWindowLocation. The result
    // is ignored: the message counts as handled even when nothing could be loaded.
    Load();
    return true;
  }
  if (message == CSkinFolder::kSaveSkin) {
    Save();
    return true;
  }
  return CListener::ListenToMessage(message, p, q);
}

bool CSkinLocation::UseCurrentFolder()
{
  // The folder seen at construction may have gone since.
  CIniProfile* ini = CurrentIni();
  if (!ini)
    return false;
  for (CRegistry* value : {&mLeftValue, &mTopValue, &mWidthValue, &mHeightValue})
    value->SetIniFile(ini);
  return true;
}

bool CSkinLocation::Load()
{
  if (!UseCurrentFolder())
    return false;
  // The present coordinate serves as the default, which is how a missing key leaves it unchanged.
  mLeft = mLeftValue.GetValue(mLeft);
  mTop = mTopValue.GetValue(mTop);
  mWidth = mWidthValue.GetValue(mWidth);
  mHeight = mHeightValue.GetValue(mHeight);
  return true;
}

bool CSkinLocation::Save()
{
  if (!UseCurrentFolder())
    return false;
  mLeftValue.SetValue(mLeft);
  mTopValue.SetValue(mTop);
  mWidthValue.SetValue(mWidth);
  mHeightValue.SetValue(mHeight);
  return true;
}

CSkinWindowLocation::CSkinWindowLocation(const char* section, CWnd* window) : CSkinLocation(section), mWindow(window)
{
}

void CSkinWindowLocation::SetWindow(CWnd* window)
{
  mWindow = window;
  GetWindowInfo();
}

void CSkinWindowLocation::GetWindowInfo()
{
  CRect rect;
  if (!mWindow || !::IsWindow(mWindow->GetSafeHwnd()) || !UWindowsUtils::GetInParentRect(mWindow, &rect))
    return;
  // A negative coordinate survives the unsigned storage: -8 becomes 4294967288 here, and the
  // conversion to int in Load gives -8 again.
  SetLeft(static_cast<unsigned long>(rect.left));
  SetTop(static_cast<unsigned long>(rect.top));
  SetWidth(static_cast<unsigned long>(rect.Width()));
  SetHeight(static_cast<unsigned long>(rect.Height()));
}

bool CSkinWindowLocation::Load()
{
  // Without a window this stops before reading, so the coordinates stay as they were too.
  if (!mWindow || !CSkinLocation::Load())
    return false;
  mWindow->MoveWindow(int(GetLeft()), int(GetTop()), int(GetWidth()), int(GetHeight()), TRUE);
  return true;
}
