/*
 * Shows an audio codec in a set of dialog controls and writes the user's choices back to it. The
 * fields form a chain: compressor, sample rate, channels, sample size, bit rate. Populate methods
 * fill a list from the compressor found for the codec, Reflect methods show the codec's value and
 * go on down the chain, and Enter methods take a choice from a control. Respond starts the chain
 * at the field whose change it hears. Control pointers may be null, and the field is then skipped
 * while the chain goes on.
 */
#include "CAudioCodecController.h"

#include "CAudioCodec.h"
#include "CAudioCompressor.h"
#include "CDirectShowSystem.h"
#include "UAudioFormats.h"
#include "UComboUtils.h"
#include "UMediaTexts.h"
#include "UMonitorUtils.h"
#include "UWindowsUtils.h"

// Stores the pointers without filling or owning the controls. It has to come before SetAudioCodec
// for that call to fill them, and the controls must outlive their use here.
void CAudioCodecController::SetControls(CComboBox* compressor, CComboBox* sampleRate, CComboBox* bitsPerSample,
                                        CButton* stereo, CButton* mono, CComboBox* bitrate)
{
  mCompressorCombo = compressor;
  mSampleRateCombo = sampleRate;
  mBitsPerSampleCombo = bitsPerSample;
  mStereoButton = stereo;
  mMonoButton = mono;
  mBitrateCombo = bitrate;
}

void CAudioCodecController::SetStatics(CStatic* resolutionLabel)
{
  mResolutionLabel = resolutionLabel;
}

void CAudioCodecController::SetAudioCodec(CAudioCodec* codec)
{
  // Bind must come first: it is where mAudioCodec is replaced, and Refresh reads that member.
  UMonitorUtils::Bind(this, mAudioCodec, codec);
  Refresh();
}

CAudioCompressor* CAudioCodecController::GetCompressor()
{
  // Looked up anew on each call, so a changed audio type takes effect at once. A non-null result
  // also implies a codec, which is why the callers that test the compressor use mAudioCodec
  // without a further test.
  if (!CDirectShowSystem::sSystem || !mAudioCodec)
    return nullptr;
  return CDirectShowSystem::sSystem->FindAudioCompressor(mAudioCodec->GetAudioType());
}

void CAudioCodecController::PopulateAudioCodecCombo()
{
  if (!mCompressorCombo)
    return;
  // Emptied before the checks below, so that without a catalogue or codec the list is blank and
  // keeps no old names.
  mCompressorCombo->ResetContent();
  CDirectShowSystem* system = CDirectShowSystem::sSystem;
  if (!system || !mAudioCodec)
    return;
  for (int i = 0; i < system->GetAudioTypeCount(); ++i)
    mCompressorCombo->AddString(system->GetAudioName(i));
}

void CAudioCodecController::PopulateSampleRateCombo()
{
  if (!mSampleRateCombo)
    return;
  mSampleRateCombo->ResetContent();
  // GetCompressor may return null here and is passed on all the same; the sample size and bit rate
  // lists stay empty in that case.
  if (mAudioCodec)
    UAudioFormats::AddSampleRates(*mSampleRateCombo, UAudioFormats::FindAcmWrapper(), GetCompressor());
}

void CAudioCodecController::PopulateChannelCount()
{
  // Both buttons are needed because they are passed by reference. Without a codec the helper is
  // told so by false, and gets a rate of 0.
  if (mStereoButton && mMonoButton)
    UAudioFormats::EnableChannelChoices(*mStereoButton, *mMonoButton, mAudioCodec != nullptr, GetCompressor(),
                                        mAudioCodec ? mAudioCodec->GetSampleRate() : 0);
}

void CAudioCodecController::PopulateBitsPerSampleCombo()
{
  if (!mBitsPerSampleCombo)
    return;
  mBitsPerSampleCombo->ResetContent();
  if (CAudioCompressor* compressor = GetCompressor())
    UAudioFormats::AddBitsPerSample(*mBitsPerSampleCombo, *compressor, mAudioCodec->GetSampleRate(),
                                    mAudioCodec->GetChannelCount());
}

void CAudioCodecController::PopulateBitrateCombo()
{
  if (!mBitrateCombo)
    return;
  mBitrateCombo->ResetContent();
  if (CAudioCompressor* compressor = GetCompressor())
    UAudioFormats::AddBitrates(*mBitrateCombo, *compressor, mAudioCodec->GetSampleRate(),
                               mAudioCodec->GetChannelCount(), mAudioCodec->GetBitsPerSample());
}

// The added choice lasts until PopulateBitrateCombo next empties the list, which happens whenever
// a field above it is reflected.
void CAudioCodecController::AddBitrateChoice(unsigned long bitrate)
{
  if (mBitrateCombo)
    UAudioFormats::AddBitrate(*mBitrateCombo, bitrate);
}

CString CAudioCodecController::GetBitrateText(unsigned long bitrate)
{
  return UMediaTexts::GetBitrateText(bitrate);
}

void CAudioCodecController::ReflectAudioCodec()
{
  if (mCompressorCombo && CDirectShowSystem::sSystem && mAudioCodec)
    UComboUtils::SelectExact(*mCompressorCombo,
                             CDirectShowSystem::sSystem->GetAudioTypeName(mAudioCodec->GetAudioType()));
  // Runs even if nothing was selected above, because the rates depend on the new compressor
  // whether or not its combo exists.
  PopulateSampleRateCombo();
  ReflectSampleRate();
}

void CAudioCodecController::ReflectSampleRate()
{
  if (mSampleRateCombo && mAudioCodec)
    UAudioFormats::SelectSampleRate(*mSampleRateCombo, mAudioCodec->GetSampleRate());
  PopulateChannelCount();
  ReflectChannelCount();
}

