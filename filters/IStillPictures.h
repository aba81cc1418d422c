// The still-pictures source: its class and the interface through which the engine gives it
// the slide list and the frame.
#pragma once

#include "EColorFormat.h"

#include "streams.h"

DEFINE_GUID(CLSID_StillPicturesSource, 0x817983C2, 0x9CD0, 0x4BAE, 0x88, 0x84, 0x48, 0x99, 0x1F, 0x78, 0xC3, 0xAA);
DEFINE_GUID(IID_IStillPictures, 0x6A62FE38, 0x6AAD, 0x4060, 0xB2, 0x49, 0xF4, 0xDA, 0x6D, 0x49, 0x22, 0x2F);

// Set while the graph is stopped; every method answers S_OK unless said otherwise.
struct IStillPictures : public IUnknown {
  STDMETHOD(Reset)() PURE;
  // E_INVALIDARG for a path longer than a slide record holds.
  STDMETHOD(AddFile)(const char* path, double duration, double aspectRatio) PURE;
  STDMETHOD(SetColor)(EColorFormat colour) PURE;
  STDMETHOD(SetBitmapWidth)(unsigned short width) PURE;
  STDMETHOD(SetBitmapHeight)(unsigned short height) PURE;
  STDMETHOD(SetAspectRatio)(double aspectRatio) PURE;
  STDMETHOD(GetFileCount)(int* count) PURE;
  // Copies at most size - 1 bytes of the path and a zero; E_FAIL without such a slide.
  STDMETHOD(GetFile)(int index, char* path, int size, double* duration, double* aspectRatio) PURE;
  STDMETHOD(GetColor)(int* colour) PURE;
  STDMETHOD(GetBitmapWidth)(short* width) PURE;
  STDMETHOD(GetBitmapHeight)(short* height) PURE;
  STDMETHOD(GetAspectRatio)(double* aspectRatio) PURE;

protected:
  ~IStillPictures() = default;
};
