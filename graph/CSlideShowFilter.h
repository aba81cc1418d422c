// The still-pictures source of the filter module, handed the slide list and the frame size of
// its CSlideShowHandler part when it is created.
#pragma once

#include "CInputFilter.h"
#include "CSlideShowHandler.h"

struct IStillPictures;

class CSlideShowFilter : public CInputFilter, public CSlideShowHandler {
public:
  CSlideShowFilter(CDirectShowGraph* graph, const char* name);
  ~CSlideShowFilter() override;

  // The slides move into the source: afterwards this list is empty. False when the source
  // cannot be made (nothing is held then) or refuses a slide (the source keeps the others).
  bool Create() override;
  void Release() override;

  CFilterPin* GetOutputPin() { return &mVideoOut; }

private:
  IStillPictures* mSlides = nullptr;
  CFilterPin mVideoOut;
};
