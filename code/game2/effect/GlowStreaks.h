#pragma once
// The glow effect's streaks: particles that start around a character and fly toward it, kept attached to
// the moving character and retired once they are within two steps of their target; and the unload half of
// the effect texture's residency. The effect task owns the lists; main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "libsrc2/ravav/render/GcTexture.h"

struct GlowStreak {
    GlowStreak* next = nullptr;
    GlowStreak* previous = nullptr;
    Vec3 position = {0, 0, 0};
    Vec3 direction = {0, 0, 0}; // unit
    Vec3 target = {0, 0, 0};
    int32_t alpha = 0;          // 0 to 255
    float travel = 0;           // grows each tick; sets the step length
    float growth = 0;           // added to travel, halved, each tick
    // Offsets from the position of the streak's four corners; a line draw joins corners 1 (head) and 2 (tail).
    Vec3 corners[4] = {};
};

struct GlowStreakSet {
    static constexpr uint8_t kFlagRunA = 0x08;
    static constexpr uint8_t kFlagRunB = 0x10;
    static constexpr uint8_t kFlagFrozen = 0x40;

    uint8_t flags = 0;
    // The two live lists, each ending at a node whose next link is null, and their counts.
    GlowStreak* lists[2] = {nullptr, nullptr};
    int32_t counts[2] = {0, 0};
    GlowStreak* freeList = nullptr;
    const Vec3* ownerPosition = nullptr;
    Vec3 previousOwnerPosition = {0, 0, 0};
    float speedScale = 1.0f;

    // One tick: only with flags 0x08 and 0x10 set and 0x40 clear, and while the game step's frame counters
    // run one apart. Every streak fades in by 12, accelerates along its direction, follows the owner's move
    // and is retired to the free list once (speed scale x travel)^2 exceeds its squared distance to the
    // target. False when it did not run.
    bool UpdateStreaks();
};

// The effect texture's residency: 0 not loaded, 1 load requested, 2 loaded, 5 unload requested.
namespace GlowTexture {
extern uint8_t state;
extern GcTexture texture;
// Non-zero: state 5 and true; 0: false.
bool RequestUnload();
// 0: true. 5: the texture released, state 0, false. Otherwise false.
bool PollUnload();
} // namespace GlowTexture
