/*
 * Keeps the collider descriptions in one heap block, where a listed count and a capacity decide
 * what callers can reach. Create has to run before Add can store anything.
 */
#include "game2/model/ColliderList.h"

#include <memory>

#include "libsrc2/ravav/render/GcDraw.h"

namespace ColliderList {
namespace {

std::unique_ptr<DynColliderDesc[]> g_slots;
int32_t g_count = 0;
int32_t g_capacity = 0;

} // namespace

void Create()
{
    Free();
    // Capacity is raised only after the slots exist, so Add never writes through a null block.
    g_slots.reset(new DynColliderDesc[kCapacity]);
    for (int32_t i = 0; i < kCapacity; ++i)
        g_slots[i] = DynColliderDesc();
    g_capacity = kCapacity;
}

void Free()
{
    g_slots.reset();
    g_count = 0;
    g_capacity = 0;
}

void Clear()
{
    // Old descriptions stay in their slots, hidden because Get and DrawDebug stop at the count.
    g_count = 0;
}

void Add(const DynColliderDesc& desc)
{
    if (g_count < g_capacity)
        g_slots[g_count++] = desc;
}

int32_t Count()
{
    return g_count;
}

int32_t Capacity()
{
    return g_capacity;
}

const DynColliderDesc* Get(int32_t i)
{
    return i >= 0 && i < g_count ? &g_slots[i] : nullptr;
}

void DrawDebug()
{
    constexpr uint32_t kColour = 0xFF6666FF; // (1.0, 0.4, 0.4, 1.0)
    for (int32_t i = 0; i < g_count; ++i) {
        const DynColliderDesc& c = g_slots[i];
        GcDrawSphere3D(8, kColour, c.centre.x, c.centre.y, c.centre.z, c.radius);
    }
}

} // namespace ColliderList
