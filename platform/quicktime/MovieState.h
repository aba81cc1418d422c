// What the movie calls share inside the layer: whether a session is entered, and the
// calling thread's last result.
#pragma once

#include "qt_types.h"

bool MoviesEntered();
// Records the result for GetMoviesError and answers it.
OSErr SetMoviesError(OSErr result);
