// What the layer's controls share: notifications that only a user's action sends, text
// copies into callers' buffers, and the registration of a built-in control class.
#pragma once

#include "WindowObject.h"

#include <QString>

namespace QzControls {

// A change from code runs under this guard, so a signal it raises notifies no one.
struct StFromCode {
  explicit StFromCode(HWND window) : mWindow(window) { sFromCode++; }
  ~StFromCode() { sFromCode--; }
  static int sFromCode;
  HWND mWindow;
};

// WM_COMMAND with the code to the control's parent.
void Notify(HWND control, WORD code);
// WM_NOTIFY with a bare header to the control's parent.
LRESULT NotifyParent(HWND control, UINT code);
// WM_NOTIFY with a record that starts with its header, which this fills in.
LRESULT NotifyParent(HWND control, UINT code, NMHDR* header);
// The text cut to size - 1 bytes into the buffer; answers the bytes copied.
LRESULT CopyText(const QString& text, WPARAM size, LPARAM buffer);
QString TextParam(LPARAM text);
QzWindowClass* BuiltIn(LPCSTR name, WNDPROC procedure, QWidget* (*createWidget)(HWND, QWidget*));

template <class T> T* WidgetOf(HWND window)
{
  return qobject_cast<T*>(window->widget.data());
}

} // namespace QzControls
