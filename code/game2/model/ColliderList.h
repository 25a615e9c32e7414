#pragma once
// The global list of up to five colliders that the bone bodies and chains test against. The game step
// clears it and adds the player's collider every frame. Game thread only.
#include <cstdint>

#include "game2/system/util/GameVector.h"

// A collider description: a sphere of the radius around the centre, with an axis that operators move the
// centre along by their lookahead. kind is its priority: 0 is off, and where several reach a node the
// highest wins. A new description is off, at the origin, with radius 0 and the axis straight down.
struct DynColliderDesc {
    int32_t kind = 0;
    float radius = 0.0f;
    uint32_t spare[2] = {};
    Vec4 centre = kVec4Origin;
    Vec4 axis = {-0.0f, -1.0f, -0.0f, -0.0f};
    Vec4 extra = kVec4Zero;
};
static_assert(sizeof(DynColliderDesc) == 64);

namespace ColliderList {

constexpr int32_t kCapacity = 5;

// Frees any previous list, then makes five slots of new descriptions with none listed.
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
