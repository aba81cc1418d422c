// The audio renderer: plays PCM through the wave output device where one opens, and
// otherwise keeps the samples' time without sound. Each sample is handed on when the
// graph's clock reaches its start; the renderer offers its own clock as the graph's.
#pragma once

#include "CBasePin.h"
#include "CSystemClock.h"
#include "windows.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class CAudioRendererFilter;

class CAudioRendererInput : public CBaseInputPin {
public:
  CAudioRendererInput(CAudioRendererFilter* filter, CCritSec* lock, HRESULT* result);

  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT Active() override;
  HRESULT Inactive() override;
  STDMETHODIMP Receive(IMediaSample* sample) override;
  STDMETHODIMP EndOfStream() override;
  STDMETHODIMP BeginFlush() override;
  STDMETHODIMP EndFlush() override;

private:
  CAudioRendererFilter* m_pRenderer;
};

class CAudioRendererFilter : public CBaseFilter, public IAMFilterMiscFlags {
public:
  explicit CAudioRendererFilter(LPUNKNOWN outer);
  virtual ~CAudioRendererFilter();
  static HRESULT Create(LPUNKNOWN outer, REFIID iid, LPVOID* object);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int index) override { return index == 0 ? &m_Input : nullptr; }
  STDMETHODIMP Stop() override;
  STDMETHODIMP Pause() override;
  STDMETHODIMP Run(REFERENCE_TIME start) override;
  STDMETHODIMP_(ULONG) GetMiscFlags() override { return AM_FILTER_MISC_FLAGS_IS_RENDERER; }

private:
  friend class CAudioRendererInput;
  // From the input's streaming thread: waits for the sample's time, then plays it.
  HRESULT Render(IMediaSample* sample);
  HRESULT EndOfStream();
  void SetFlushing(bool flushing);
  // Waits, outside the filter's lock, until the stream time reaches the time while running;
  // false when the renderer stops or flushes first.
  bool WaitUntil(REFERENCE_TIME streamTime);
  void OpenDevice();
  void CloseDevice();
  void Play(const BYTE* data, LONG length);

  CCritSec m_Lock;
  CAudioRendererInput m_Input;
  CSystemClock m_Clock;
  std::mutex m_WaitMutex;
  std::condition_variable m_Changed;
  bool m_bStopping = true;
  bool m_bFlushing = false;
  REFERENCE_TIME m_LastStop = 0;
  HWAVEOUT m_Device = nullptr;
  // Buffers the device still plays, oldest first.
  std::deque<std::unique_ptr<std::pair<WAVEHDR, std::vector<BYTE>>>> m_Queued;
};
