// The left, top, width and height of one window in a section of the skin's "skin.ini",
// loaded and saved when the skin folder broadcasts.
#pragma once

#include "CListener.h"
#include "CRegistry.h"

class CWnd;

class CSkinLocation : public CListener {
public:
  // Listens to the skin folder that exists now, if any.
  explicit CSkinLocation(const char* section);
  CSkinLocation(const CSkinLocation&) = delete;
  CSkinLocation& operator=(const CSkinLocation&) = delete;
  ~CSkinLocation() override = default;

  bool ListenToMessage(long message, const void* p, const void* q) override;
  // Both go through the skin folder that exists when they run; false without one. A key
  // missing from the file keeps its coordinate.
  virtual bool Load();
  virtual bool Save();

  void SetLeft(unsigned long left) { mLeft = left; }
  void SetTop(unsigned long top) { mTop = top; }
  void SetWidth(unsigned long width) { mWidth = width; }
  void SetHeight(unsigned long height) { mHeight = height; }
  unsigned long GetLeft() { return mLeft; }
  unsigned long GetTop() { return mTop; }
  unsigned long GetWidth() { return mWidth; }
  unsigned long GetHeight() { return mHeight; }

private:
  // Points the four values at the current folder's file; false without a folder.
  bool UseCurrentFolder();

  CRegistry mLeftValue;
  CRegistry mTopValue;
  CRegistry mWidthValue;
  CRegistry mHeightValue;
  unsigned long mLeft = 0;
  unsigned long mTop = 0;
  unsigned long mWidth = 0;
  unsigned long mHeight = 0;
};

// A skin location that is the place of a window in its parent's client area.
class CSkinWindowLocation : public CSkinLocation {
public:
  CSkinWindowLocation(const char* section, CWnd* window);

  void SetWindow(CWnd* window);
  // Takes the window's rectangle in its parent while the window exists; call it before a save.
  void GetWindowInfo();
  // Moves the window to the loaded place; false without a window.
  bool Load() override;

private:
  CWnd* mWindow;
};
