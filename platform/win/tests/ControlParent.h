// A top-level window that keeps the notification codes its controls send, and the widget
// behind a window, for the tests of single controls.
#pragma once

#include "windows.h"

#include <QApplication>
#include <QWidget>
#include <vector>

// Searches the widgets for the one whose qzHwnd property holds the handle, and returns null if
// there is none or it has another class. A widget without the property reads as 0, so the handle
// must not be null.
template <class Widget> Widget* WidgetOfWindow(HWND window)
{
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->property("qzHwnd").value<quintptr>() == quintptr(window))
      return qobject_cast<Widget*>(widget);
  return nullptr;
}

class ControlParent {
public:
  ControlParent()
  {
    QzEnsureApplication();
    // Registered once for the whole process, as a second registration of the name would fail. If
    // it fails, window stays null.
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = Record;
      wc.lpszClassName = "ControlParent";
      return RegisterClass(&wc) != 0;
    }();
    if (registered)
      window = CreateWindowEx(0, "ControlParent", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                              nullptr, nullptr, nullptr);
    // Emptied after the window is made, so codes from an earlier test or from creation do not
    // count.
    Codes().clear();
  }
  ~ControlParent()
  {
    DestroyWindow(window);
    QzProcessPendingMessages();
  }
  ControlParent(const ControlParent&) = delete;
  ControlParent& operator=(const ControlParent&) = delete;

  // For a child window the menu argument carries the control id. The control is destroyed together
  // with the parent.
  HWND Child(LPCSTR className, DWORD style, int x, int y, int width, int height, int id = 7) const
  {
    return CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE | style, x, y, width, height, window,
                          reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr);
  }
  // The codes of WM_COMMAND and WM_NOTIFY, in the order they came.
  static std::vector<UINT>& Codes()
  {
    static std::vector<UINT> codes;
    return codes;
  }

  HWND window = nullptr;

private:
  static LRESULT Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
  {
    if (message == WM_COMMAND)
      Codes().push_back(HIWORD(wParam));
    else if (message == WM_NOTIFY)
      Codes().push_back(reinterpret_cast<NMHDR*>(lParam)->code);
    return DefWindowProc(window, message, wParam, lParam);
  }
};
