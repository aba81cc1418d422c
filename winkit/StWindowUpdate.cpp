/*
 * Locks drawing when constructed and unlocks it when destroyed; null does neither.
 */
#include "StWindowUpdate.h"

StWindowUpdate::StWindowUpdate(CWnd* window) : mWindow(window)
{
  if (mWindow)
    mWindow->LockWindowUpdate();
}

StWindowUpdate::~StWindowUpdate()
{
  if (mWindow)
    mWindow->UnlockWindowUpdate();
}
