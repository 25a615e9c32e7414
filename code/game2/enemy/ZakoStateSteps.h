#pragma once
// Small steps the grunt states share: clamping a ratio, the engine's negated positions, a grunt's combat
// range by index and its locomotion mode.
#include "console/mtx/MtxTypes.h"
#include "game2/enemy/LocomotionMotion.h"
#include "game2/enemy/Zako.h"

namespace zako_steps {

// value held to 0..1; NaN gives 0.
inline float Clamp01(float value)
{
    return !(value > 0.0f) ? 0.0f : value > 1.0f ? 1.0f : value;
}

inline Vec3 Negated(const Vec3& v)
{
    return {-v.x, -v.y, -v.z};
}

inline float R(Zako& g, int32_t i)
{
    return g.GetCombatRange(i);
}

inline void Loco(Zako& g, int32_t mode)
{
    g.locomotion->SetMode(mode);
}

} // namespace zako_steps
