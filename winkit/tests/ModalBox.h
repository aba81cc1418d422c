// Answers modal boxes as a user would: an action runs once the next box is open.
#pragma once

#include "afx.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// The box that is open now, or null.
inline HWND OpenBox()
{
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && widget->property("qzHwnd").isValid())
      if (auto window = reinterpret_cast<HWND>(widget->property("qzHwnd").value<quintptr>()); IsWindow(window))
        return window;
  return nullptr;
}

// Runs the action with the box once the box's loop runs; without a box the action gets null.
inline void WhenBoxOpens(std::function<void(HWND)> action)
{
  QTimer::singleShot(0, [action] { action(OpenBox()); });
}

inline QWidget* WidgetOfWindow(HWND window)
{
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->property("qzHwnd").value<quintptr>() == quintptr(window))
      return widget;
  return nullptr;
}

// A click on one of the box's buttons.
inline void Click(HWND box, int id)
{
  SendMessage(GetDlgItem(box, id), BM_CLICK, 0, 0);
}

inline CString TextOf(HWND window)
{
  char text[512] = {0};
  GetWindowText(window, text, sizeof text);
  return CString(text);
}
