/*
 * Keeps the controls of an audio output dialog in step with a CAudioWriterSetting, in both
 * directions. Enter methods carry a user's choice into the setting, and Respond answers the
 * setting's change messages with Reflect methods. The choices form a chain: container, audio type,
 * sample rate, channels, sample size, bit rate. Each Reflect method up to the sample size selects
 * its own value and then refills what comes after it, since those lists depend on it. Reflect and
 * Populate methods never write the setting, so the chain runs once to its end.
 */
#include "CAudioSettingController.h"

#include "CAudioCompressor.h"
#include "CAudioWriterSetting.h"
#include "CDirectShowSystem.h"
#include "CEntryField.h"
#include "CWmProfile.h"
#include "UAudioFormats.h"
#include "UComboUtils.h"
#include "UMediaTexts.h"
#include "UMonitorUtils.h"
#include "UWindowsUtils.h"

namespace {

// Read in both directions: TextOf finds the entry to select for a container, and ValueOf turns the
// selected text back into one. Each text must therefore be unique.
const SComboChoice kContainers[] = {
    {kSplitterWav, "WAVE - Uncompressed"},
    {kSplitterWindowsMedia, "Windows Media Audio"},
    {kSplitterMp3, "MP3"},
    {kSplitterAvi, "Audio-only AVI"},
};

// Keeps two controls that belong together, such as a label and its list, from being shown or
// hidden apart.
void ShowPair(CWnd* first, CWnd* second, bool show)
{
  UWindowsUtils::ShowWindow(first, show);
  UWindowsUtils::ShowWindow(second, show);
}

// True for the containers whose sample rate, channels and sample size are chosen separately. Of
// these only AVI gets entries in the audio type list; Windows Media is left out because it offers
// nothing but a bit rate.
bool ListsAudioTypes(ESplitterType type)
{
  return type == kSplitterAvi || type == kSplitterMp3 || type == kSplitterWav;
}

}  // namespace

bool CAudioSettingController::ListenToMessage(long message, const void* p, const void* q)
{
  // A commit from any entry field is consumed here, but only one from the path field has an
  // effect. All other messages go to the base listener.
  if (message != CEntryField::kEntryCommitted)
    return CListener::ListenToMessage(message, p, q);
  if (mFilePath && p == mFilePath)
    EnterFilePath();
  return true;
}

bool CAudioSettingController::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  switch (what) {
  case CAudioWriterSetting::kSplitterTypeChanged:
    ReflectSplitterType();
    return true;
  case CAudioWriterSetting::kAudioTypeChanged:
    ReflectAudioType();
    return true;
  case CAudioWriterSetting::kFilePathChanged:
    ReflectFilePath();
    return true;
  case CAudioWriterSetting::kSampleRateChanged:
    ReflectSampleRate();
    return true;
  case CAudioWriterSetting::kBitsPerSampleChanged:
    ReflectBitsPerSample();
    return true;
  case CAudioWriterSetting::kChannelCountChanged:
    ReflectChannelCount();
    return true;
  case CAudioWriterSetting::kAudioBitrateChanged:
    ReflectAudioBitrate();
    return true;
  }
  return CListener::Respond(what, broadcaster, a, b);
}

void CAudioSettingController::PopulateSplitterType()
{
  if (!mSplitterType)
    return;
  mSplitterType->ResetContent();
  // The list has already been cleared, so without a setting it stays empty.
  if (mSetting)
    UComboUtils::Fill(mSplitterType, kContainers);
}

void CAudioSettingController::EnterSplitterType()
{
  if (!mSetting || !mSplitterType)
    return;
  CString text;
  int type = kSplitterNone;
  // The steps run from left to right and stop at the first that fails: no selection, a text
  // outside the table, or a container the setting refuses. In each case the list is put back to
  // the setting's value.
  if (!UComboUtils::GetSelectedText(*mSplitterType, text) || !UComboUtils::ValueOf(kContainers, text, type) ||
      !mSetting->SetSplitterType(static_cast<ESplitterType>(type)))
    ReflectSplitterType();
}

