#include "KeyboardState.h"

namespace {

// A handler may run a nested loop that reads further keys; each restores the one it hid.
thread_local const QzKeyboardState* tCurrent = nullptr;

}  // namespace

QzKeyboardState::QzKeyboardState(Qt::KeyboardModifiers modifiers) : mModifiers(modifiers), mOuter(tCurrent)
{
  tCurrent = this;
}

QzKeyboardState::~QzKeyboardState()
{
  tCurrent = mOuter;
}

const QzKeyboardState* QzKeyboardState::Current()
{
  return tCurrent;
}
