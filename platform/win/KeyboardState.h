// The modifier keys as the key being read saw them. While a key message is read and
// handled, GetKeyState answers Shift, Ctrl and Alt from it, as the platform answers from the
// thread's input rather than from the keyboard at this moment.
#pragma once

#include <Qt>

class QzKeyboardState {
public:
  explicit QzKeyboardState(Qt::KeyboardModifiers modifiers);
  ~QzKeyboardState();
  QzKeyboardState(const QzKeyboardState&) = delete;
  QzKeyboardState& operator=(const QzKeyboardState&) = delete;

  // The state of the key read last on this thread that is still being handled, or null.
  static const QzKeyboardState* Current();
  Qt::KeyboardModifiers Modifiers() const { return mModifiers; }

private:
  Qt::KeyboardModifiers mModifiers;
  const QzKeyboardState* mOuter;
};
