// The source filter that turns a list of picture files into a timed video stream.
#pragma once

#include "CStillPicturesPin.h"

class CStillPicturesSource : public CSource {
public:
  CStillPicturesSource(LPUNKNOWN outer, HRESULT* result);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

private:
  CStillPicturesPin* mPin;
};
