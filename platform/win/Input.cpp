#include "win_input.h"

#include <QGuiApplication>

SHORT GetKeyState(int virtualKey)
{
  if (!QGuiApplication::instance())
    return 0;
  Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
  Qt::KeyboardModifier wanted = virtualKey == VK_SHIFT     ? Qt::ShiftModifier
                                : virtualKey == VK_CONTROL ? Qt::ControlModifier
                                : virtualKey == VK_MENU    ? Qt::AltModifier
                                                           : Qt::NoModifier;
  return wanted != Qt::NoModifier && modifiers.testFlag(wanted) ? SHORT(0x8000) : 0;
}
