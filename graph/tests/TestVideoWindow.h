// A video window of 320 by 240 inside a shown top-level window, as the program's panels hold
// one, and what it shows read back by grabbing.
#pragma once

#include "CDirectShowWindow.h"

#include <QColor>
#include <QImage>

#include <functional>

class CTestVideoWindow {
public:
  CTestVideoWindow();
  ~CTestVideoWindow();
  CTestVideoWindow(const CTestVideoWindow&) = delete;
  CTestVideoWindow& operator=(const CTestVideoWindow&) = delete;

  CDirectShowWindow* Window() { return &mWindow; }
  QImage Grab();
  // Delivers messages until the picture at the centre satisfies the test; false after five
  // seconds.
  bool WaitForCentre(const std::function<bool(QColor)>& test);

private:
  HWND mParent = nullptr;
  CDirectShowWindow mWindow;
};

bool IsRed(QColor colour);
bool IsBlue(QColor colour);
bool IsBlack(QColor colour);
