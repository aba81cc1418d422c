// The graph manager's video window and basic video: each call goes to the first filter of the
// graph that answers the interface at the time of the call, so a renderer added after the
// application asked for the interface is still reached.
#pragma once

#include "dshow.h"

class CVideoForwarder : public IVideoWindow, public IBasicVideo {
public:
  // The graph owns this object; its identity and count are the graph's.
  CVideoForwarder(IUnknown* owner, IFilterGraph* graph) : m_pOwner(owner), m_pGraph(graph) {}
  CVideoForwarder(const CVideoForwarder&) = delete;
  CVideoForwarder& operator=(const CVideoForwarder&) = delete;
  virtual ~CVideoForwarder() = default;

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override { return m_pOwner->QueryInterface(iid, object); }
  STDMETHODIMP_(ULONG) AddRef() override { return m_pOwner->AddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return m_pOwner->Release(); }

  STDMETHODIMP put_WindowStyle(long style) override;
  STDMETHODIMP get_WindowStyle(long* style) override;
  STDMETHODIMP put_Visible(long visible) override;
  STDMETHODIMP get_Visible(long* visible) override;
  STDMETHODIMP put_Left(long left) override;
  STDMETHODIMP get_Left(long* left) override;
  STDMETHODIMP put_Width(long width) override;
  STDMETHODIMP get_Width(long* width) override;
  STDMETHODIMP put_Top(long top) override;
  STDMETHODIMP get_Top(long* top) override;
  STDMETHODIMP put_Height(long height) override;
  STDMETHODIMP get_Height(long* height) override;
  STDMETHODIMP put_Owner(OAHWND owner) override;
  STDMETHODIMP get_Owner(OAHWND* owner) override;
  STDMETHODIMP put_MessageDrain(OAHWND drain) override;
  STDMETHODIMP get_MessageDrain(OAHWND* drain) override;
  STDMETHODIMP get_FullScreenMode(long* fullScreen) override;
  STDMETHODIMP put_FullScreenMode(long fullScreen) override;

  STDMETHODIMP get_AvgTimePerFrame(REFTIME* frameTime) override;
  STDMETHODIMP get_VideoWidth(long* width) override;
  STDMETHODIMP get_VideoHeight(long* height) override;
  STDMETHODIMP GetVideoSize(long* width, long* height) override;

private:
  IUnknown* m_pOwner;
  IFilterGraph* m_pGraph;
};
