/*
 * Hands PCM samples to a wave output device and lets the clock follow them. Started opens the
 * device; Present copies each sample into a buffer that stays in m_Queued until the device is done
 * with it, and reports the bytes written to the clock. Flushing and CloseDevice detach the clock
 * before they reset the device. When no device opens, m_Device stays null and Present drops the
 * samples.
 */
#include "CAudioRendererFilter.h"

#include "LayerFilterFactory.h"
#include "dshow_readers.h"

#include <algorithm>

namespace {

constexpr REFERENCE_TIME kLead = 2000000;

const WAVEFORMATEX* PcmFormat(const AM_MEDIA_TYPE* type)
{
  if (type->majortype != MEDIATYPE_Audio || type->subtype != MEDIASUBTYPE_PCM ||
      type->formattype != FORMAT_WaveFormatEx || type->cbFormat < sizeof(WAVEFORMATEX) || !type->pbFormat)
    return nullptr;
  const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(type->pbFormat);
  // The block size must agree with the other fields: two channels of 16 bits need an nBlockAlign
  // of 4.
  bool sound = wave->wFormatTag == WAVE_FORMAT_PCM && (wave->wBitsPerSample == 8 || wave->wBitsPerSample == 16) &&
               wave->nChannels >= 1 && wave->nChannels <= 8 && wave->nSamplesPerSec >= 1000 &&
               wave->nSamplesPerSec <= 192000 && wave->nBlockAlign == wave->nChannels * wave->wBitsPerSample / 8;
  return sound ? wave : nullptr;
}

} // namespace

CAudioRendererFilter::CAudioRendererFilter(LPUNKNOWN outer)
    : CRendererFilter(NAME("Audio Renderer"), outer, CLSID_DSoundRender), m_Clock(GetOwner())
{
}

CAudioRendererFilter::~CAudioRendererFilter()
{
  CloseDevice();
}

HRESULT CAudioRendererFilter::Create(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  return CreateLayerFilter<CAudioRendererFilter>(outer, iid, object);
}

STDMETHODIMP CAudioRendererFilter::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  // The clock was built with GetOwner() as its outer object, so a reference to it counts on the
  // filter and keeps both alive.
  if (iid == IID_IReferenceClock)
    return m_Clock.NonDelegatingQueryInterface(iid, object);
  return CRendererFilter::NonDelegatingQueryInterface(iid, object);
}

HRESULT CAudioRendererFilter::CheckMediaType(const CMediaType* type)
{
  return PcmFormat(type) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

void CAudioRendererFilter::Flushing()
{
  // waveOutReset sets the device's position back to zero, which would make the clock's difference
  // from its start position meaningless, so the clock lets go first.
  m_Clock.Follow(nullptr, 0, 0);
  if (m_Device)
    waveOutReset(m_Device);
}

REFERENCE_TIME CAudioRendererFilter::Lead()
{
  return m_Device && m_Clock.Following() ? kLead : 0;
}

void CAudioRendererFilter::Stopped()
{
  CloseDevice();
}

void CAudioRendererFilter::Present(IMediaSample* sample)
{
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  LONG length = sample->GetActualDataLength();
  if (!m_Device || !data || length <= 0)
    return;
  // The device finishes buffers in the order they were written, so the search ends at the first
  // one not done.
  while (!m_Queued.empty() && (m_Queued.front()->first.dwFlags & WHDR_DONE)) {
    waveOutUnprepareHeader(m_Device, &m_Queued.front()->first, sizeof(WAVEHDR));
    m_Queued.pop_front();
  }
  // A device that has played all it had starts again with this sample, at its time or,
  // when it comes late, now.
  if (!m_Clock.Following()) {
    REFERENCE_TIME start = 0, stop = 0, now = 0;
    sample->GetTime(&start, &stop);
    m_Clock.GetTime(&now);
    m_Clock.Follow(m_Device, PcmFormat(&InputType())->nAvgBytesPerSec, std::max(m_tStart + start, now));
  }
  // The device reads the data after this call returns, when the sample may be in use again, so the
  // bytes are copied. The unique_ptr keeps the WAVEHDR at one address, which the device relies on.
  auto buffer = std::make_unique<std::pair<WAVEHDR, std::vector<BYTE>>>();
  buffer->second.assign(data, data + length);
  buffer->first = {};
  buffer->first.lpData = reinterpret_cast<LPSTR>(buffer->second.data());
  buffer->first.dwBufferLength = DWORD(length);
  if (waveOutPrepareHeader(m_Device, &buffer->first, sizeof(WAVEHDR)) == MMSYSERR_NOERROR &&
      waveOutWrite(m_Device, &buffer->first, sizeof(WAVEHDR)) == MMSYSERR_NOERROR) {
    m_Queued.push_back(std::move(buffer));
    m_Clock.Written(length);
  }
}

void CAudioRendererFilter::Started()
{
  const WAVEFORMATEX* wave = PcmFormat(&InputType());
  // Without a device the renderer goes on keeping time.
  if (!m_Device && wave && waveOutOpen(&m_Device, WAVE_MAPPER, wave, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
    m_Device = nullptr;
}

void CAudioRendererFilter::CloseDevice()
{
  if (!m_Device)
    return;
  m_Clock.Follow(nullptr, 0, 0);
  waveOutReset(m_Device);
  // The reset has returned every buffer, so the headers can be unprepared; this must come before
  // their memory is freed, and waveOutClose fails while buffers are still queued.
  for (auto& queued : m_Queued)
    waveOutUnprepareHeader(m_Device, &queued->first, sizeof(WAVEHDR));
  m_Queued.clear();
  waveOutClose(m_Device);
  m_Device = nullptr;
}