void CAudioSettingController::ReflectSplitterType()
{
  if (!mSetting)
    return;
  ESplitterType type = mSetting->GetSplitterType();
  // A container outside the table ends the method before any control is changed.
  const char* text = UComboUtils::TextOf(kContainers, type);
  if (!text)
    return;
  if (mSplitterType)
    UComboUtils::SelectExact(*mSplitterType, text);
  switch (type) {
  case kSplitterAvi:
    // The flags stand for audio type, sample rate, sample size, channels and bit rate. AVI hides
    // just the sample size.
    ShowAudioGroups(true, true, false, true, true);
    break;
  case kSplitterMp3:
    ShowAudioGroups(false, true, false, true, true);
    break;
  case kSplitterWindowsMedia:
    ShowAudioGroups(false, false, false, false, true);
    PopulateAudioBitrate();
    ReflectAudioBitrate();
    // Returns early because the Windows Media bit rates come from profiles alone; the steps from
    // audio type to sample size are not needed.
    return;
  case kSplitterWav:
  default:
    // Uncompressed sound has no bit rate to choose, as it follows from the format: 44100 samples
    // of 16 bits in 2 channels make 1411200 bits per second.
    ShowAudioGroups(false, true, true, true, false);
    break;
  }
  // The list must be filled before an entry can be selected in it.
  PopulateAudioType();
  ReflectAudioType();
}

void CAudioSettingController::ShowAudioGroups(bool audioType, bool sampleRate, bool bitsPerSample, bool channels,
                                              bool bitrate)
{
  ShowPair(mAudioTypeLabel, mAudioType, audioType);
  ShowPair(mSampleRateLabel, mSampleRate, sampleRate);
  ShowPair(mBitsPerSampleLabel, mBitsPerSample, bitsPerSample);
  ShowPair(mStereo, mMono, channels);
  ShowPair(mAudioBitrateLabel, mAudioBitrate, bitrate);
}

void CAudioSettingController::SetSplitterTypeControls(CStatic* label, CComboBox* combo)
{
  mSplitterTypeLabel = label;
  mSplitterType = combo;
}

void CAudioSettingController::SetAudioTypeControls(CStatic* label, CComboBox* combo)
{
  mAudioTypeLabel = label;
  mAudioType = combo;
}

void CAudioSettingController::SetSampleRateControls(CStatic* label, CComboBox* combo)
{
  mSampleRateLabel = label;
  mSampleRate = combo;
}

void CAudioSettingController::SetBitsPerSampleControls(CStatic* label, CComboBox* combo)
{
  mBitsPerSampleLabel = label;
  mBitsPerSample = combo;
}

void CAudioSettingController::SetAudioBitrateControls(CStatic* label, CComboBox* combo)
{
  mAudioBitrateLabel = label;
  mAudioBitrate = combo;
}

void CAudioSettingController::SetChannelCountControls(CButton* stereo, CButton* mono)
{
  mStereo = stereo;
  mMono = mono;
}

void CAudioSettingController::SetFileControls(CStatic* label, CEntryField* path, CButton* browse, CButton* open)
{
  mFileLabel = label;
  // Bound rather than just stored, because the field's commits have to reach ListenToMessage.
  UMonitorUtils::Bind(this, mFilePath, path);
  mBrowse = browse;
  mOpen = open;
}

void CAudioSettingController::SetSetting(CAudioWriterSetting* setting)
{
  // There is no early return for an unchanged setting, so passing the same one again redraws
  // everything. With null, the Populate methods empty their lists and the Reflect methods select
  // nothing.
  UMonitorUtils::Bind(this, mSetting, setting);
  PopulateSplitterType();
  PopulateSampleRate();
  PopulateChannelCount();
  PopulateBitsPerSample();
  PopulateAudioBitrate();
  ReflectSplitterType();
  ReflectSampleRate();
  ReflectBitsPerSample();
  ReflectChannelCount();
  ReflectAudioBitrate();
  ReflectFilePath();
}

// Looks the compressor up afresh from the container and audio type, so it cannot lag behind the
// setting. The result may be null: the sample rate and channel choices pass that on, while the
// sample size and bit rate lists add nothing from it.
CAudioCompressor* CAudioSettingController::GetCompressor() const
{
  return mSetting ? UAudioFormats::FindWriterCompressor(mSetting->GetSplitterType(), mSetting->GetAudioType())
                  : nullptr;
}

