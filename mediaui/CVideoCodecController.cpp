/*
 * Keeps a compressor combo, two buttons and a quality slider in step with one video codec. An
 * Enter method offers the user's choice to the codec and calls the matching Reflect method when
 * the codec turns it down; changes the codec announces arrive in Respond and go through the same
 * Reflect methods. SetControls only stores the pointers, so SetVideoCodec or Refresh has to follow
 * before the controls show anything.
 */
#include "CVideoCodecController.h"

#include "CDirectShowSystem.h"
#include "CVideoCodec.h"
#include "UComboUtils.h"
#include "UFilterUtils.h"
#include "UMonitorUtils.h"
#include "UWindowsUtils.h"

void CVideoCodecController::SetControls(CComboBox* compressor, CButton* about, CButton* settings,
                                        CSliderCtrl* quality)
{
  mCompressorCombo = compressor;
  mAboutButton = about;
  mSettingsButton = settings;
  mQualitySlider = quality;
  // With positions held to 0 to 100, the cast to unsigned char in EnterQuality loses nothing.
  if (quality)
    quality->SetRange(0, 100, FALSE);
}

void CVideoCodecController::SetVideoCodec(CVideoCodec* codec)
{
  UMonitorUtils::Bind(this, mVideoCodec, codec);
  Refresh();
}

void CVideoCodecController::PopulateVideoCodecCombo()
{
  if (!mCompressorCombo)
    return;
  // Emptied before the next check, so without a codec or a catalogue the combo offers nothing.
  // This drops the selection too, which is why Refresh calls ReflectVideoCodec afterwards.
  mCompressorCombo->ResetContent();
  CDirectShowSystem* system = CDirectShowSystem::sSystem;
  if (!system || !mVideoCodec)
    return;
  for (int i = 0; i < system->GetVideoTypeCount(); ++i)
    mCompressorCombo->AddString(system->GetVideoName(i));
}

void CVideoCodecController::ReflectVideoCodec()
{
  if (!mVideoCodec)
    return;
  EVideoType type = mVideoCodec->GetVideoType();
  if (mCompressorCombo && CDirectShowSystem::sSystem)
    UComboUtils::SelectExact(*mCompressorCombo, CDirectShowSystem::sSystem->GetVideoTypeName(type));
  // The buttons are hidden, not greyed, for a compressor without such a dialog; enabling them is
  // left to EnableControls.
  UWindowsUtils::ShowWindow(mAboutButton, UFilterUtils::HasAboutDialog(type));
  UWindowsUtils::ShowWindow(mSettingsButton, UFilterUtils::HasSettingDialog(type));
}

void CVideoCodecController::ReflectQuality()
{
  if (mVideoCodec && mQualitySlider)
    mQualitySlider->SetPos(mVideoCodec->GetQuality());
}

void CVideoCodecController::EnterVideoCodec()
{
  CDirectShowSystem* system = CDirectShowSystem::sSystem;
  if (!mCompressorCombo || !system || !mVideoCodec)
    return;
  CString name;
  // Puts the codec's own type back when nothing is selected or the codec refuses the new one.
  // After a success nothing is updated here; the buttons follow when kVideoTypeChanged reaches
  // Respond.
  if (!UComboUtils::GetSelectedText(*mCompressorCombo, name) || !mVideoCodec->SetVideoType(system->GetVideoType(name)))
    ReflectVideoCodec();
}

void CVideoCodecController::EnterQuality()
{
  if (mVideoCodec && mQualitySlider && !mVideoCodec->SetQuality(static_cast<unsigned char>(mQualitySlider->GetPos())))
    ReflectQuality();
}

void CVideoCodecController::ShowAboutDialog()
{
  if (mVideoCodec)
    UFilterUtils::PromptVideoAbout(mVideoCodec->GetVideoType());
}

void CVideoCodecController::ShowSettingsDialog()
{
  if (mVideoCodec)
    UFilterUtils::PromptVideoSetting(mVideoCodec->GetVideoType());
}

void CVideoCodecController::Refresh()
{
  // The list has to be filled first, because ReflectVideoCodec selects among its entries.
  PopulateVideoCodecCombo();
  ReflectVideoCodec();
  ReflectQuality();
}

void CVideoCodecController::Enable()
{
  EnableControls(true);
  Refresh();
}

void CVideoCodecController::Disable()
{
  EnableControls(false);
}

void CVideoCodecController::EnableControls(bool enable)
{
  UWindowsUtils::EnableWindow(mCompressorCombo, enable);
  UWindowsUtils::EnableWindow(mAboutButton, enable);
  UWindowsUtils::EnableWindow(mSettingsButton, enable);
  UWindowsUtils::EnableWindow(mQualitySlider, enable);
}

bool CVideoCodecController::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  switch (what) {
  case CVideoCodec::kVideoTypeChanged:
    ReflectVideoCodec();
    return true;
  case CVideoCodec::kQualityChanged:
    ReflectQuality();
    return true;
  default:
    return CListener::Respond(what, broadcaster, a, b);
  }
}
