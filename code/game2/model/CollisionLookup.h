#pragma once
// Triangle hits and node lookup over the stage's collision data.
#include "game2/system/util/GameVector.h"

class GcCollModel;
class GcCollNode;

// The stage's segment-against-triangle test, which the stage code installs: whether the segment from start
// to end crosses the triangle of three points, writing the hit point and the unnormalised triangle normal
// on a hit; a triangle seen from behind misses when rejectBackFaces is set.
class SegmentTriangleHitTest {
public:
    virtual bool Hit(const Vec4& start, const Vec4& end, const Vec4 (&triangle)[3], Vec4& point, Vec4& normal,
                     bool rejectBackFaces) = 0;

protected:
    ~SegmentTriangleHitTest() = default;
};

// Installs the test the two calls below go through; null removes it. Until one is installed every segment
// misses.
void InstallSegmentTriangleHitTest(SegmentTriangleHitTest* test);

// The stage test from either side, and from the front only.
bool SegmentHitsTriangle(const Vec4& start, const Vec4& end, const Vec4 (&triangle)[3], Vec4& point, Vec4& normal);
bool SegmentHitsTriangleFront(const Vec4& start, const Vec4& end, const Vec4 (&triangle)[3], Vec4& point,
                              Vec4& normal);

namespace NodeTree {

// The node of a "GCLF" collision model whose packed name (GcPackName8: the first 8 characters, upper-cased)
// equals the name's: each top-level node in list order, then its subtree depth first, before the next top-
// level node. Null when absent or for a null model.
GcCollNode* FindNode(const GcCollModel* model, const char* name);
// The node's enabled flag (its top flag bit) and, when it has one, its collision object's enabled bit.
void SetEnabled(GcCollNode& node, bool on);

} // namespace NodeTree
