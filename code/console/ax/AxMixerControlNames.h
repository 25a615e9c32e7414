#pragma once
// The debug text of a mixer-control word: the names of its set bits in bit order, joined by "|"; bits
// without a name are left out, and a word without named bits gives the empty string.
#include <cstdint>

#include "engine/core/String.h"

String AxMixCtrlToString(uint32_t mixerControl);
