// FSSpec file records made from native paths.
#pragma once

#include "qt_types.h"

// The whole path goes into the FSSpec; bdNamErr when it does not fit, fnfErr when
// no such file exists.
OSErr NativePathNameToFSSpec(const char* path, FSSpec* spec, long flags);
