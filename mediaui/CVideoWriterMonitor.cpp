/*
 * Fills gaps in a video writer setting when it is bound and when its container changes. A value
 * that already serves is kept, and a container other than the two handled is left alone.
 */
#include "CVideoWriterMonitor.h"

#include "CDirectShowSystem.h"
#include "CVideoWriterSetting.h"
#include "CWmProfile.h"

namespace {

// The bit rate of the profile a Windows Media file starts with.
const unsigned long kDefaultBitrate = 131072;

}  // namespace

void CVideoWriterMonitor::SetSetting(CAudioWriterSetting* setting)
{
  CAudioWriterMonitor::SetSetting(setting);
  // Must follow the base call, because it reads the setting back through GetSetting.
  SideEffectSplitterTypeChanged();
}

void CVideoWriterMonitor::SideEffectSplitterTypeChanged()
{
  CDirectShowSystem* catalogue = CDirectShowSystem::sSystem;
  CAudioWriterSetting* audio = GetSetting();
  // The type test is what makes the cast below valid, as the parameter type also admits plain
  // audio settings.
  if (!catalogue || !audio || !audio->IsInstanceOf(CVideoWriterSetting::kType))
    return;
  auto* setting = static_cast<CVideoWriterSetting*>(audio);
  switch (setting->GetSplitterType()) {
  case kSplitterAvi:
    CAudioWriterMonitor::SideEffectSplitterTypeChanged();
    if (catalogue->GetVideoTypeName(setting->GetVideoType()).IsEmpty())
      setting->SetVideoType(catalogue->GetVideoType(0));
    break;
  case kSplitterWindowsMedia:
    if (setting->GetProfile().IsEmpty())
      if (CWmProfile* profile = catalogue->FindCloseMatch(0, kDefaultBitrate, true, true))
        setting->SetProfile(profile->GetName());
    break;
  default:
    break;
  }
}
