// A decoder of the layer under a class identifier of its own: the DMO wrapper around a
// decoding media object that takes the codecs of the class, with no media object to load.
#pragma once

#include "CDmoRegistry.h"
#include "CDmoWrapperFilter.h"

// One decoder class: its media object's entry (with the class identifier) and its name.
struct SDecoderClass {
  SDmoEntry entry;
  const TCHAR* name;
};

class CDecoderFilter : public CDmoWrapperFilter {
public:
  CDecoderFilter(LPUNKNOWN outer, const SDecoderClass& decoder);

  // It is not a wrapper that can be initialised.
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;
};

// A decoder made under one class.
template <const SDecoderClass* TClass>
class TDecoderFilter : public CDecoderFilter {
public:
  explicit TDecoderFilter(LPUNKNOWN outer) : CDecoderFilter(outer, *TClass) {}
};
