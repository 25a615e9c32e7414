/*
 * Holds the behaviour shared by the collision shapes: mask edits, the filters in front of a shape
 * test, re-placement in the octree and the tester's walk over neighbouring cells. CheckHits drives
 * a step: it sweeps, re-places the object, then calls TestPair for the candidates it meets.
 * TestPair filters first and then picks the virtual shape test by the other object's kind, so both
 * classes of a pair are known by the time geometry runs. Ray-type queries enter through the Query
 * methods and use a different mask rule.
 */
#include "libsrc2/ravav/coll/GcCollObject.h"

#include "libsrc2/ravav/coll/GcCollBox.h"
#include "libsrc2/ravav/coll/GcCollCapsule.h"
#include "libsrc2/ravav/coll/GcCollCell.h"
#include "libsrc2/ravav/coll/GcCollMeshBase.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"
#include "libsrc2/ravav/coll/GcCollTriangle.h"

namespace {

// Bounded mask setters: bit numbers up to last.
bool SetBit(uint32_t& mask, uint32_t bit, uint32_t last)
{
    // Refusing here also keeps the shift below 32, beyond which it would be undefined.
    if (bit > last)
        return false;
    mask |= 1u << bit;
    return true;
}

bool ClearBit(uint32_t& mask, uint32_t bit, uint32_t last)
{
    if (bit > last)
        return false;
    mask &= ~(1u << bit);
    return true;
}

} // namespace

GcCollObject::~GcCollObject()
{
    // The derived shape is already destroyed at this point, so the removal has to work without
    // shape calls such as IsInsideBox.
    if (cell != nullptr)
        GcCollCell::Remove(cell, this);
}

bool GcCollObject::TestAlignedBox(GcCollObject*, GcHitResult*)
{
    return false;
}

bool GcCollObject::PrepareSweep()
{
    return false;
}

float GcCollObject::GetRadius() const
{
    return 0.0f;
}

bool GcCollObject::SetGroupBit(uint32_t bit)
{
    return SetBit(groupMask, bit, 30);
}

bool GcCollObject::ClearGroupBit(uint32_t bit)
{
    return ClearBit(groupMask, bit, 30);
}

bool GcCollObject::SetIgnoreBit(uint32_t bit)
{
    return SetBit(ignoreMask, bit, 30);
}

bool GcCollObject::ClearIgnoreBit(uint32_t bit)
{
    return ClearBit(ignoreMask, bit, 30);
}

bool GcCollObject::SetGroupBitModulo(uint32_t bit)
{
    // The mask wraps the number before the bound check, so 33 sets bit 1 and the check cannot
    // fail. Bit 31 is reachable this way, unlike through SetGroupBit.
    return SetBit(groupMask, bit & 31u, 31);
}

bool GcCollObject::ClearGroupBitModulo(uint32_t bit)
{
    return ClearBit(groupMask, bit & 31u, 31);
}

bool GcCollObject::SetIgnoreBitFull(uint32_t bit)
{
    return SetBit(ignoreMask, bit, 31);
}

bool GcCollObject::ClearIgnoreBitFull(uint32_t bit)
{
    return ClearBit(ignoreMask, bit, 31);
}

bool GcCollObject::Relocate()
{
    if (cell == nullptr)
        return false;
    return GcCollCell::Reinsert(cell, this);
}

void GcCollObject::SweepThisStep()
{
    // A false answer must clear the flag, or the swept shape of an earlier step would go on
    // standing in for the object.
    if (PrepareSweep())
        flags |= kSwept;
    else
        flags &= ~kSwept;
}

bool GcCollObject::UpdatePlacement()
{
    SweepThisStep();
    return Relocate();
}

int32_t GcCollObject::PreTestPair(GcCollObject* other, GcHitResult* result)
{
    // Only the other's enabled flag and the tester's ignore mask count here, so the filter is
    // one-sided: A may reject B while B as tester accepts A.
    if (other == nullptr || !other->Enabled())
        return 0;
    // an other in group 0 has every one of its (no) groups ignored
    if ((ignoreMask & other->groupMask) == other->groupMask)
        return 0;
    return preTest != nullptr ? preTest(this, other, result) : -1;
}

