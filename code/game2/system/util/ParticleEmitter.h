#pragma once
// An emitter of falling particles over a rectangle around a base point. Each particle is one quad, so the
// vertex budget grows by 4 per emission up to 8000; the owner lowers it as it retires particles.
#include <cstdint>

struct FallingParticle {
    uint8_t inUse;
    float position[3];
    float velocity[3];
    float scale;
};
static_assert(sizeof(FallingParticle) == 32);

struct ParticleEmitter {
    static constexpr int32_t kSlots = 2000;
    static constexpr int32_t kBudgetLimit = 8000;
    static constexpr int32_t kBudgetPerParticle = 4;

    // Takes the first free slot from the cursor on and places a particle in it with three draws of the game
    // random generator (x offset, z offset, scale); false when the budget is spent or no slot is free.
    bool Emit();

    float base[3];
    float halfWidth; // x
    float halfDepth; // z
    float height;    // added to the base y
    int32_t budget;
    uint32_t cursor;
    FallingParticle particles[kSlots];
};
