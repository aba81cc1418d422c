/*
 * SetCursor returns the cursor it replaces, which each guard keeps and sets again when destroyed.
 */
#include "StWaitCursor.h"

StWaitCursor::StWaitCursor() : mPrevious(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}

StWaitCursor::~StWaitCursor()
{
  SetCursor(mPrevious);
}

StSelectCursor::StSelectCursor() : mPrevious(SetCursor(LoadCursor(nullptr, IDC_SIZEALL))) {}

StSelectCursor::~StSelectCursor()
{
  SetCursor(mPrevious);
}
