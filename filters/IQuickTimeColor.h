// The QuickTime source: its class, and the private interface through which its video pin
// is told the one colour it should offer.
#pragma once

#include "EColorFormat.h"

#include "streams.h"

DEFINE_GUID(CLSID_QuickTimeSource, 0x960F8E8B, 0x8861, 0x4C04, 0x90, 0x85, 0x49, 0xBE, 0xCC, 0x63, 0x5C, 0x99);
DEFINE_GUID(IID_IQuickTimeColor, 0x9E179C22, 0x314E, 0x4C97, 0xB0, 0xB2, 0xEA, 0xDA, 0x54, 0xAE, 0x93, 0xE7);

// 0 leaves the pin free to take any colour it can draw.
struct IQuickTimeColor : public IUnknown {
  STDMETHOD(SetColor)(EColorFormat colour) PURE;
  STDMETHOD(GetColor)(EColorFormat* colour) PURE;

protected:
  ~IQuickTimeColor() = default;
};
