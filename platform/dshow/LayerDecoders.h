// The layer's own filters that Connect puts between two pins that do not connect directly.
#pragma once

#include "CFilterMapper.h"

#include <vector>

// The colour converter, then the decoders, the specific ones before the AVI decompressor
// that takes every video codec; in the order Connect tries them.
void ListLayerIntermediates(std::vector<CRegisteredFilter>& filters);
