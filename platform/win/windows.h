// The layer's Windows API: every part of it that the system calls on.
#pragma once

#include "win_types.h"
#include "win_nls.h"
#include "win_input.h"
#include "win_error.h"
#include "win_kernel.h"
#include "win_version.h"
#include "win_geometry.h"
#include "win_bitmap.h"
#include "win_registry.h"
#include "win_thread.h"
#include "win_overlapped.h"
#include "win_mmsystem.h"
#include "win_findfile.h"
#include "win_profile.h"
#include "win_shell.h"
#include "win_atom.h"
