#include "libsrc2/ravav/coll/GcCollWorld.h"

#include <cmath>

#include "libsrc2/ravav/coll/GcCollObject.h"

GcCollWorld* g_GcCollWorld = nullptr;

namespace {

using QueryFn = bool (GcCollObject::*)(const GcCollSegment&, uint32_t, GcHitResult*);

// Whether the segment cannot touch the box: separated on a box axis, or on one of the cross products of
// the segment with the box axes (widened by 1e-4 against a segment along an axis).
bool SegmentMissesBox(const GcCollSegment& s, const AlignedBox& box)
{
    const Vec3& e = box.halfExtents;
    const Vec3 w = {s.direction.x * s.halfLength, s.direction.y * s.halfLength, s.direction.z * s.halfLength};
    const Vec3 t = {s.centre.x - box.centre.x, s.centre.y - box.centre.y, s.centre.z - box.centre.z};
    if (std::fabs(t.x) > std::fabs(w.x) + e.x || std::fabs(t.y) > std::fabs(w.y) + e.y ||
        std::fabs(t.z) > std::fabs(w.z) + e.z)
        return true;
    const Vec3 a = {std::fabs(w.x) + 1e-4f, std::fabs(w.y) + 1e-4f, std::fabs(w.z) + 1e-4f};
    return std::fabs(t.y * w.z - t.z * w.y) > a.y * e.z + a.z * e.y ||
           std::fabs(t.z * w.x - t.x * w.z) > a.x * e.z + a.z * e.x ||
           std::fabs(t.x * w.y - t.y * w.x) > a.x * e.y + a.y * e.x;
}

// The query over cell's list and then its children; pruneBySegment skips subtrees below the root that the
// segment cannot touch. The root's box is never tested, so objects sticking out of it are always reached.
bool QueryCell(const GcCollSegment& segment, uint32_t mask, GcCollCell* cell, GcHitResult* result, QueryFn query,
               bool pruneBySegment)
{
    if (cell == nullptr)
        return false;
    if (pruneBySegment && !cell->IsRoot() && SegmentMissesBox(segment, cell->Box()))
        return false;
    bool hit = false;
    for (GcCollObject* object = cell->objects; object != nullptr; object = object->next)
        if ((object->*query)(segment, mask, result))
            hit = true;
    for (GcCollCell* child : cell->children)
        if (QueryCell(segment, mask, child, result, query, pruneBySegment))
            hit = true;
    return hit;
}

bool QueryWorld(GcCollTree& tree, const GcCollSegment& segment, uint32_t mask, GcHitResult* result, QueryFn query,
                bool pruneBySegment)
{
    GcHitResult local;
    GcHitResult* r = result != nullptr ? result : &local;
    r->Init();
    if (tree.root == nullptr)
        return false;
    return QueryCell(segment, mask, tree.root, r, query, pruneBySegment);
}

} // namespace

bool GcCollWorld::TestSegment(const GcCollSegment& segment, uint32_t mask, GcHitResult* result)
{
    return QueryWorld(tree, segment, mask, result, &GcCollObject::QuerySegment, true);
}

bool GcCollWorld::TestLine(const GcCollSegment& segment, uint32_t mask, GcHitResult* result)
{
    return QueryWorld(tree, segment, mask, result, &GcCollObject::QueryLine, false);
}

bool GcCollWorld::CastRay(const GcCollSegment& segment, uint32_t mask, GcHitResult* result)
{
    return QueryWorld(tree, segment, mask, result, &GcCollObject::QueryRay, false);
}

bool GcCollWorld::TestSegmentInCell(const GcCollSegment& segment, uint32_t mask, GcCollCell* cell,
                                    GcHitResult* result)
{
    return QueryCell(segment, mask, cell, result, &GcCollObject::QuerySegment, true);
}

bool GcCollWorld::TestLineInCell(const GcCollSegment& segment, uint32_t mask, GcCollCell* cell, GcHitResult* result)
{
    return QueryCell(segment, mask, cell, result, &GcCollObject::QueryLine, false);
}

bool GcCollWorld::CastRayInCell(const GcCollSegment& segment, uint32_t mask, GcCollCell* cell, GcHitResult* result)
{
    return QueryCell(segment, mask, cell, result, &GcCollObject::QueryRay, false);
}

GcCollWorld* StartGcCollWorld()
{
    if (g_GcCollWorld == nullptr) {
        g_GcCollWorld = new GcCollWorld;
        g_GcCollWorld->tree.CreateRoot({0.0f, 0.0f, 0.0f}, {10000.0f, 10000.0f, 10000.0f});
    }
    return g_GcCollWorld;
}
