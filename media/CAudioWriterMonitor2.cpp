/*
 * Listens to a video type and sets the matching compressor on that type's codec when the container
 * changes. SetVideoType binds both records and makes the first update; from then on Respond drives
 * the updates. Messages it does not handle go on to CListener.
 */
#include "CAudioWriterMonitor2.h"

#include "CVideoType.h"
#include "UMonitorUtils.h"

bool CAudioWriterMonitor2::ListenToMessage(long message, const void* p, const void* q)
{
  // Both pointers are handed over because p may be either record; the update relies on null
  // meaning unbound.
  if (message == 0)
    UMonitorUtils::Forget(p, mVideoType, mAudioCodec);
  return CListener::ListenToMessage(message, p, q);
}

bool CAudioWriterMonitor2::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  if (broadcaster == mVideoType && what == CMediaInfo::kSplitterTypeChanged) {
    UpdateAudioType();
    return true;
  }
  return CListener::Respond(what, broadcaster, a, b);
}

void CAudioWriterMonitor2::SetVideoType(CVideoType* type)
{
  if (type == mVideoType)
    return;
  UMonitorUtils::Bind(this, mVideoType, type);
  // The codec follows the type, so a null type unbinds both, and the update below then returns at
  // its null check.
  SetAudioCodec(type ? &type->GetAudioCodec() : nullptr);
  Update();
}

void CAudioWriterMonitor2::SetAudioCodec(CAudioCodec* codec)
{
  UMonitorUtils::Bind(this, mAudioCodec, codec);
}

void CAudioWriterMonitor2::Update()
{
  UpdateAudioType();
}

void CAudioWriterMonitor2::UpdateAudioType()
{
  if (!mVideoType || !mAudioCodec)
    return;
  switch (mVideoType->GetSplitterType()) {
  case kSplitterMpeg1:
    mAudioCodec->SetAudioType(kAudioMp3);
    break;
  case kSplitterWindowsMedia:
    mAudioCodec->SetAudioType(kAudioWmaV2);
    break;
  case kSplitterWav:
    mAudioCodec->SetAudioType(kAudioPcm);
    break;
  default:
    break;
  }
}
