// The slide list and the size of the frames the slides are rendered into, as they pass from
// a slide show administrator to its input group and on to the slide show filter.
#pragma once

#include "CPointerList.h"
#include "afx.h"

class CSlideShowHandler {
public:
  struct SSlideEntry {
    CString path;
    // The picture's width over its height, as the document gives it.
    double aspectRatio;
    double seconds;
  };

  CSlideShowHandler() = default;
  CSlideShowHandler(const CSlideShowHandler& other);
  CSlideShowHandler& operator=(const CSlideShowHandler& other);
  virtual ~CSlideShowHandler();

  void AddSlide(const char* path, double aspectRatio, double duration);
  void ResetSlides();
  int GetSlideCount() const { return mSlides.GetItemCount(); }
  // NULL outside the list.
  const SSlideEntry* GetSlide(int index) const;

  void SetSlideWidth(unsigned short width) { mSlideWidth = width; }
  void SetSlideHeight(unsigned short height) { mSlideHeight = height; }
  unsigned short GetSlideWidth() const { return mSlideWidth; }
  unsigned short GetSlideHeight() const { return mSlideHeight; }

  // Moves the slides and the frame size to the target: they are appended to its own slides,
  // and this list is emptied, also without a target. Moving into itself changes nothing.
  void CopySlideShowInfoTo(CSlideShowHandler* target);

private:
  void AppendSlidesTo(CSlideShowHandler* target) const;

  CPointerList mSlides;
  unsigned short mSlideWidth = 320;
  unsigned short mSlideHeight = 240;
};
