// The screen-capture source: its class, the interface through which the engine and the
// property page set what it grabs, and the page's class.
#pragma once

#include "streams.h"

DEFINE_GUID(CLSID_ScreenCaptureSource, 0x282C96D3, 0x8849, 0x457E, 0x88, 0x1E, 0x07, 0x49, 0xE5, 0x0E, 0x5F, 0xFF);
DEFINE_GUID(IID_IScreenCaptureConfig, 0x259414AB, 0x1750, 0x4E35, 0x86, 0x6B, 0xFF, 0xA3, 0x8B, 0xDE, 0x51, 0x6E);
DEFINE_GUID(CLSID_ScreenCapturePropertyPage, 0x24740944, 0xDECB, 0x4C03, 0xA8, 0x29, 0x28, 0x3B, 0x31, 0xCD, 0x00,
            0xBD);

// Every method answers S_OK unless said otherwise.
struct IScreenCaptureConfig : public IUnknown {
  // An EScreenCapture kind: 0 screen, 100 rectangle, 101 window, 102 the area around the cursor.
  STDMETHOD(SetCapture)(int kind) PURE;
  // The window of kind 101.
  STDMETHOD(SetWindow)(HWND window) PURE;
  // The rectangle of kinds 100 and 102.
  STDMETHOD(SetX)(unsigned short x) PURE;
  STDMETHOD(SetY)(unsigned short y) PURE;
  STDMETHOD(SetWidth)(unsigned short width) PURE;
  STDMETHOD(SetHeight)(unsigned short height) PURE;
  // Whether the mouse cursor is drawn into the frames.
  STDMETHOD(SetCaptureCursor)(bool capture) PURE;
  // The getters answer E_FAIL for a null pointer; the area is the one in effect for the kind.
  STDMETHOD(GetCapture)(int* kind) PURE;
  STDMETHOD(GetX)(short* x) PURE;
  STDMETHOD(GetY)(short* y) PURE;
  STDMETHOD(GetWidth)(short* width) PURE;
  STDMETHOD(GetHeight)(short* height) PURE;
  STDMETHOD(GetCaptureCursor)(bool* capture) PURE;

protected:
  ~IScreenCaptureConfig() = default;
};
