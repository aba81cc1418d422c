// The screen-capture source's property page: what to grab, the rectangle and whether the
// cursor is drawn in. Typed values outside the screen are not taken.
#pragma once

#include "CBasePropertyPage.h"
#include "IScreenCaptureConfig.h"

class CScreenCapturePropertyPage : public CBasePropertyPage {
public:
  enum {
    kTitleId = 100,
    kTemplateId = 101,
    kXEdit = 1000,
    kYEdit = 1001,
    kWidthEdit = 1002,
    kHeightEdit = 1003,
    kCursorCheck = 1004,
    kTypeCombo = 1005,
  };

  CScreenCapturePropertyPage(LPUNKNOWN outer, HRESULT* result);
  ~CScreenCapturePropertyPage() override;

  // E_NOINTERFACE for an object without IScreenCaptureConfig.
  HRESULT OnConnect(IUnknown* object) override;
  HRESULT OnDisconnect() override;
  // The rectangle first, then the kind; E_UNEXPECTED while no object is connected.
  HRESULT OnApplyChanges() override;
  INT_PTR OnReceiveMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void ShowValues(HWND dialog);
  // Stores a typed value that parses, lies in its range and differs from the stored one.
  void ReadEdit(HWND dialog, int id);

  IScreenCaptureConfig* mConfig = nullptr;
  int mKind = 0;
  short mX = 0;
  short mY = 0;
  short mWidth = 320;
  short mHeight = 240;
  bool mCaptureCursor = true;
};
