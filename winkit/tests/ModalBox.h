// Answers modal boxes as a user would: an action runs once the next box is open.
#pragma once

#include "afx.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// The modal box that is open now, or null; modeless windows such as a main frame are not it.
inline HWND OpenBox()
{
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && widget->isModal() && widget->property("qzHwnd").isValid())
      if (auto window = reinterpret_cast<HWND>(widget->property("qzHwnd").value<quintptr>()); IsWindow(window))
        return window;
  return nullptr;
}

// Runs the action with the box once it is open, looking again for a second while none
// is; the action gets null when no box opened.
inline void WhenBoxOpens(std::function<void(HWND)> action, int triesLeft = 100)
{
  QTimer::singleShot(triesLeft == 100 ? 0 : 10, [action, triesLeft] {
    HWND box = OpenBox();
    if (!box && triesLeft > 0)
      WhenBoxOpens(action, triesLeft - 1);
    else
      action(box);
  });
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
