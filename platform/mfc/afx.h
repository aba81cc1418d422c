// The layer's application framework: every part of it that the system calls on.
#pragma once

#include "windows.h"
#include "CString.h"
