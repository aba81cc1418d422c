// The video renderer's window and picture size, which the graph manager hands on to the
// renderer of the moment. The automation methods and the properties the system never uses
// are left out.
#pragma once

#include "com_unknown.h"
#include "dshow_interfaces.h"

DEFINE_STREAMS_IID(IID_IVideoWindow, 0x56A868B4);
DEFINE_STREAMS_IID(IID_IBasicVideo, 0x56A868B5);
DEFINE_GUID(CLSID_VideoRenderer, 0x70E102B0, 0x5556, 0x11CE, 0x97, 0xC0, 0x00, 0xAA, 0x00, 0x55, 0x59, 0x5A);

#define OATRUE (-1)
#define OAFALSE (0)

typedef double REFTIME;

struct IVideoWindow : public IUnknown {
  STDMETHOD(put_WindowStyle)(long style) PURE;
  STDMETHOD(get_WindowStyle)(long* style) PURE;
  STDMETHOD(put_Visible)(long visible) PURE;
  STDMETHOD(get_Visible)(long* visible) PURE;
  STDMETHOD(put_Left)(long left) PURE;
  STDMETHOD(get_Left)(long* left) PURE;
  STDMETHOD(put_Width)(long width) PURE;
  STDMETHOD(get_Width)(long* width) PURE;
  STDMETHOD(put_Top)(long top) PURE;
  STDMETHOD(get_Top)(long* top) PURE;
  STDMETHOD(put_Height)(long height) PURE;
  STDMETHOD(get_Height)(long* height) PURE;
  STDMETHOD(put_Owner)(OAHWND owner) PURE;
  STDMETHOD(get_Owner)(OAHWND* owner) PURE;
  STDMETHOD(put_MessageDrain)(OAHWND drain) PURE;
  STDMETHOD(get_MessageDrain)(OAHWND* drain) PURE;
  STDMETHOD(get_FullScreenMode)(long* fullScreen) PURE;
  STDMETHOD(put_FullScreenMode)(long fullScreen) PURE;
};

struct IBasicVideo : public IUnknown {
  STDMETHOD(get_AvgTimePerFrame)(REFTIME* frameTime) PURE;
  STDMETHOD(get_VideoWidth)(long* width) PURE;
  STDMETHOD(get_VideoHeight)(long* height) PURE;
  STDMETHOD(GetVideoSize)(long* width, long* height) PURE;
};