int32_t GcCollObject::PreTestQuery(uint32_t mask, GcHitResult* result)
{
    // Unlike the pair filter, one shared bit is enough to skip the object: groupMask 3 against
    // mask 2 is rejected.
    if (!Enabled() || (groupMask & mask) != 0)
        return 0;
    return preTest != nullptr ? preTest(this, nullptr, result) : -1;
}

bool GcCollObject::TestPair(GcCollObject* other, GcHitResult* result)
{
    const int32_t verdict = PreTestPair(other, result);
    if (verdict == 0)
        return false;
    // No shape test runs on this path, so nothing is recorded unless the callback wrote to result
    // itself.
    if (verdict == 1)
        return true;
    // The casts trust kind, which must therefore keep the value its constructor gave it.
    switch (other->kind) {
    case kGcCollTriangle:
        return TestTriangle(static_cast<GcCollTriangle*>(other), result);
    case kGcCollSphere:
        return TestSphere(static_cast<GcCollSphere*>(other), result);
    case kGcCollAlignedBox:
        return TestAlignedBox(other, result);
    case kGcCollBox:
        return TestBox(static_cast<GcCollBox*>(other), result);
    case kGcCollCapsule:
        return TestCapsule(static_cast<GcCollCapsule*>(other), result);
    case kGcCollMesh:
        return TestMesh(static_cast<GcCollMeshBase*>(other), result);
    default:
        return false;
    }
}

bool GcCollObject::QuerySegment(const GcCollSegment& segment, uint32_t mask, GcHitResult* result)
{
    const int32_t verdict = PreTestQuery(mask, result);
    if (verdict == 0 || verdict == 1)
        return verdict == 1;
    return HitSegment(segment, result);
}

bool GcCollObject::QueryLine(const GcCollSegment& segment, uint32_t mask, GcHitResult* result)
{
    const int32_t verdict = PreTestQuery(mask, result);
    if (verdict == 0 || verdict == 1)
        return verdict == 1;
    return HitLine(segment, result);
}

bool GcCollObject::QueryRay(const GcCollSegment& segment, uint32_t mask, GcHitResult* result)
{
    const int32_t verdict = PreTestQuery(mask, result);
    if (verdict == 0 || verdict == 1)
        return verdict == 1;
    return HitRay(segment, result);
}

bool GcCollObject::TestAgainstCell(GcHitResult* result, GcCollCell* from, bool withChildren)
{
    if (from == nullptr)
        return false;
    bool hit = false;
    // The walk goes on after a hit so that result sees every candidate. The next link is read
    // after the test, so a pre-test callback must not unlink or delete the object under test.
    for (GcCollObject* other = from->objects; other != nullptr; other = other->next)
        if (other != this && TestPair(other, result))
            hit = true;
    if (withChildren)
        for (GcCollCell* child : from->children)
            if (TestAgainstCell(result, child, true))
                hit = true;
    return hit;
}

bool GcCollObject::CheckHits(GcHitResult* result)
{
    if (cell == nullptr)
        return false;
    GcHitResult local;
    GcHitResult* r = result != nullptr ? result : &local;
    r->Init();
    // Written after Init so that the reset cannot undo it.
    r->tolerance = GetRadius();

    SweepThisStep();
    // the swept shape may no longer fit the cell it was placed in
    GcCollCell::Reinsert(cell, this);

    // The cell is read only after the re-placement, which may have changed it. Ancestors are then
    // walked without their children, as this subtree has already been covered.
    bool hit = TestAgainstCell(r, cell, true);
    for (GcCollCell* up = cell->parent; up != nullptr; up = up->parent)
        if (TestAgainstCell(r, up, false))
            hit = true;

    // Dropped before onHit, so the callback sees the object with its own shape, though it still
    // sits in the cell chosen for the swept one.
    flags &= ~kSwept;
    if (hit && onHit != nullptr)
        onHit(this, r->other, r);
    return hit;
}