void CAudioSettingController::PopulateAudioType()
{
  if (!mAudioType)
    return;
  mAudioType->ResetContent();
  CDirectShowSystem* catalogue = CDirectShowSystem::sSystem;
  // The audio type is a choice for AVI alone; for other containers the list stays empty, and
  // ReflectSplitterType hides it.
  if (!catalogue || !mSetting || mSetting->GetSplitterType() != kSplitterAvi)
    return;
  for (int i = 0; i < catalogue->GetAudioTypeCount(); ++i)
    mAudioType->AddString(catalogue->GetAudioName(i));
}

void CAudioSettingController::PopulateSampleRate()
{
  if (!mSampleRate)
    return;
  mSampleRate->ResetContent();
  if (mSetting)
    UAudioFormats::AddSampleRates(*mSampleRate, UAudioFormats::FindAcmWrapper(), GetCompressor());
}

void CAudioSettingController::PopulateChannelCount()
{
  // Without a setting the choices are requested as disabled, and the rate of 0 is only a filler.
  if (mStereo && mMono)
    UAudioFormats::EnableChannelChoices(*mStereo, *mMono, mSetting != nullptr, GetCompressor(),
                                        mSetting ? mSetting->GetSampleRate() : 0);
}

void CAudioSettingController::PopulateBitsPerSample()
{
  if (!mBitsPerSample)
    return;
  mBitsPerSample->ResetContent();
  if (!mSetting)
    return;
  if (mSetting->GetSplitterType() == kSplitterWav) {
    // PCM is written at either size, whatever the wrapper lists.
    for (unsigned short bits : {8, 16})
      mBitsPerSample->AddString(UMediaTexts::GetBitsPerSampleText(bits));
    return;
  }
  // Outside WAV the sizes depend on the compressor at the current rate and channel count, which is
  // why ReflectChannelCount refills this list.
  CAudioCompressor* compressor = GetCompressor();
  if (compressor)
    UAudioFormats::AddBitsPerSample(*mBitsPerSample, *compressor, mSetting->GetSampleRate(),
                                    mSetting->GetChannelCount());
}

void CAudioSettingController::PopulateAudioBitrate()
{
  if (!mAudioBitrate)
    return;
  mAudioBitrate->ResetContent();
  if (!mSetting)
    return;
  CDirectShowSystem* catalogue = CDirectShowSystem::sSystem;
  ESplitterType type = mSetting->GetSplitterType();
  if (type == kSplitterWindowsMedia && catalogue) {
    for (int i = 0; i < catalogue->GetProfileCount(); ++i) {
      CWmProfile* profile = catalogue->GetProfile(i);
      // Only sound-only profiles count: of an audio profile at 64000 and one with video at 256000,
      // just the 64000 is offered.
      if (profile->HasAudio() && !profile->HasVideo())
        AddAudioBitrateChoice(profile->GetBitrate());
    }
  }
  CAudioCompressor* compressor = GetCompressor();
  // WAV is kept out even if a compressor is found for it, since its bit rate is not a choice. The
  // rates offered depend on sample rate, channels and sample size, so this list is filled last in
  // the chain.
  if ((type == kSplitterMp3 || type == kSplitterAvi) && compressor)
    UAudioFormats::AddBitrates(*mAudioBitrate, *compressor, mSetting->GetSampleRate(), mSetting->GetChannelCount(),
                               mSetting->GetBitsPerSample());
}

void CAudioSettingController::AddAudioBitrateChoice(unsigned long bitrate)
{
  if (mAudioBitrate)
    UAudioFormats::AddBitrate(*mAudioBitrate, bitrate);
}

CString CAudioSettingController::GetBitrateText(unsigned long bitrate) const
{
  return UMediaTexts::GetBitrateText(bitrate);
}

void CAudioSettingController::ReflectAudioType()
{
  if (!mSetting)
    return;
  CDirectShowSystem* catalogue = CDirectShowSystem::sSystem;
  if (mAudioType && catalogue)
    UComboUtils::SelectExact(*mAudioType, catalogue->GetAudioTypeName(mSetting->GetAudioType()));
  // Windows Media stops here; for the others a new audio type can change the compressor, and with
  // it the sample rates on offer.
  if (ListsAudioTypes(mSetting->GetSplitterType())) {
    PopulateSampleRate();
    ReflectSampleRate();
  }
}

