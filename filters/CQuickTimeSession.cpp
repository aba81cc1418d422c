/*
 * Starts QuickTime for Windows in two steps and undoes the first if the second fails.
 */
#include "CQuickTimeSession.h"

CQuickTimeSession::CQuickTimeSession()
{
  if (InitializeQTML(0) != noErr)
    return;
  if (EnterMovies() == noErr)
    mEntered = true;
  else
    TerminateQTML();
}

CQuickTimeSession::~CQuickTimeSession()
{
  if (!mEntered)
    return;
  ExitMovies();
  TerminateQTML();
}
