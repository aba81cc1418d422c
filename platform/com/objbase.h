// The layer's COM: identifiers, result codes, interfaces and the run-time.
#pragma once

#include "com_error.h"
#include "com_guid.h"
#include "com_unknown.h"
#include "com_runtime.h"
#include "com_object.h"
#include "com_stream.h"
#include "com_variant.h"
