// The mixer control of an audio capture filter's input pin (line-in, microphone ...): its
// operations in their slot order, up to the mix level.
#pragma once

#include "dshow.h"

DEFINE_GUID(IID_IAMAudioInputMixer, 0x54C39221, 0x8380, 0x11D0, 0xB3, 0xF0, 0x00, 0xAA, 0x00, 0x37, 0x61, 0xC5);

// The mix level that lets the device set its own gain.
#define AMF_AUTOMATICGAIN -1.0

struct IAMAudioInputMixer : public IUnknown {
  STDMETHOD(put_Enable)(BOOL enable) PURE;
  STDMETHOD(get_Enable)(BOOL* enable) PURE;
  STDMETHOD(put_Mono)(BOOL mono) PURE;
  STDMETHOD(get_Mono)(BOOL* mono) PURE;
  STDMETHOD(put_MixLevel)(double level) PURE;
  STDMETHOD(get_MixLevel)(double* level) PURE;
};
