// What a screen recording captures: the whole screen, a rectangle, a window or an area
// that follows the cursor, and whether the cursor is drawn in.
#pragma once

#include "CPersistObject.h"
#include "EScreenCapture.h"
#include "win_types.h"

class CScreenCaptureSetting : public CPersistObject {
  QZ_PERSIST_CLASS(CScreenCaptureSetting)

public:
  static const long kType = 'sccp';
  static const long kCaptureChanged = 'sccq';
  static const long kXChanged = 'sccr';
  static const long kYChanged = 'sccs';
  static const long kWidthChanged = 'scct';
  static const long kHeightChanged = 'sccu';
  static const long kCaptureCursorChanged = 'sccv';
  static const long kWindowChanged = 'sccw';

  CScreenCaptureSetting() = default;
  CScreenCaptureSetting(const CScreenCaptureSetting& other) = default;
  CScreenCaptureSetting& operator=(const CScreenCaptureSetting& other) = default;
  ~CScreenCaptureSetting() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CPersistObject::IsInstanceOf(type); }
  CPersistObject* Clone() const override { return new CScreenCaptureSetting(*this); }
  // The window is neither stored nor loaded: it lives only as long as this session.
  void SaveSelf(CPersistStorage& storage) override;
  // Sizes are stored as loaded; the consumers guard.
  void LoadSelf(CPersistStorage& storage) override;

  virtual EScreenCapture ValidateCapture(EScreenCapture capture) { return capture; }
  virtual void SideEffectCaptureChanged() {}
  virtual unsigned short ValidateX(unsigned short x) { return x; }
  virtual void SideEffectXChanged() {}
  virtual unsigned short ValidateY(unsigned short y) { return y; }
  virtual void SideEffectYChanged() {}
  virtual unsigned short ValidateWidth(unsigned short width) { return ValidateCaptureSize(width); }
  virtual void SideEffectWidthChanged() {}
  virtual unsigned short ValidateHeight(unsigned short height) { return ValidateCaptureSize(height); }
  virtual void SideEffectHeightChanged() {}
  virtual bool ValidateCaptureCursor(bool capture) { return capture; }
  virtual void SideEffectCaptureCursorChanged() {}
  virtual HWND ValidateWindow(HWND window) { return window; }
  virtual void SideEffectWindowChanged() {}

  bool SetCapture(EScreenCapture capture);
  EScreenCapture GetCapture() const { return mCapture; }
  // The rectangle's top-left corner, in pixels.
  bool SetX(unsigned short x);
  unsigned short GetX() const { return mX; }
  bool SetY(unsigned short y);
  unsigned short GetY() const { return mY; }
  // The size of the rectangle or of the area round the cursor.
  bool SetWidth(unsigned short width);
  unsigned short GetWidth() const { return mWidth; }
  bool SetHeight(unsigned short height);
  unsigned short GetHeight() const { return mHeight; }
  // Draw the mouse cursor into the captured frames.
  bool SetCaptureCursor(bool capture);
  bool GetCaptureCursor() const { return mCaptureCursor; }
  // The window a window capture takes.
  bool SetWindow(HWND window);
  HWND GetWindow() const { return mWindow; }

  // A capture side is a multiple of 8, rounded up; 0 stays 0, and sides beyond the last
  // multiple of 8 that fits in 16 bits, 65528, become 65528.
  static unsigned short ValidateCaptureSize(unsigned short size);

private:
  EScreenCapture mCapture = kCaptureScreen;
  unsigned short mX = 0;
  unsigned short mY = 0;
  unsigned short mWidth = 320;
  unsigned short mHeight = 240;
  bool mCaptureCursor = true;
  HWND mWindow = nullptr;
};
