#pragma once
// The camera shakes tied to frames of the characters' motions: one table per playable character and one
// for the boss of the "WX5A" motions. A model with a table starts an entry's shake when slot 0's motion,
// named like the entry, reaches the entry's frame.
#include <cstdint>

struct MotionShakeEntry {
    const char* motion; // the motion file's name before its extension
    float frame;        // whole frames
    int32_t shake;
    float amplitude;
};
static_assert(sizeof(MotionShakeEntry) == 16);

constexpr int32_t kActorKindPlayer = 1;
constexpr int32_t kActorKindShakingBoss = 32;

// The table for an actor of the kind (the player's by its playable character, 0 to 2); null and a count of
// 0 for any other.
const MotionShakeEntry* GetMotionShakeTable(int32_t& count, int32_t actorKind, int32_t playableCharacter);
