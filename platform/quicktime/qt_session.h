// The movie session of a process: initialised once per caller and counted.
#pragma once

#include "qt_types.h"

OSErr InitializeQTML(long flags);
void TerminateQTML();
// Movie calls fail with movieToolboxUninitialized outside an entered session.
OSErr EnterMovies();
void ExitMovies();
