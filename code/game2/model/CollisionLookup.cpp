/*
 * Passes segment tests on to one installed object and switches collision nodes on and off. Both
 * public segment calls share a single helper and differ only in whether a triangle seen from
 * behind counts.
 */
#include "game2/model/CollisionLookup.h"

#include "engine/core/ServiceCensus.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollObject.h"

namespace {

// Not owned: whoever installs the test keeps it alive until it is replaced or removed with null.
SegmentTriangleHitTest* g_hitTest = nullptr;
const CensusEntry g_census("SegmentTriangleHitTest", [] { return g_hitTest != nullptr; });

bool HitsTriangle(const Vec4& start, const Vec4& end, const Vec4 (&triangle)[3], Vec4& point, Vec4& normal,
                  bool rejectBackFaces)
{
    // With no test installed, point and normal are left unwritten, so callers may read them only
    // after a true result.
    return g_hitTest != nullptr && g_hitTest->Hit(start, end, triangle, point, normal, rejectBackFaces);
}

} // namespace

void InstallSegmentTriangleHitTest(SegmentTriangleHitTest* test)
{
    g_hitTest = test;
}

bool SegmentHitsTriangle(const Vec4& start, const Vec4& end, const Vec4 (&triangle)[3], Vec4& point, Vec4& normal)
{
    return HitsTriangle(start, end, triangle, point, normal, false);
}

bool SegmentHitsTriangleFront(const Vec4& start, const Vec4& end, const Vec4 (&triangle)[3], Vec4& point,
                              Vec4& normal)
{
    return HitsTriangle(start, end, triangle, point, normal, true);
}

GcCollNode* NodeTree::FindNode(const GcCollModel* model, const char* name)
{
    return model != nullptr ? model->FindNode(name) : nullptr;
}

void NodeTree::SetEnabled(GcCollNode& node, bool on)
{
    node.flags = on ? node.flags | kGclfEnabled : node.flags & ~kGclfEnabled;
    // The object carries its own enabled bit, so changing the node's flag alone would leave the
    // two disagreeing.
    if (node.object != nullptr)
        node.object->flags = on ? node.object->flags | GcCollObject::kEnabled
                                : node.object->flags & ~GcCollObject::kEnabled;
}
