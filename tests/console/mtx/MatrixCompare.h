#pragma once
// Bit-for-bit equality of two matrices: the routines under test must give exactly the values of the
// reference path, not values that are merely close.
#include <cstring>

#include "console/mtx/Mtx34.h"

inline bool Same(const Mtx34& a, const Mtx34& b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}
