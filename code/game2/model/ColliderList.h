#pragma once
// The global list of up to five colliders that the bone bodies and chains test against. The game step
// clears it and adds the player's collider every frame. Game thread only.
#include <cstdint>

#include "game2/system/util/GameVector.h"

// A collider description: kind 0 is off.
struct DynColliderDesc {
    int32_t kind;
    float radius;
    uint32_t spare[2];
    Vec4 centre;
    Vec4 axis;
    Vec4 extra;
};
static_assert(sizeof(DynColliderDesc) == 64);

namespace ColliderList {

constexpr int32_t kCapacity = 5;

// Frees any previous list, then makes five empty slots (kind 0, centre (0, 0, 0, 1), radius 0, axis
// (0, -1, 0)) with none listed.
void Create();
// Forgets the list: no slots, nothing listed.
void Free();
// Nothing listed; the slots stay.
void Clear();
// Copies desc into the next free slot; nothing when the list is full or not created.
void Add(const DynColliderDesc& desc);
int32_t Count();
int32_t Capacity();
// Listed collider i, or null.
const DynColliderDesc* Get(int32_t i);
// Each listed collider as a debug sphere.
void DrawDebug();

} // namespace ColliderList
