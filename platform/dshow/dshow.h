// The layer's streaming architecture: interfaces, identifiers, formats, codes and events.
#pragma once

#include "objbase.h"
#include "dshow_errors.h"
#include "dshow_events.h"
#include "dshow_formats.h"
#include "dshow_guids.h"
#include "dshow_interfaces.h"
#include "dshow_video.h"
#include "dshow_devices.h"
