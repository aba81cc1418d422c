// A small control from which the user drags onto any window on the screen, its own or
// another program's, and releases to pick it; the window under the mouse is outlined on the
// screen meanwhile. Each pick broadcasts kWindowPicked (p: the picker, q: null).
#pragma once

#include "CBroadcaster.h"
#include "CDragIndicator.h"
#include "afx.h"

#include <memory>

class CWindowPicker : public CWnd, public CBroadcaster {
public:
  static const long kWindowPicked = 88433342;
  enum { kIconId = 1028, kCursorId = 1029 };
  // The toolkit's resources that hold the picker's pictures.
  static constexpr const char* kResourceModule = "qzwinkit pickers";

  CWindowPicker();
  CWindowPicker(const CWindowPicker&) = delete;
  CWindowPicker& operator=(const CWindowPicker&) = delete;
  ~CWindowPicker() override;

  void StartTracking();
  // The window under the point is picked; the outline moves onto it unless it is maximised.
  void ProcessDrag(CPoint& screenPoint);
  void Reset();
  HWND GetWindow() const { return mPicked; }

protected:
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

private:
  void DragTo(CPoint clientPoint);

  HICON mIcon = nullptr;
  HCURSOR mCursor = nullptr;
  HCURSOR mPreviousCursor = nullptr;
  bool mTracking = false;
  std::unique_ptr<CDragIndicator> mOutline;
  HWND mPicked = nullptr;
};
