#pragma once
// The middleware's plain maths records: 32-bit floats in row order. A 3 x 4 matrix keeps its rotation and
// scale in columns 0 to 2 and its translation in column 3, and acts on column vectors (p' = M p + t). The
// records the console maths library shares are its own.
#include "console/mtx/MtxTypes.h"

namespace mw::math {

struct VEC2 {
    float x, y;
};

using VEC3 = ::Vec3;

struct VEC4 {
    float x, y, z, w;
};

using QUAT = ::Quat;

struct MTX33 {
    float m[3][3];
};

using MTX34 = ::Mtx34;
using MTX44 = ::Mtx44;

} // namespace mw::math
