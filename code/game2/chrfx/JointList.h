#pragma once
// The joints of the beam dragon's body: a fixed-capacity list of joint records that can be pushed at the
// back, at the front or in second place (the earlier records moving one place back, the last one dropping
// out) and trimmed at the end. Operations that would reach past the capacity or below the first record do
// nothing. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

// One joint: a point with its forward and up axes, a wobble counter, the dragon's counter when it was
// made, a width factor and whether stage ground lies straight below or above it.
struct EffectParticle {
    Vec3 position{};
    Vec3 forward{};
    Vec3 up{};
    int32_t phase = 0;
    int32_t stamp = 0;
    float scale = 1.0f;
    uint8_t grounded = 0;

    // Position and axes zeroed, scale 1, not grounded, a fresh wobble counter of 0 to 30 (the C library's
    // generator); the stamp stays.
    void Reset();
};

class JointList {
public:
    JointList() = default;
    ~JointList() { Free(); }
    JointList(const JointList&) = delete;
    JointList& operator=(const JointList&) = delete;

    // Capacity n with every record reset; no record counted.
    void Reserve(int32_t n);
    // The other list's records and count (storage made anew when the capacities differ).
    void Assign(const JointList& other);
    EffectParticle& At(int32_t i) { return storage[i]; }
    const EffectParticle& At(int32_t i) const { return storage[i]; }
    // No record counted, record 0 zeroed.
    void Clear();
    // At the count; nothing when full.
    void PushBack(const EffectParticle& joint);
    // Every record one place back (the last of the capacity dropping out), the new one at 0; the count
    // grows up to the capacity.
    void PushFront(const EffectParticle& joint);
    // The same with record 0 kept: the new one goes to place 1. Nothing with a capacity below 2.
    void PushSecond(const EffectParticle& joint);
    // The last counted record reset and no longer counted; nothing when empty.
    void RemoveLast();
    void Free();

    bool Full() const { return count >= capacity; }

    int32_t count = 0;
    EffectParticle* storage = nullptr;
    int32_t capacity = 0;

private:
    // Records from `from` on move one place back; the last of the capacity drops out.
    void ShiftBack(int32_t from);
};
