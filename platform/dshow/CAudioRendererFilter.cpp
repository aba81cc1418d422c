#include "CAudioRendererFilter.h"

#include "LayerFilterFactory.h"
#include "dshow_readers.h"

#include <chrono>

namespace {

// How long a wait sleeps before it looks at the clock again.
constexpr auto kWaitSlice = std::chrono::milliseconds(5);

const WAVEFORMATEX* PcmFormat(const AM_MEDIA_TYPE* type)
{
  if (type->majortype != MEDIATYPE_Audio || type->subtype != MEDIASUBTYPE_PCM ||
      type->formattype != FORMAT_WaveFormatEx || type->cbFormat < sizeof(WAVEFORMATEX) || !type->pbFormat)
    return nullptr;
  const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(type->pbFormat);
  bool sound = wave->wFormatTag == WAVE_FORMAT_PCM && (wave->wBitsPerSample == 8 || wave->wBitsPerSample == 16) &&
               wave->nChannels >= 1 && wave->nChannels <= 8 && wave->nSamplesPerSec >= 1000 &&
               wave->nSamplesPerSec <= 192000 && wave->nBlockAlign == wave->nChannels * wave->wBitsPerSample / 8;
  return sound ? wave : nullptr;
}

} // namespace

CAudioRendererInput::CAudioRendererInput(CAudioRendererFilter* filter, CCritSec* lock, HRESULT* result)
    : CBaseInputPin(NAME("Audio renderer input"), filter, lock, result, u"Input"), m_pRenderer(filter)
{
}

HRESULT CAudioRendererInput::CheckMediaType(const CMediaType* type)
{
  return PcmFormat(type) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CAudioRendererInput::Active()
{
  m_pRenderer->OpenDevice();
  return CBaseInputPin::Active();
}

HRESULT CAudioRendererInput::Inactive()
{
  HRESULT result = CBaseInputPin::Inactive();
  m_pRenderer->CloseDevice();
  return result;
}

STDMETHODIMP CAudioRendererInput::Receive(IMediaSample* sample)
{
  HRESULT result = CBaseInputPin::Receive(sample);
  return result == S_OK ? m_pRenderer->Render(sample) : result;
}

STDMETHODIMP CAudioRendererInput::EndOfStream()
{
  HRESULT result = CheckStreaming();
  return result == S_OK ? m_pRenderer->EndOfStream() : result;
}

STDMETHODIMP CAudioRendererInput::BeginFlush()
{
  m_pRenderer->SetFlushing(true);
  return CBaseInputPin::BeginFlush();
}

STDMETHODIMP CAudioRendererInput::EndFlush()
{
  m_pRenderer->SetFlushing(false);
  return CBaseInputPin::EndFlush();
}

CAudioRendererFilter::CAudioRendererFilter(LPUNKNOWN outer)
    : CBaseFilter(NAME("Audio Renderer"), outer, &m_Lock, CLSID_DSoundRender),
      m_Input(this, &m_Lock, nullptr),
      m_Clock(GetOwner())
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
  if (iid == IID_IReferenceClock)
    return m_Clock.NonDelegatingQueryInterface(iid, object);
  if (iid == IID_IAMFilterMiscFlags)
    return GetInterface(static_cast<IAMFilterMiscFlags*>(this), object);
  return CBaseFilter::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CAudioRendererFilter::Stop()
{
  {
    std::lock_guard<std::mutex> lock(m_WaitMutex);
    m_bStopping = true;
  }
  m_Changed.notify_all();
  return CBaseFilter::Stop();
}

STDMETHODIMP CAudioRendererFilter::Pause()
{
  HRESULT result = CBaseFilter::Pause();
  {
    std::lock_guard<std::mutex> lock(m_WaitMutex);
    m_bStopping = false;
  }
  m_Changed.notify_all();
  return result;
}

STDMETHODIMP CAudioRendererFilter::Run(REFERENCE_TIME start)
{
  HRESULT result = CBaseFilter::Run(start);
  {
    std::lock_guard<std::mutex> lock(m_WaitMutex);
    m_bStopping = false;
  }
  m_Changed.notify_all();
  return result;
}

void CAudioRendererFilter::SetFlushing(bool flushing)
{
  {
    std::lock_guard<std::mutex> lock(m_WaitMutex);
    m_bFlushing = flushing;
  }
  m_Changed.notify_all();
  if (flushing && m_Device)
    waveOutReset(m_Device);
}

bool CAudioRendererFilter::WaitUntil(REFERENCE_TIME streamTime)
{
  std::unique_lock<std::mutex> lock(m_WaitMutex);
  for (;;) {
    if (m_bStopping || m_bFlushing)
      return false;
    if (m_State == State_Running) {
      IReferenceClock* clock = m_pClock;
      REFERENCE_TIME now = 0;
      if (!clock || FAILED(clock->GetTime(&now)) || now - m_tStart >= streamTime)
        return true;
    }
    m_Changed.wait_for(lock, kWaitSlice);
  }
}

HRESULT CAudioRendererFilter::Render(IMediaSample* sample)
{
  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;
  if (FAILED(sample->GetTime(&start, &stop)))
    start = stop = m_LastStop;
  if (!WaitUntil(start))
    return S_FALSE;
  m_LastStop = stop;
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  Play(data, sample->GetActualDataLength());
  return S_OK;
}

HRESULT CAudioRendererFilter::EndOfStream()
{
  if (WaitUntil(m_LastStop))
    NotifyEvent(EC_COMPLETE, S_OK, LONG_PTR(static_cast<IBaseFilter*>(this)));
  return S_OK;
}

void CAudioRendererFilter::OpenDevice()
{
  const WAVEFORMATEX* wave = PcmFormat(&m_Input.CurrentMediaType());
  m_LastStop = 0;
  // Without a device the renderer goes on keeping time.
  if (!m_Device && wave && waveOutOpen(&m_Device, WAVE_MAPPER, wave, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
    m_Device = nullptr;
}

void CAudioRendererFilter::CloseDevice()
{
  if (!m_Device)
    return;
  waveOutReset(m_Device);
  for (auto& queued : m_Queued)
    waveOutUnprepareHeader(m_Device, &queued->first, sizeof(WAVEHDR));
  m_Queued.clear();
  waveOutClose(m_Device);
  m_Device = nullptr;
}

void CAudioRendererFilter::Play(const BYTE* data, LONG length)
{
  if (!m_Device || length <= 0)
    return;
  while (!m_Queued.empty() && (m_Queued.front()->first.dwFlags & WHDR_DONE)) {
    waveOutUnprepareHeader(m_Device, &m_Queued.front()->first, sizeof(WAVEHDR));
    m_Queued.pop_front();
  }
  auto buffer = std::make_unique<std::pair<WAVEHDR, std::vector<BYTE>>>();
  buffer->second.assign(data, data + length);
  buffer->first = {};
  buffer->first.lpData = reinterpret_cast<LPSTR>(buffer->second.data());
  buffer->first.dwBufferLength = DWORD(length);
  if (waveOutPrepareHeader(m_Device, &buffer->first, sizeof(WAVEHDR)) == MMSYSERR_NOERROR &&
      waveOutWrite(m_Device, &buffer->first, sizeof(WAVEHDR)) == MMSYSERR_NOERROR)
    m_Queued.push_back(std::move(buffer));
}
