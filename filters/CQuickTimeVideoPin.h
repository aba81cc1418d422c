// The QuickTime source's video pin: offers the movie's frames in the RGB types of the
// QuickTime colour preferences, or in the one colour IQuickTimeColor asks for.
#pragma once

#include "CQuickTimePin.h"
#include "CQuickTimeVideoTrack.h"
#include "IQuickTimeColor.h"

class CQuickTimeVideoPin : public CQuickTimePin, public IQuickTimeColor {
public:
  CQuickTimeVideoPin(HRESULT* result, CSeekableSource* filter, CQuickTimeMovie* movie, CQuickTimeVideoTrack* track);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;
  STDMETHODIMP SetColor(EColorFormat colour) override;
  STDMETHODIMP GetColor(EColorFormat* colour) override;

  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT SetMediaType(const CMediaType* type) override;

protected:
  void ApplySampleType(IMediaSample* sample) override;

private:
  // The colour and row layout of a checked video type, handed to the track.
  void ApplyToTrack(const CMediaType* type);

  CQuickTimeVideoTrack* mVideo;
  EColorFormat mPreferred = colorNone;
};
