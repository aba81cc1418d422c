/*
 * Keeps two combos and a codec in step. Enter methods write the user's choice to the codec, and
 * the codec's change messages reach Respond, which updates the combos. The profile list depends on
 * the version, so reflecting the version also refills the profiles. SetControls just stores the
 * combos; the lists are filled at the next SetWmCodec or Refresh.
 */
#include "CWindowsMediaController.h"

#include "CDirectShowSystem.h"
#include "CWmCodec.h"
#include "CWmProfile.h"
#include "UComboUtils.h"
#include "UMonitorUtils.h"

#include <cstdlib>

namespace {

const unsigned short kLastVersion = 9;

CString VersionText(unsigned short version)
{
  CString text;
  text.Format("%d", version);
  return text;
}

} // namespace

void CWindowsMediaController::SetControls(CComboBox* version, CComboBox* profile)
{
  mVersionCombo = version;
  mProfileCombo = profile;
}

void CWindowsMediaController::SetWmCodec(CWmCodec* codec)
{
  UMonitorUtils::Bind(this, mWmCodec, codec);
  Refresh();
}

void CWindowsMediaController::PopulateVersionCombo()
{
  if (!mVersionCombo)
    return;
  mVersionCombo->ResetContent();
  CDirectShowSystem* system = CDirectShowSystem::sSystem;
  if (!system)
    return;
  // Versions for which the catalogue has no profile are not offered, since choosing one would
  // leave the profile list empty.
  for (unsigned short version = 1; version <= kLastVersion; ++version)
    if (system->HasProfile(version))
      mVersionCombo->AddString(VersionText(version));
}

void CWindowsMediaController::PopulateProfileCombo()
{
  if (!mProfileCombo || !mWmCodec)
    return;
  mProfileCombo->ResetContent();
  CDirectShowSystem* system = CDirectShowSystem::sSystem;
  if (!system)
    return;
  for (int i = 0; i < system->GetProfileCount(); ++i) {
    CWmProfile* profile = system->GetProfile(i);
    // Sound is required in both modes. The last test picks the kind: with mAudioOnly true
    // HasVideo() must be false, with mAudioOnly false it must be true.
    if (profile && profile->GetVersion() == mWmCodec->GetVersion() && profile->HasAudio() &&
        profile->HasVideo() != mAudioOnly)
      mProfileCombo->AddString(profile->GetName());
  }
}

void CWindowsMediaController::ReflectVersion()
{
  // SelectString matches by prefix, which is enough while versions have one digit. With a version
  // 10 in the list, a search for 1 could stop at the wrong entry.
  if (mVersionCombo && mWmCodec)
    mVersionCombo->SelectString(-1, VersionText(mWmCodec->GetVersion()));
  PopulateProfileCombo();
  ReflectProfile();
}

void CWindowsMediaController::ReflectProfile()
{
  if (mProfileCombo && mWmCodec)
    UComboUtils::SelectExact(*mProfileCombo, mWmCodec->GetProfile());
}

void CWindowsMediaController::EnterVersion()
{
  if (!mVersionCombo || !mWmCodec)
    return;
  CString text;
  // The entries are the digits VersionText wrote, so atoi turns them back into the number. No
  // selection, or a version the codec refuses, restores the codec's own.
  if (!UComboUtils::GetSelectedText(*mVersionCombo, text) ||
      !mWmCodec->SetVersion(static_cast<unsigned short>(std::atoi(text))))
    ReflectVersion();
}

void CWindowsMediaController::EnterProfile()
{
  if (!mProfileCombo || !mWmCodec)
    return;
  CString text;
  if (!UComboUtils::GetSelectedText(*mProfileCombo, text) || !mWmCodec->SetProfile(text))
    ReflectProfile();
}

void CWindowsMediaController::Refresh()
{
  PopulateVersionCombo();
  PopulateProfileCombo();
  ReflectVersion();
  ReflectProfile();
}

bool CWindowsMediaController::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  switch (what) {
  case CWmCodec::kVersionChanged:
    ReflectVersion();
    PopulateProfileCombo();
    ReflectProfile();
    return true;
  case CWmCodec::kProfileChanged:
    ReflectProfile();
    return true;
  default:
    return CListener::Respond(what, broadcaster, a, b);
  }
}
