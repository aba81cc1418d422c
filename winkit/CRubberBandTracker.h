// The rubber band that the screen pickers drag out: it tracks the mouse from the press to
// the release, with the mouse captured by the picker's window, and draws on the screen.
#pragma once

#include "CDragIndicator.h"

#include <memory>

class CRubberBandTracker {
public:
  CRubberBandTracker() = default;
  CRubberBandTracker(const CRubberBandTracker&) = delete;
  CRubberBandTracker& operator=(const CRubberBandTracker&) = delete;
  ~CRubberBandTracker() { Reset(); }

  // When not tracking: tracks, with the mouse captured by the window.
  void StartTracking(HWND window);
  // Erases and forgets the band.
  void Reset();
  bool IsTracking() const { return mTracking; }

  // The press: while tracking without a band, a band on the window starts at the point.
  void Press(HWND window, POINT screenPoint);
  // The band's second corner follows the mouse.
  void Move(POINT screenPoint);
  // The release: with a band, its normalised rectangle to the point; the band goes, the mouse
  // is released and tracking ends. False without a band.
  bool Release(POINT screenPoint, RECT& rect);

private:
  bool mTracking = false;
  std::unique_ptr<CDragIndicator> mBand;
};
