/*
 * Moves values both ways between a video writer setting and the controls that show it. Populate
 * methods refill a combo, Reflect methods show the setting's value, and Enter methods write the
 * user's choice into the setting. The container steers the rest: ReflectSplitterType shows the
 * controls for it, hides the others, and refills the lists it needs. Messages from the setting
 * come in through Respond, which refreshes just the controls concerned.
 */
#include "CVideoSettingController.h"

#include "CDirectShowSystem.h"
#include "CVideoWriterSetting.h"
#include "CWmProfile.h"
#include "UComboUtils.h"
#include "UFilterUtils.h"
#include "UWindowsUtils.h"

namespace {

// Each text is both what the combo shows and the key that turns a selection back into a splitter
// type, so the texts must differ from one another.
const SComboChoice kContainers[] = {
    {kSplitterAvi, "AVI"},
    {kSplitterWindowsMedia, "Windows Media Video"},
};

}  // namespace

bool CVideoSettingController::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  switch (what) {
  case CVideoWriterSetting::kVideoTypeChanged:
    ReflectVideoType();
    return true;
  // Four messages share one refresh because the resize box and the size text, which holds width,
  // height and rate together, are redrawn as a unit.
  case CVideoWriterSetting::kUseOriginalChanged:
  case CVideoWriterSetting::kWidthChanged:
  case CVideoWriterSetting::kHeightChanged:
  case CVideoWriterSetting::kFrameRateChanged:
    ReflectVideoResize();
    return true;
  case CVideoWriterSetting::kProfileChanged:
    ReflectProfile();
    return true;
  }
  return CAudioSettingController::Respond(what, broadcaster, a, b);
}

void CVideoSettingController::PopulateSplitterType()
{
  CComboBox* combo = GetSplitterTypeCombo();
  if (!combo)
    return;
  combo->ResetContent();
  // Without a setting the list stays empty, as there is nothing a choice could be written to.
  if (GetSetting())
    UComboUtils::Fill(combo, kContainers);
}

void CVideoSettingController::EnterSplitterType()
{
  CComboBox* combo = GetSplitterTypeCombo();
  if (!GetSetting() || !combo)
    return;
  CString text;
  int type = kSplitterNone;
  // The tests run from left to right: read the text, look it up in the table, offer the result to
  // the setting. The first one that fails puts the setting's own container back into the combo.
  if (!UComboUtils::GetSelectedText(*combo, text) || !UComboUtils::ValueOf(kContainers, text, type) ||
      !GetSetting()->SetSplitterType(static_cast<ESplitterType>(type)))
    ReflectSplitterType();
}

void CVideoSettingController::ReflectSplitterType()
{
  if (!mVideoSetting)
    return;
  ESplitterType type = mVideoSetting->GetSplitterType();
  const char* text = UComboUtils::TextOf(kContainers, type);
  // When the table gives no text for the container, the controls keep their present state, shown
  // or hidden.
  if (!text)
    return;
  if (GetSplitterTypeCombo())
    UComboUtils::SelectExact(*GetSplitterTypeCombo(), text);
  bool avi = type == kSplitterAvi;
  UWindowsUtils::ShowWindow(mVideoTypeLabel, avi);
  UWindowsUtils::ShowWindow(mVideoType, avi);
  UWindowsUtils::ShowWindow(mAudioTypeButton, avi);
  UWindowsUtils::ShowWindow(mResize, avi);
  UWindowsUtils::ShowWindow(mSizeText, avi);
  UWindowsUtils::ShowWindow(mProfileLabel, !avi);
  UWindowsUtils::ShowWindow(mProfile, !avi);
  ShowAudioGroups(avi, avi, false, avi, avi);
  if (avi) {
    // Each list is refilled before its value is reflected, because a selection can only be found
    // among entries already there.
    PopulateVideoType();
    ReflectVideoType();
    PopulateAudioType();
    ReflectAudioType();
    // Comes after mSizeText was shown above, and hides it again when the original size is used.
    ReflectVideoResize();
  } else {
    // Hidden here and not with the group above, since for AVI its visibility depends on the
    // compressor and is decided in ReflectVideoType.
    UWindowsUtils::ShowWindow(mCompressorSettings, false);
    PopulateProfile();
    ReflectProfile();
  }
}

void CVideoSettingController::SetVideoTypeControls(CStatic* label, CComboBox* combo, CButton* compressorSettings)
{
  mVideoTypeLabel = label;
  mVideoType = combo;
  mCompressorSettings = compressorSettings;
}

