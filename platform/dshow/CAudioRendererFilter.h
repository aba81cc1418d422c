// The audio renderer: plays PCM through the wave output device where one opens, and
// otherwise keeps the samples' time without sound. Each sample is handed on when the
// graph's clock reaches its start, a little before while the device still plays; the
// renderer offers its own clock, which follows the device, as the graph's.
#pragma once

#include "CRendererFilter.h"
#include "CAudioRendererClock.h"
#include "windows.h"

#include <deque>
#include <memory>
#include <vector>

class CAudioRendererFilter : public CRendererFilter {
public:
  explicit CAudioRendererFilter(LPUNKNOWN outer);
  virtual ~CAudioRendererFilter();
  static HRESULT Create(LPUNKNOWN outer, REFIID iid, LPVOID* object);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

protected:
  HRESULT CheckMediaType(const CMediaType* type) override;
  void Started() override;
  void Stopped() override;
  void Flushing() override;
  void Present(IMediaSample* sample) override;
  // Sound goes to a device that still plays ahead of its time, so the device never runs dry.
  REFERENCE_TIME Lead() override;

private:
  void CloseDevice();

  CAudioRendererClock m_Clock;
  HWAVEOUT m_Device = nullptr;
  // Buffers the device still plays, oldest first.
  std::deque<std::unique_ptr<std::pair<WAVEHDR, std::vector<BYTE>>>> m_Queued;
};
