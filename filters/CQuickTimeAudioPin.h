// The QuickTime source's sound pin: uncompressed PCM of the track's channels, rate and
// sample size, one second per buffer.
#pragma once

#include "CQuickTimePin.h"
#include "CQuickTimeSoundTrack.h"

class CQuickTimeAudioPin : public CQuickTimePin {
public:
  CQuickTimeAudioPin(HRESULT* result, CSeekableSource* filter, CQuickTimeMovie* movie, CQuickTimeSoundTrack* track);

  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT CheckMediaType(const CMediaType* type) override;

private:
  CQuickTimeSoundTrack* mSound;
};
