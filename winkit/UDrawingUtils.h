// The toolkit's drawing routines and its shared font and brushes. Fills and frames include
// the rectangle's right and bottom coordinates.
#pragma once

#include "RealPoint.h"
#include "afx.h"

class UDrawingUtils {
public:
  // Arial with a character height of 12 pixels in the desktop's character set.
  static CFont sFont;
  static CBrush sBlackBrush;
  static CBrush sLightYellowBrush;
  static bool sInitialized;

  // False when already done.
  static bool Initialize();
  static unsigned char GetDefaultCharSet();
  static CFont* GetFont();

  static void FillRect(CDC* dc, RECT* rect, unsigned long colour);
  static void FillRect(CDC* dc, RECT* rect, CBrush* brush);
  static void FrameRect(CDC* dc, RECT* rect, CBrush* brush);
  static void FrameRect(CDC* dc, RECT* rect);
  // With the current pen; the end point itself is not drawn.
  static void Line(CDC* dc, POINT& from, POINT& to);
  // The line, then an arrowhead of that length at `to`, filled with the current brush.
  static void LineWithArrow(CDC* dc, POINT& from, POINT& to, int size);
  // The whole bitmap centred on (x, y).
  static void DrawBitmap(CDC* dc, CBitmap* bitmap, short x, short y);
  // Invalidates the whole window without erasing it.
  static void Refresh(CWnd* window);

  static POINT TranslatePoint(RealPoint& point);
  static RealPoint TranslatePoint(POINT& point);
  static bool Equal(RealPoint& a, RealPoint& b);
};
