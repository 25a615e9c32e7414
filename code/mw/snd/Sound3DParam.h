#pragma once
// The 40-byte argument a 3D sound keeps (its ambient argument): where its actor is and moves, and how the
// archive says it decays and shifts its pitch.
#include <cstdint>

#include "mw/math/MathTypes.h"

namespace mw::snd {

struct Sound3DParam {
    // Control flags: what the 3D computation leaves alone.
    static constexpr uint32_t kCtrlVolume = 1u << 0;
    static constexpr uint32_t kCtrlPan = 1u << 1;
    static constexpr uint32_t kCtrlSurroundPan = 1u << 2;
    static constexpr uint32_t kCtrlPriority = 1u << 3;
    // Decay curves; any other value means no decay.
    static constexpr uint8_t kDecayCurveExponential = 1;
    static constexpr uint8_t kDecayCurveLinear = 2;

    math::VEC3 position{0.0f, 0.0f, 0.0f};
    math::VEC3 velocity{0.0f, 0.0f, 0.0f};
    uint32_t ctrlFlag = 0;
    uint8_t decayCurve = kDecayCurveExponential;
    uint8_t decayRatio = 128;  // in 1/256
    uint8_t dopplerFactor = 0; // in 1/32; 0: no Doppler
    uint8_t reserved = 0;
    uint32_t actorUserParam = 0;
    uint32_t soundUserParam = 0;
};
static_assert(sizeof(Sound3DParam) == 40);

} // namespace mw::snd
