// The layer's movie calls: sessions, movie files, tracks, media samples, offscreen pictures
// and sound conversion, reading movie files through FFmpeg.
#pragma once

#include "qt_types.h"
#include "qt_memory.h"
#include "qt_files.h"
#include "qt_session.h"
#include "qt_gworld.h"
#include "qt_movies.h"
#include "qt_sound.h"
