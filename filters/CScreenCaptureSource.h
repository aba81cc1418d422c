// The live source filter that grabs the screen, a rectangle, a window or the area around
// the cursor at 25 frames per second.
#pragma once

#include "CScreenCapturePin.h"

class CScreenCaptureSource : public CSource {
public:
  CScreenCaptureSource(LPUNKNOWN outer, HRESULT* result);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

private:
  CScreenCapturePin* mPin;
};
