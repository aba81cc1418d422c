/*
 * Describes the sound that the track reader delivers as one PCM media type, built from the
 * reader's channel count, rate and sample size. A proposed type is checked by building that same
 * type again and comparing, so the two methods agree. The reader must have opened first, since it
 * learns these values only then.
 */
#include "CQuickTimeAudioPin.h"

CQuickTimeAudioPin::CQuickTimeAudioPin(HRESULT* result, CSeekableSource* filter, CQuickTimeMovie* movie,
                                       CQuickTimeSoundTrack* track)
    : CQuickTimePin(NAME("QuickTime audio pin"), result, filter, u"Audio Pin", movie, track), mSound(track)
{
}

HRESULT CQuickTimeAudioPin::GetMediaType(int position, CMediaType* type)
{
  if (position < 0)
    return E_INVALIDARG;
  if (position > 0)
    return VFW_S_NO_MORE_ITEMS;
  if (!type)
    return E_POINTER;
  type->InitMediaType();
  type->SetType(&MEDIATYPE_Audio);
  type->SetSubtype(&MEDIASUBTYPE_PCM);
  type->SetFormatType(&FORMAT_WaveFormatEx);
  type->SetTemporalCompression(FALSE);
  auto* format = reinterpret_cast<WAVEFORMATEX*>(type->AllocFormatBuffer(sizeof(WAVEFORMATEX)));
  if (!format)
    return E_OUTOFMEMORY;
  format->wFormatTag = WAVE_FORMAT_PCM;
  format->nChannels = mSound->GetChannelCount();
  format->nSamplesPerSec = mSound->GetSampleRate();
  format->wBitsPerSample = mSound->GetBitsPerSample();
  // For 16-bit stereo at 44100 Hz this gives blocks of 4 bytes and 176400 bytes a second, which is
  // also the announced sample size.
  format->nBlockAlign = WORD(format->wBitsPerSample * format->nChannels / 8);
  format->nAvgBytesPerSec = format->nBlockAlign * format->nSamplesPerSec;
  format->cbSize = 0;
  type->SetSampleSize(format->nAvgBytesPerSec);
  return S_OK;
}

HRESULT CQuickTimeAudioPin::CheckMediaType(const CMediaType* type)
{
  CMediaType own;
  if (!type || FAILED(GetMediaType(0, &own)))
    return VFW_E_TYPE_NOT_ACCEPTED;
  return own == *type ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}
