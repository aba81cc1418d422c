/*
 * Supplies the video side of the conversion loop: the items come from a batch video converter
 * setting, and each one is run through a CVideoConverterAdministrator. The item methods go through
 * GetVideoSetting, so a setting of another type acts as an empty list.
 */
#include "CVideoConvertLoop.h"

#include "CBatchVideoConverterSetting.h"
#include "CVideoConverterAdministrator.h"
#include "StWaitCursor.h"

CDirectShowAdministrator* CVideoConvertLoop::CreateAdministrator()
{
  // ProcessItem casts GetAdministrator() back to this very class, so the two have to change
  // together.
  return new CVideoConverterAdministrator;
}

CBatchVideoConverterSetting* CVideoConvertLoop::GetVideoSetting() const
{
  CAudioWriterSetting* setting = GetSetting();
  return setting && setting->IsInstanceOf(CBatchVideoConverterSetting::kType)
             ? static_cast<CBatchVideoConverterSetting*>(setting)
             : nullptr;
}

CConversionVideoFile* CVideoConvertLoop::CurrentVideo() const
{
  // Unchecked cast: it holds because GetItem takes its items from the batch video setting alone.
  return static_cast<CConversionVideoFile*>(GetCurrentItem());
}

int CVideoConvertLoop::GetItemCount() const
{
  CBatchVideoConverterSetting* setting = GetVideoSetting();
  return setting ? setting->GetFileCount() : 0;
}

CConversionMediaFile* CVideoConvertLoop::GetItem(int index) const
{
  CBatchVideoConverterSetting* setting = GetVideoSetting();
  return setting ? setting->GetFile(index) : nullptr;
}

int CVideoConvertLoop::GetItemIndex(const CConversionMediaFile* item) const
{
  CBatchVideoConverterSetting* setting = GetVideoSetting();
  return setting ? setting->GetFileIndex(static_cast<const CConversionVideoFile*>(item)) : -1;
}

bool CVideoConvertLoop::ProcessItem()
{
  auto* administrator = static_cast<CVideoConverterAdministrator*>(GetAdministrator());
  CBatchVideoConverterSetting* setting = GetVideoSetting();
  // ValidateFileItem comes last and so runs only when there is a current item to look at.
  if (!administrator || !setting || !GetCurrentItem() || !ValidateFileItem())
    return false;
  StWaitCursor wait;
  ConfigureInput(*administrator);
  ConfigureAudio(*administrator);
  administrator->SetVideoType(setting->GetVideoType());
  administrator->SetProfile(setting->GetProfile());
  // Width, height and rate 0 keep those of the input.
  bool original = setting->GetUseOriginal();
  // With a stored 640 by 480 and the original picture wanted, 0 by 0 goes to the administrator
  // while the setting keeps its 640 by 480.
  administrator->SetWidth(original ? 0 : setting->GetWidth());
  administrator->SetHeight(original ? 0 : setting->GetHeight());
  administrator->SetFrameRate(original ? 0.0 : setting->GetFrameRate());
  // Everything has to be configured before this call; the wait cursor stays until it returns.
  return Run();
}