void CVideoSettingController::SetAudioTypeButton(CButton* button)
{
  mAudioTypeButton = button;
}

void CVideoSettingController::SetResizeControls(CButton* resize, CButton* sizeText)
{
  mResize = resize;
  mSizeText = sizeText;
}

void CVideoSettingController::SetProfileControls(CStatic* label, CComboBox* combo)
{
  mProfileLabel = label;
  mProfile = combo;
}

void CVideoSettingController::SetVideoSetting(CVideoWriterSetting* setting)
{
  if (setting != mVideoSetting) {
    // Assigned before SetSetting, so that an override reached from the base already reads the new
    // setting.
    mVideoSetting = setting;
    PopulateVideoType();
    ReflectVideoType();
  }
  SetSetting(setting);
}

void CVideoSettingController::PopulateVideoType()
{
  if (!mVideoType)
    return;
  // Cleared before the checks, so without a catalogue, a setting or an AVI container the list ends
  // up empty and not stale.
  mVideoType->ResetContent();
  CDirectShowSystem* catalogue = CDirectShowSystem::sSystem;
  if (!catalogue || !mVideoSetting || mVideoSetting->GetSplitterType() != kSplitterAvi)
    return;
  for (int i = 0; i < catalogue->GetVideoTypeCount(); ++i)
    mVideoType->AddString(catalogue->GetVideoName(i));
}

void CVideoSettingController::PopulateProfile()
{
  if (!mProfile)
    return;
  mProfile->ResetContent();
  CDirectShowSystem* catalogue = CDirectShowSystem::sSystem;
  if (!catalogue || !mVideoSetting || mVideoSetting->GetSplitterType() != kSplitterWindowsMedia)
    return;
  for (int i = 0; i < catalogue->GetProfileCount(); ++i) {
    CWmProfile* profile = catalogue->GetProfile(i);
    // A profile with sound alone is left out: this page writes video files.
    if (profile->HasAudio() && profile->HasVideo())
      mProfile->AddString(profile->GetName());
  }
}

void CVideoSettingController::ReflectVideoType()
{
  if (!mVideoSetting)
    return;
  CDirectShowSystem* catalogue = CDirectShowSystem::sSystem;
  EVideoType type = mVideoSetting->GetVideoType();
  if (mVideoType && catalogue)
    UComboUtils::SelectExact(*mVideoType, catalogue->GetVideoTypeName(type));
  UWindowsUtils::ShowWindow(mCompressorSettings, UFilterUtils::HasSettingDialog(type));
}

void CVideoSettingController::ReflectVideoResize()
{
  if (!mVideoSetting)
    return;
  // The box means the opposite of the setting's flag: GetUseOriginal() false gives a checked box
  // and a visible size text.
  bool resize = !mVideoSetting->GetUseOriginal();
  if (mResize)
    mResize->SetCheck(resize);
  if (mSizeText) {
    CString text;
    // Width 640, height 480 and rate 25 read as 640 x 480, 25.00fps. The casts matter because %d
    // takes exactly an int from the variable arguments.
    text.Format("%d x %d, %.2ffps", int(mVideoSetting->GetWidth()), int(mVideoSetting->GetHeight()),
                mVideoSetting->GetFrameRate());
    mSizeText->SetWindowText(text);
    mSizeText->ShowWindow(resize ? SW_SHOW : SW_HIDE);
  }
}

void CVideoSettingController::ReflectProfile()
{
  if (mProfile && mVideoSetting)
    UComboUtils::SelectExact(*mProfile, mVideoSetting->GetProfile());
}

void CVideoSettingController::EnterVideoType()
{
  CDirectShowSystem* catalogue = CDirectShowSystem::sSystem;
  CString text;
  if (mVideoType && catalogue && mVideoSetting && UComboUtils::GetSelectedText(*mVideoType, text))
    mVideoSetting->SetVideoType(catalogue->GetVideoType(static_cast<const char*>(text)));
}

void CVideoSettingController::EnterVideoResize()
{
  // A checked box asks for SetUseOriginal(false). If the setting refuses, the box goes back to the
  // setting's value.
  if (mResize && mVideoSetting && !mVideoSetting->SetUseOriginal(mResize->GetCheck() != BST_CHECKED))
    ReflectVideoResize();
}

void CVideoSettingController::EnterProfile()
{
  if (!mProfile || !mVideoSetting)
    return;
  CString text;
  if (!UComboUtils::GetSelectedText(*mProfile, text) || !mVideoSetting->SetProfile(text))
    ReflectProfile();
}
