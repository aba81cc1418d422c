// The video renderer: shows uncompressed RGB video in a window of its own (IVideoWindow),
// which the application places inside one of its windows, and tells the picture's size and
// frame time (IBasicVideo). The first sample of a pause shows at once; the others show when
// the graph's clock reaches their start.
#pragma once

#include "CRendererFilter.h"
#include "CVideoRendererWindow.h"

class CVideoRendererFilter : public CRendererFilter, public IBasicVideo {
public:
  explicit CVideoRendererFilter(LPUNKNOWN outer);
  static HRESULT Create(LPUNKNOWN outer, REFIID iid, LPVOID* object);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;
  STDMETHODIMP Pause() override;

  // VFW_E_NOT_CONNECTED until the input has a type.
  STDMETHODIMP get_AvgTimePerFrame(REFTIME* frameTime) override;
  STDMETHODIMP get_VideoWidth(long* width) override;
  STDMETHODIMP get_VideoHeight(long* height) override;
  STDMETHODIMP GetVideoSize(long* width, long* height) override;

protected:
  HRESULT CheckMediaType(const CMediaType* type) override;
  void Connected() override;
  void Cue(IMediaSample* sample) override;
  void Present(IMediaSample* sample) override;

private:
  CVideoRendererWindow m_Window;
  // Whether the pause's first sample has shown.
  std::atomic<bool> m_bCued{false};
};
