// Grabs a part of the screen into its frame, optionally with the mouse cursor drawn in: the
// whole screen, a rectangle, a window, or a rectangle around the cursor. The frame is the
// capture size rounded up to multiples of 8 pixels, padded with white, unless a fixed frame
// size was set through the feeder.
#pragma once

#include "CDcBitmapFeeder.h"
#include "EScreenCapture.h"

class CScreenCapture : public CDcBitmapFeeder {
public:
  CScreenCapture();

  // Clears a fixed frame size; a window capture without a window takes the foreground one.
  void SetCapture(EScreenCapture kind);
  EScreenCapture GetCapture() const { return mKind; }
  // The window's current size becomes the capture size; a window that grows beyond it
  // captures nothing until it is set again.
  void SetWindow(HWND window);
  HWND GetWindow() const { return mWindow; }
  void SetX(unsigned short x) { mX = x; }
  void SetY(unsigned short y) { mY = y; }
  void SetWidth(unsigned short width);
  void SetHeight(unsigned short height);
  void SetWantCursor(bool want) { mWantCursor = want; }
  bool GetWantCursor() const { return mWantCursor; }
  unsigned short GetScreenWidth() const { return mScreenWidth; }
  unsigned short GetScreenHeight() const { return mScreenHeight; }

  // The rectangle grabbed now, clamped to the screen for the current kind.
  unsigned short GetX();
  unsigned short GetY();
  unsigned short GetWidth();
  unsigned short GetHeight();

  unsigned short GetBitmapWidth() override;
  unsigned short GetBitmapHeight() override;

  // One frame; false when there is nothing to grab or no frame to grab into.
  bool Capture();
  // The cursor the screen shows now.
  HCURSOR GetCurrentCursor();

private:
  // A frame made for another size is made anew, so no grab or copy passes its end.
  void FitFrame();
  // Draws the cursor at its place in a grab whose top-left corner is (x, y).
  void DrawCursor(int x, int y);
  // The captured window's rectangle on the screen; false when it cannot be read.
  bool GetWindowRect(RECT* rect);

  EScreenCapture mKind = kCaptureScreen;
  HWND mWindow = nullptr;
  unsigned short mScreenWidth = 0;
  unsigned short mScreenHeight = 0;
  unsigned short mX = 0;
  unsigned short mY = 0;
  unsigned short mCaptureWidth = 0;
  unsigned short mCaptureHeight = 0;
  bool mWantCursor = false;
};
