// The layer's Windows Media Format runtime: profiles, their streams and the profile manager.
#pragma once

#include "objbase.h"
#include "wmf_guids.h"
#include "wmf_interfaces.h"
