#pragma once
// The game's quaternion record and the blend rule its rotation interpolations share.
#include <cstdint>
#include <type_traits>

#include "console/mtx/MtxTypes.h"

// (x, y, z, w), w the scalar part, followed in the record by one word that SetIdentity clears.
struct Quaternion {
    float x, y, z, w;
    uint32_t tail;

    void SetIdentity();
};
static_assert(sizeof(Quaternion) == 20 && std::is_trivially_default_constructible_v<Quaternion>);

// Weight 1 - t on p and t on q, along the shorter arc: when p . q < 0 the q term is negated. Spherical
// weights sin((1 - t) theta) / sin theta and sin(t theta) / sin theta, theta = acos |p . q|, while
// |p . q| <= 0.99999; closer than that the weights are 1 - t and t. The result is not normalised.
Quat QuatBlendShortArc(const Quat& p, const Quat& q, float t);
