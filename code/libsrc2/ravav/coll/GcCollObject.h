#pragma once
// A collidable thing of the game: one of the shape classes below it, placed in the octree cell of the
// collision world that holds it. Two kinds of test reach an object:
//  - pair tests, where a tester object runs the shape test for the other's kind, after the other passed
//    the tester's ignore mask and the tester's pre-test callback;
//  - ray-type queries (segment, line, ray), where the object passes the query mask and its own pre-test
//    callback before its ray test runs.
// Shape data is public: owners write centres, vertices, radii and velocities, then re-place the object
// with Relocate or UpdatePlacement. Main thread only.
#include <cstdint>

#include "libsrc2/ravav/coll/GcHitResult.h"
#include "libsrc2/ravav/geom/GeomTypes.h"

class GcCollCell;
class GcCollTriangle;
class GcCollSphere;
class GcCollBox;
class GcCollCapsule;
class GcCollMeshBase;

enum GcCollKind : int32_t {
    kGcCollNone = -1,
    kGcCollTriangle = 0,
    kGcCollSphere = 1,
    kGcCollAlignedBox = 2, // no class has this kind
    kGcCollBox = 3,
    kGcCollCapsule = 4,
    kGcCollMesh = 5,
};

class GcCollObject {
public:
    // Answers 0 to reject, 1 to accept without a shape test, anything else to run the shape test. other is
    // null for queries.
    using PreTestFn = int32_t (*)(GcCollObject* self, GcCollObject* other, GcHitResult* result);
    // Called by CheckHits after a hit, with the other object of the last recorded hit.
    using HitFn = void (*)(GcCollObject* self, GcCollObject* other, GcHitResult* result);

    static constexpr uint32_t kEnabled = 1u << 0;
    // Set only while the swept shape written by PrepareSweep stands in for the object's own shape.
    static constexpr uint32_t kSwept = 1u << 1;

    // Leaves the cell that holds it, pruning the cells left empty.
    virtual ~GcCollObject();
    GcCollObject(const GcCollObject&) = delete;
    GcCollObject& operator=(const GcCollObject&) = delete;

    // Whether the whole shape (the swept one while kSwept is set) lies inside the box; touching counts.
    virtual bool IsInsideBox(const AlignedBox& box) const = 0;
    // Pair tests against every object that can overlap this one: those of its own cell and the cells below
    // it, and those held by its cell's ancestors. Sibling subtrees lie in disjoint boxes and are skipped.
    // Sweeps this step's velocity first and re-places the object for it. result may be null.
    virtual bool CheckHits(GcHitResult* result);
    // The filtered pair test of this object as tester against other.
    virtual bool TestPair(GcCollObject* other, GcHitResult* result);
    // Hands the test to the mesh's own test for this object's kind.
    virtual bool TestMesh(GcCollMeshBase* mesh, GcHitResult* result) = 0;
    virtual bool TestCapsule(GcCollCapsule* other, GcHitResult* result) = 0;
    virtual bool TestBox(GcCollBox* other, GcHitResult* result) = 0;
    // Kind 2 has no class, so nothing of that kind can be met: false.
    virtual bool TestAlignedBox(GcCollObject* other, GcHitResult* result);
    virtual bool TestSphere(GcCollSphere* other, GcHitResult* result) = 0;
    virtual bool TestTriangle(GcCollTriangle* other, GcHitResult* result) = 0;
    // Query-filtered ray tests: the query mask names the groups to skip.
    virtual bool QuerySegment(const GcCollSegment& segment, uint32_t mask, GcHitResult* result);
    virtual bool QueryLine(const GcCollSegment& segment, uint32_t mask, GcHitResult* result);
    virtual bool QueryRay(const GcCollSegment& segment, uint32_t mask, GcHitResult* result);
    // Unfiltered ray tests: centre +- half length along the direction, the whole line, or the half line
    // from the centre. t is measured from the segment's centre.
    virtual bool HitSegment(const GcCollSegment& segment, GcHitResult* result) = 0;
    virtual bool HitLine(const GcCollSegment& segment, GcHitResult* result) = 0;
    virtual bool HitRay(const GcCollSegment& segment, GcHitResult* result) = 0;
    // Writes the shape swept along velocity; false (nothing written) when the object does not move or its
    // class has no swept form.
    virtual bool PrepareSweep();
    // The tolerance CheckHits hands to PickNearest; 0 for shapes without a radius.
    virtual float GetRadius() const;

    // Bits 0 to 30; false and no change for higher bit numbers.
    bool SetGroupBit(uint32_t bit);
    bool ClearGroupBit(uint32_t bit);
    bool SetIgnoreBit(uint32_t bit);
    bool ClearIgnoreBit(uint32_t bit);
    // The whole group mask at once, with bit 31 cleared; true.
    bool SetGroupBits(uint32_t value)
    {
        groupMask = value & 0x7FFFFFFFu;
        return true;
    }
    // The bit number taken modulo 32; always true.
    bool SetGroupBitModulo(uint32_t bit);
    bool ClearGroupBitModulo(uint32_t bit);
    // Bits 0 to 31; false and no change from 32 on.
    bool SetIgnoreBitFull(uint32_t bit);
    bool ClearIgnoreBitFull(uint32_t bit);

    // Re-places the object in its octree after its shape changed; false when it is in no world.
    bool Relocate();
    // Sweeps this step's velocity (kSwept follows the answer of PrepareSweep and stays until the next
    // CheckHits), then re-places the object as Relocate does.
    bool UpdatePlacement();

    // The filters in front of the shape tests: 0 rejected, 1 accepted without a test, anything else (-1
    // when there is no pre-test callback) runs the shape test.
    int32_t PreTestPair(GcCollObject* other, GcHitResult* result);
    int32_t PreTestQuery(uint32_t mask, GcHitResult* result);

    // TestPair against every other object held by cell, and by the cells below it when withChildren.
    bool TestAgainstCell(GcHitResult* result, GcCollCell* cell, bool withChildren);

    bool Enabled() const { return (flags & kEnabled) != 0; }
    bool Swept() const { return (flags & kSwept) != 0; }

    GcCollCell* cell = nullptr; // null when in no world
    GcCollObject* next = nullptr; // the cell's object list
    GcCollObject* prev = nullptr;
    uint32_t userWord = 0; // the owner's; the collision library never reads it
    int32_t kind = kGcCollNone;
    uint32_t groupMask = 1;
    uint32_t ignoreMask = 0; // groups this object ignores as a tester
    PreTestFn preTest = nullptr;
    HitFn onHit = nullptr;
    Vec3 velocity{}; // motion over the current step
    uint32_t flags = kEnabled;
    uint32_t ownerTag = 0;
    void* owner = nullptr;

protected:
    explicit GcCollObject(GcCollKind shapeKind) : kind(shapeKind) {}

    // Whether the velocity has a non-zero component: the sweeps' condition.
    bool Moves() const { return velocity.x != 0.0f || velocity.y != 0.0f || velocity.z != 0.0f; }

private:
    // kSwept follows the answer of PrepareSweep.
    void SweepThisStep();
};
