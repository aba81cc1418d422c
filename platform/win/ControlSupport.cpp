/*
 * Sends a control's notifications to its parent window and moves text between QString and the
 * UTF-8 buffers that messages carry. Both kinds of notification pass the same gate: nothing goes
 * out while an StFromCode guard exists, when the control is no longer live, or when it has no
 * parent. BuiltIn ties a window procedure and a widget factory to a class name and registers the
 * three together.
 */
#include "ControlSupport.h"

#include <algorithm>
#include <cstring>

namespace QzControls {

// A count, so guards can nest: with two alive it is 2, and notifications resume when both are
// gone. It is shared by every control, whichever window a guard names.
int StFromCode::sFromCode = 0;

void Notify(HWND control, WORD code)
{
  if (StFromCode::sFromCode || !QzIsLive(control) || !control->parent)
    return;
  SendMessage(control->parent, WM_COMMAND, MAKEWPARAM(WORD(control->id), code), reinterpret_cast<LPARAM>(control));
}

LRESULT NotifyParent(HWND control, UINT code)
{
  NMHDR header{};
  return NotifyParent(control, code, &header);
}

LRESULT NotifyParent(HWND control, UINT code, NMHDR* header)
{
  if (StFromCode::sFromCode || !QzIsLive(control) || !control->parent)
    return 0;
  *header = NMHDR{control, control->id, code};
  return SendMessage(control->parent, WM_NOTIFY, control->id, reinterpret_cast<LPARAM>(header));
}

LRESULT CopyText(const QString& text, WPARAM size, LPARAM buffer)
{
  QByteArray bytes = text.toUtf8();
  if (!buffer || size == 0)
    return 0;
  // One byte stays free for the terminator: "hello" with size 4 copies 3 bytes, puts 0 at index 3
  // and answers 3.
  size_t length = std::min(size_t(bytes.size()), size_t(size) - 1);
  std::memcpy(reinterpret_cast<char*>(buffer), bytes.constData(), length);
  reinterpret_cast<char*>(buffer)[length] = 0;
  return LRESULT(length);
}

QString TextParam(LPARAM text)
{
  return QString::fromUtf8(text ? reinterpret_cast<const char*>(text) : "");
}

QzWindowClass* BuiltIn(LPCSTR name, WNDPROC procedure, QWidget* (*createWidget)(HWND, QWidget*))
{
  auto* windowClass = new QzWindowClass;
  windowClass->name = name;
  // Points into the class's own string, so the name has to be set first and left unchanged.
  windowClass->wc.lpszClassName = windowClass->name.c_str();
  windowClass->wc.lpfnWndProc = procedure;
  windowClass->createWidget = createWidget;
  QzRegisterBuiltInClass(windowClass);
  return windowClass;
}

} // namespace QzControls
