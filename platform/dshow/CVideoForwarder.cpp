/*
 * Passes window and video calls on to a filter found in the graph. Each method wraps its call in a
 * lambda, and Forward searches the filters, runs the lambda on the first match and returns its
 * result. Nothing is cached between calls, so every call repeats the search. The two interfaces
 * are searched for separately and may therefore be answered by different filters.
 */
#include "CVideoForwarder.h"

namespace {

// Runs the call on the first filter that answers the interface; E_NOINTERFACE without one.
template <class Interface, class Call>
HRESULT Forward(IFilterGraph* graph, REFIID iid, Call call)
{
  IEnumFilters* filters = nullptr;
  if (FAILED(graph->EnumFilters(&filters)) || !filters)
    return E_NOINTERFACE;
  Interface* target = nullptr;
  IBaseFilter* filter = nullptr;
  ULONG fetched = 0;
  // The search stops at the first filter that answers, so the graph's enumeration order decides
  // when several could.
  while (!target && filters->Next(1, &filter, &fetched) == S_OK && fetched == 1) {
    // The pointer is reset after a failed query because the loop condition tests it.
    if (FAILED(filter->QueryInterface(iid, reinterpret_cast<void**>(&target))))
      target = nullptr;
    // The filter's reference can go at once, since a successful query gave the target a reference
    // of its own.
    filter->Release();
  }
  filters->Release();
  if (!target)
    return E_NOINTERFACE;
  // The target stays referenced until the call returns, and the method's own result goes back to
  // the caller unchanged.
  HRESULT result = call(target);
  target->Release();
  return result;
}

template <class Call>
HRESULT ToWindow(IFilterGraph* graph, Call call)
{
  return Forward<IVideoWindow>(graph, IID_IVideoWindow, call);
}

template <class Call>
HRESULT ToVideo(IFilterGraph* graph, Call call)
{
  return Forward<IBasicVideo>(graph, IID_IBasicVideo, call);
}

} // namespace

// Defines a one-argument method that calls the method of the same name on the window found.
// Getters fit the same pattern because their argument is a pointer, which is passed through as it
// is.
#define QZ_FORWARD_WINDOW(method, type, name)                                                 \
  STDMETHODIMP CVideoForwarder::method(type name)                                             \
  {                                                                                           \
    return ToWindow(m_pGraph, [&](IVideoWindow* window) { return window->method(name); });    \
  }

QZ_FORWARD_WINDOW(put_WindowStyle, long, style)
QZ_FORWARD_WINDOW(get_WindowStyle, long*, style)
QZ_FORWARD_WINDOW(put_Visible, long, visible)
QZ_FORWARD_WINDOW(get_Visible, long*, visible)
QZ_FORWARD_WINDOW(put_Left, long, left)
QZ_FORWARD_WINDOW(get_Left, long*, left)
QZ_FORWARD_WINDOW(put_Width, long, width)
QZ_FORWARD_WINDOW(get_Width, long*, width)
QZ_FORWARD_WINDOW(put_Top, long, top)
QZ_FORWARD_WINDOW(get_Top, long*, top)
QZ_FORWARD_WINDOW(put_Height, long, height)
QZ_FORWARD_WINDOW(get_Height, long*, height)
QZ_FORWARD_WINDOW(put_Owner, OAHWND, owner)
QZ_FORWARD_WINDOW(get_Owner, OAHWND*, owner)
QZ_FORWARD_WINDOW(put_MessageDrain, OAHWND, drain)
QZ_FORWARD_WINDOW(get_MessageDrain, OAHWND*, drain)
QZ_FORWARD_WINDOW(get_FullScreenMode, long*, fullScreen)
QZ_FORWARD_WINDOW(put_FullScreenMode, long, fullScreen)

STDMETHODIMP CVideoForwarder::get_AvgTimePerFrame(REFTIME* frameTime)
{
  // The IBasicVideo methods are written out because the macro searches for IVideoWindow and takes
  // a single argument, while GetVideoSize has two.
  return ToVideo(m_pGraph, [&](IBasicVideo* video) { return video->get_AvgTimePerFrame(frameTime); });
}

STDMETHODIMP CVideoForwarder::get_VideoWidth(long* width)
{
  return ToVideo(m_pGraph, [&](IBasicVideo* video) { return video->get_VideoWidth(width); });
}

STDMETHODIMP CVideoForwarder::get_VideoHeight(long* height)
{
  return ToVideo(m_pGraph, [&](IBasicVideo* video) { return video->get_VideoHeight(height); });
}

STDMETHODIMP CVideoForwarder::GetVideoSize(long* width, long* height)
{
  return ToVideo(m_pGraph, [&](IBasicVideo* video) { return video->GetVideoSize(width, height); });
}