void CAudioSettingController::ReflectSampleRate()
{
  if (mSampleRate && mSetting)
    UAudioFormats::SelectSampleRate(*mSampleRate, mSetting->GetSampleRate());
  // Runs even when the sample rate list is missing, so the later controls are still brought up to
  // date.
  PopulateChannelCount();
  ReflectChannelCount();
}

void CAudioSettingController::ReflectChannelCount()
{
  if (mStereo && mMono && mSetting)
    UAudioFormats::CheckChannels(*mStereo, *mMono, mSetting->GetChannelCount());
  // The possible sample sizes depend on the channel count, so they are listed anew before one is
  // selected.
  PopulateBitsPerSample();
  ReflectBitsPerSample();
}

void CAudioSettingController::ReflectBitsPerSample()
{
  if (mBitsPerSample && mSetting)
    UAudioFormats::ShowBitsPerSample(mBitsPerSampleLabel, *mBitsPerSample, mSetting->GetBitsPerSample());
  // This is the last link of the chain: the bit rates are refilled for the current format, and
  // nothing hangs on the bit rate itself.
  PopulateAudioBitrate();
  ReflectAudioBitrate();
}

void CAudioSettingController::ReflectAudioBitrate()
{
  if (mAudioBitrate && mSetting)
    UAudioFormats::SelectBitrate(*mAudioBitrate, mSetting->GetAudioBitrate());
}

void CAudioSettingController::ReflectFilePath()
{
  if (mFilePath && mSetting)
    mFilePath->SetWindowText(mSetting->GetFilePath());
}

void CAudioSettingController::EnterAudioType()
{
  CDirectShowSystem* catalogue = CDirectShowSystem::sSystem;
  CString text;
  if (mAudioType && catalogue && mSetting && UComboUtils::GetSelectedText(*mAudioType, text))
    mSetting->SetAudioType(catalogue->GetAudioType(text));
}

void CAudioSettingController::EnterSampleRate()
{
  if (!mSampleRate || !mSetting)
    return;
  CString text;
  // A rate of 0 stands for no selection and is never passed to the setting; the list then goes
  // back to the setting's rate.
  unsigned long rate = UComboUtils::GetSelectedText(*mSampleRate, text) ? UMediaTexts::GetSampleRate(text) : 0;
  if (rate == 0 || !mSetting->SetSampleRate(rate))
    ReflectSampleRate();
}

void CAudioSettingController::EnterStereo()
{
  EnterChannelCount(2);
}

void CAudioSettingController::EnterMono()
{
  EnterChannelCount(1);
}

void CAudioSettingController::EnterChannelCount(unsigned short channels)
{
  if (!mSetting)
    return;
  mSetting->SetChannelCount(channels);
  // Drawn whatever the setting made of the request, so the buttons show the count it really holds
  // and not merely the one clicked.
  ReflectChannelCount();
}

void CAudioSettingController::EnterBitsPerSample()
{
  if (!mBitsPerSample || !mSetting)
    return;
  CString text;
  unsigned short bits = UComboUtils::GetSelectedText(*mBitsPerSample, text) ? UMediaTexts::GetBitsPerSample(text) : 0;
  // As with the sample rate, 0 bits means nothing usable was selected, and the list is redrawn
  // from the setting.
  if (bits == 0 || !mSetting->SetBitsPerSample(bits))
    ReflectBitsPerSample();
}

void CAudioSettingController::EnterAudioBitrate()
{
  if (!mAudioBitrate || !mSetting)
    return;
  unsigned long bitrate = 0;
  // Success is returned apart from the value here, so no bit rate has to serve as a mark for a
  // missing selection.
  if (!UAudioFormats::GetSelectedBitrate(*mAudioBitrate, bitrate) || !mSetting->SetAudioBitrate(bitrate))
    ReflectAudioBitrate();
}

void CAudioSettingController::EnterFilePath()
{
  if (!mFilePath || !mSetting)
    return;
  CString path;
  mFilePath->GetWindowText(path);
  // A path the setting refuses is replaced in the field by the one it still holds. This runs when
  // the field reports a commit.
  if (!mSetting->SetFilePath(path))
    ReflectFilePath();
}
