/*
 * Rechecks the codec's profile against the catalogue when a media type or codec is bound, when the
 * version changes, and on Update. UpdateProfile makes the decision; the other methods settle when
 * it runs and pass their events on to the base.
 */
#include "CWmVideoWriterMonitor.h"

#include "CDirectShowSystem.h"
#include "CVideoType.h"
#include "CWmProfile.h"
#include "UMonitorUtils.h"

namespace {

// The bit rate asked for when the profile's name is found in no version.
const unsigned long kDefaultBitrate = 131072;

}  // namespace

CWmVideoWriterMonitor::CWmVideoWriterMonitor(bool audioOnly) : mAudioOnly(audioOnly) {}

bool CWmVideoWriterMonitor::ListenToMessage(long message, const void* p, const void* q)
{
  if (message == 0)
    UMonitorUtils::Forget(p, mWmCodec);
  return CVideoWriterMonitor2::ListenToMessage(message, p, q);
}

bool CWmVideoWriterMonitor::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  bool handled = false;
  if (what == CWmCodec::kVersionChanged) {
    UpdateProfile();
    handled = true;
  }
  // The base call stands on the left so that it runs even when the message was handled here; the
  // other way round, the short circuit would skip it.
  return CVideoWriterMonitor2::Respond(what, broadcaster, a, b) || handled;
}

void CWmVideoWriterMonitor::SetMedia(CVideoType* type)
{
  CVideoWriterMonitor2::SetMedia(type);
  SetWmCodec(type ? &type->GetWmCodec() : nullptr);
  // Still needed after SetWmCodec, which returns early when the codec is the one already bound.
  Update();
}

void CWmVideoWriterMonitor::SetWmCodec(CWmCodec* codec)
{
  if (codec == mWmCodec)
    return;
  UMonitorUtils::Bind(this, mWmCodec, codec);
  Update();
}

void CWmVideoWriterMonitor::Update()
{
  CVideoWriterMonitor2::Update();
  UpdateProfile();
}

void CWmVideoWriterMonitor::UpdateProfile()
{
  CDirectShowSystem* catalogue = CDirectShowSystem::sSystem;
  if (!catalogue || !mWmCodec)
    return;
  unsigned short version = mWmCodec->GetVersion();
  CString name = mWmCodec->GetProfile();
  CWmProfile* current = catalogue->GetProfile(version, name);
  if (current && (mAudioOnly ? current->HasAudio() : current->HasVideo()))
    return;
  // The old profile is looked up by name regardless of version, so that its bit rate can guide the
  // search: one of 250000 leads to the profile nearest 250000 in the new version.
  CWmProfile* named = catalogue->GetProfile(0, name);
  unsigned long bitrate = named ? named->GetBitrate() : kDefaultBitrate;
  CWmProfile* match = catalogue->FindCloseMatch(version, bitrate, !mAudioOnly, true);
  // With no match the name is emptied, so the codec does not keep a profile that fails the test
  // above.
  mWmCodec->SetProfile(match ? match->GetName() : CString());
}
