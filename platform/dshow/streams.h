// The base classes filters are built from, with the interfaces they implement.
#pragma once

#include "dshow.h"
#include "CUnknown.h"
#include "CCritSec.h"
#include "CAMThread.h"
#include "CMediaType.h"
#include "CBaseFilter.h"
#include "CBasePin.h"
#include "CMemAllocator.h"
#include "CSource.h"
#include "CFactoryTemplate.h"