void CAudioCodecController::ReflectChannelCount()
{
  if (mStereoButton && mMonoButton && mAudioCodec)
    UAudioFormats::CheckChannels(*mStereoButton, *mMonoButton, mAudioCodec->GetChannelCount());
  // Follows the rate and channel count, since the sizes offered are those for that pair.
  PopulateBitsPerSampleCombo();
  ReflectBitsPerSample();
}

void CAudioCodecController::ReflectBitsPerSample()
{
  if (mBitsPerSampleCombo && mAudioCodec)
    UAudioFormats::ShowBitsPerSample(mResolutionLabel, *mBitsPerSampleCombo, mAudioCodec->GetBitsPerSample());
  PopulateBitrateCombo();
  ReflectBitrate();
}

void CAudioCodecController::ReflectBitrate()
{
  if (mBitrateCombo && mAudioCodec)
    UAudioFormats::SelectBitrate(*mBitrateCombo, mAudioCodec->GetBitrate());
}

void CAudioCodecController::EnterAudioCodec()
{
  CDirectShowSystem* system = CDirectShowSystem::sSystem;
  if (!mCompressorCombo || !system || !mAudioCodec)
    return;
  CString name;
  // A missing or refused choice puts the codec's own type back on show. After an accepted one
  // nothing is redrawn here; the lists below follow when the change message reaches Respond.
  if (!UComboUtils::GetSelectedText(*mCompressorCombo, name) || !mAudioCodec->SetAudioType(system->GetAudioType(name)))
    ReflectAudioCodec();
}

void CAudioCodecController::EnterSampleRate()
{
  if (!mSampleRateCombo || !mAudioCodec)
    return;
  CString text;
  // 0 stands for no usable choice, and the test below then skips SetSampleRate and restores the
  // display.
  unsigned long rate = UComboUtils::GetSelectedText(*mSampleRateCombo, text) ? UMediaTexts::GetSampleRate(text) : 0;
  if (!rate || !mAudioCodec->SetSampleRate(rate))
    ReflectSampleRate();
}

void CAudioCodecController::EnterMono()
{
  if (!mAudioCodec)
    return;
  // The result is not looked at: ReflectChannelCount runs either way, so the buttons end up
  // showing the count the codec really has.
  mAudioCodec->SetChannelCount(1);
  ReflectChannelCount();
}

void CAudioCodecController::EnterStereo()
{
  if (!mAudioCodec)
    return;
  mAudioCodec->SetChannelCount(2);
  ReflectChannelCount();
}

void CAudioCodecController::EnterBitsPerSample()
{
  if (!mBitsPerSampleCombo || !mAudioCodec)
    return;
  CString text;
  unsigned short bits = UComboUtils::GetSelectedText(*mBitsPerSampleCombo, text) ? UMediaTexts::GetBitsPerSample(text) : 0;
  if (!bits || !mAudioCodec->SetBitsPerSample(bits))
    ReflectBitsPerSample();
}

void CAudioCodecController::EnterBitrate()
{
  if (!mBitrateCombo || !mAudioCodec)
    return;
  unsigned long bitrate = 0;
  // Success is reported apart from the value, so a bit rate of 0 would not count as a missing
  // choice, unlike a sample rate or sample size of 0.
  if (!UAudioFormats::GetSelectedBitrate(*mBitrateCombo, bitrate) || !mAudioCodec->SetBitrate(bitrate))
    ReflectBitrate();
}

void CAudioCodecController::Refresh()
{
  // Without a codec the controls are disabled but not emptied, so they keep their last contents.
  if (!mAudioCodec) {
    EnableControls(false);
    return;
  }
  EnableControls(true);
  // Must precede ReflectAudioCodec, which selects in the compressor list but, unlike the lists
  // further down, does not fill it.
  PopulateAudioCodecCombo();
  PopulateSampleRateCombo();
  PopulateChannelCount();
  PopulateBitsPerSampleCombo();
  PopulateBitrateCombo();
  ReflectAudioCodec();
  ReflectSampleRate();
  ReflectChannelCount();
  ReflectBitsPerSample();
  ReflectBitrate();
}

void CAudioCodecController::Enable()
{
  EnableControls(true);
  // Has the last word: with no codec bound, Refresh disables the controls again.
  Refresh();
}

void CAudioCodecController::Disable()
{
  EnableControls(false);
}

void CAudioCodecController::EnableControls(bool enable)
{
  // The casts give the braced list a single element type, which the range loop needs. Pointers may
  // be null here and are passed on as they are. The resolution label is not in the list, so its
  // state does not change.
  for (CWnd* control : {static_cast<CWnd*>(mCompressorCombo), static_cast<CWnd*>(mSampleRateCombo),
                        static_cast<CWnd*>(mBitsPerSampleCombo), static_cast<CWnd*>(mStereoButton),
                        static_cast<CWnd*>(mMonoButton), static_cast<CWnd*>(mBitrateCombo)})
    UWindowsUtils::EnableWindow(control, enable);
}

// Handled codes return true. A sample rate change leaves the compressor selection alone but
// rebuilds everything below it, while a bit rate change rebuilds nothing.
bool CAudioCodecController::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  switch (what) {
  case CAudioCodec::kCodecAudioTypeChanged:
    ReflectAudioCodec();
    return true;
  case CAudioInfo::kSampleRateChanged:
    ReflectSampleRate();
    return true;
  case CAudioInfo::kChannelCountChanged:
    ReflectChannelCount();
    return true;
  case CAudioInfo::kBitsPerSampleChanged:
    ReflectBitsPerSample();
    return true;
  case CAudioCodec::kBitrateChanged:
    ReflectBitrate();
    return true;
  default:
    return CListener::Respond(what, broadcaster, a, b);
  }
}
