/*
 * Answers key state from three sources: the desktop's indicators for the lock keys, the key
 * message being handled for Shift, Ctrl and Alt, and the live keyboard when no message is being
 * handled.
 */
#include "win_input.h"

#include "KeyboardState.h"
#include "X11Desktop.h"

#include <QGuiApplication>

SHORT GetKeyState(int virtualKey)
{
  const char* lock = virtualKey == VK_CAPITAL  ? "Caps Lock"
                     : virtualKey == VK_NUMLOCK ? "Num Lock"
                     : virtualKey == VK_SCROLL  ? "Scroll Lock"
                                                : nullptr;
  // A lit lock sets the low toggle bit; whether the key is held down is not reported.
  if (lock) {
    X11Desktop* desktop = X11Desktop::Get();
    return desktop && desktop->IsIndicatorOn(lock) ? 1 : 0;
  }
  const QzKeyboardState* reading = QzKeyboardState::Current();
  if (!reading && !QGuiApplication::instance())
    return 0;
  Qt::KeyboardModifiers modifiers = reading ? reading->Modifiers() : QGuiApplication::queryKeyboardModifiers();
  Qt::KeyboardModifier wanted = virtualKey == VK_SHIFT     ? Qt::ShiftModifier
                                : virtualKey == VK_CONTROL ? Qt::ControlModifier
                                : virtualKey == VK_MENU    ? Qt::AltModifier
                                                           : Qt::NoModifier;
  // The high bit makes the SHORT negative, so a held key can be tested with < 0.
  return wanted != Qt::NoModifier && modifiers.testFlag(wanted) ? SHORT(0x8000) : 0;
}
