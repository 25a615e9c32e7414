// Plane and slab operators on bones and body nodes: per-node planes, the bone plane with its node range and
// slab, the node slab's bounds and growth, the floor and the level, the hip half-space, and an operator
// list running them in order.
#include "DynOperatorFixture.h"
#include "game2/dynamics/DynPlaneOperators.h"

namespace {

// Places a few bones in a model, builds an operator by hand or through the builder, updates it and
// then runs single points through it, checking both the moved flag and the resulting point. Update
// has to come before Run, because the planes, the floor and the hip half-space leave points alone
// until their first update. The node index given with each point matters too: it can select a
// node's plane, scale a slab or exclude the point altogether.
class DynPlaneOperatorsTest : public DynOperatorFixture {};

TEST_F(DynPlaneOperatorsTest, NodePlanesKeepEachPointBehindItsOwnNodesPlane)
{
    FakeOperatorBody body(1, 2);
    // The two nodes sit at different heights, so the result shows whose plane was used: node 0
    // lifts y 4 to 5, node 1 lifts y 2 only to 3.
    body.nodes = {Bone("N0", -1, 0, 5, 0), Bone("N1", -1, 0, 3, 0)};
    DynNodePlanes planes(body, 0.0f, nullptr, nullptr, nullptr);
    planes.Update(model, body);
    const Result below0 = Run(planes, At(1, 4, 0), 0);
    EXPECT_TRUE(below0.moved);
    ExpectPoint(below0.point, At(1, 5, 0));
    EXPECT_FALSE(Run(planes, At(1, 6, 0), 0).moved) << "behind the plane (its normal is the node's -Y)";
    ExpectPoint(Run(planes, At(1, 2, 0), 1).point, At(1, 3, 0));
    EXPECT_FALSE(Run(planes, At(1, 4, 0), 2).moved) << "no record past the body's nodes";
}

TEST_F(DynPlaneOperatorsTest, ABonePlaneHoldsPointsAtItsDistanceWithinItsNodeRangeAndSlab)
{
    FakeOperatorBody body(1, 4);
    // The bone stands at y 2 and the distance is 0.5, so the limit is y 1.5: a point at 0 is
    // lifted there and one at 1.6 stays.
    DynBonePlane plane(Bone("hip", -1, 0, 2, 0), 0, 0.5f, 0.0f);
    EXPECT_FALSE(Run(plane, At(0, 0, 0), 0).moved) << "no shape before the first update";
    plane.Update(model, body);
    ExpectPoint(Run(plane, At(0, 0, 0), 0).point, At(0, 1.5f, 0));
    EXPECT_FALSE(Run(plane, At(0, 1.6f, 0), 0).moved);

    // Both ends of the range are inclusive: node 2 still moves, while 0 and 3 do not. The range is
    // read at run time, so no new update is needed here.
    plane.firstNode = 1;
    plane.lastNode = 2;
    EXPECT_FALSE(Run(plane, At(0, 0, 0), 0).moved);
    EXPECT_TRUE(Run(plane, At(0, 0, 0), 2).moved);
    EXPECT_FALSE(Run(plane, At(0, 0, 0), 3).moved);

    plane.slabMode = 2; // along the bone's X
    plane.slabLow = -1.0f;
    plane.slabHigh = 1.0f;
    plane.Update(model, body);
    // Node 1 lies in the range set above, so only the slab decides: x 0.5 is within -1 to 1, x 3
    // is not.
    EXPECT_TRUE(Run(plane, At(0.5f, 0, 0), 1).moved);
    EXPECT_FALSE(Run(plane, At(3.0f, 0, 0), 1).moved) << "outside the slab";
}

TEST_F(DynPlaneOperatorsTest, ABonePlaneWhoseBoneTheModelLacksStaysIdle)
{
    FakeOperatorBody body(1, 2);
    DynOperatorDesc desc = Desc(2, body);
    desc.nameA = "nothing";
    SetValue(desc, 0, 0.5f);
    DynColliderList list;
    // A missing bone does not fail the build. The operator still takes its place in the list and
    // simply never gets a shape, so even a point 100 below stays put.
    ASSERT_TRUE(DynColliderBuilder::Build(list, desc));
    ASSERT_EQ(list.Count(), 1);
    list.Update(model, body);
    EXPECT_FALSE(Run(*list.At(0), At(0, -100, 0), 0).moved);
}

TEST_F(DynPlaneOperatorsTest, ANodeSlabClampsAlongBothAxesAndGrowsTowardTheRoot)
{
    FakeOperatorBody body(1, 5);
    // With all nodes at the origin and unturned, the slab's bounds can be read directly as y from
    // -1 to 1 and z from -0.5 to 0.5.
    for (int32_t i = 0; i < 5; ++i)
        body.nodes[size_t(i)] = Bone(("S" + std::to_string(i)).c_str(), -1, 0, 0, 0);
    DynNodeSlab slab(1.0f, -1.0f, 0.5f, -0.5f);
    slab.Update(model, body);
    ExpectPoint(Run(slab, At(2, 10, -10), 2).point, At(2, 1, -0.5f));
    EXPECT_FALSE(Run(slab, At(7, 0.5f, 0.25f), 2).moved) << "the first axis is free";

    // The growth is the value the character set-up gives the slab.
    ASSERT_NE(slab.AsChainMember(), nullptr);
    EXPECT_EQ(slab.AsChainMember()->GetKind(), 4);
    // The cast is unchecked, so the null assertion has to come first.
    static_cast<ChainValueMember*>(slab.AsChainMember())->SetValue(0.5f);
    EXPECT_EQ(slab.growth, 0.5f);
    struct Case {
        int32_t node;
        float factor;
    };
    // Both bounds scale by 1 + growth * (last node - node). With five nodes and growth 0.5, node 1
    // gets 1 + 0.5 * 3 = 2.5, so y stops at 2.5 and z at -1.25; the last node keeps the plain
    // bounds.
    for (const Case c : {Case{0, 3.0f}, Case{1, 2.5f}, Case{3, 1.5f}, Case{4, 1.0f}}) {
        SCOPED_TRACE(c.node);
        ExpectPoint(Run(slab, At(0, 10, -10), c.node).point, At(0, c.factor, -0.5f * c.factor));
        ExpectPoint(Run(slab, At(0, -10, 10), c.node).point, At(0, -c.factor, 0.5f * c.factor));
    }
}

TEST_F(DynPlaneOperatorsTest, TheFloorLiftsPointsBelowItAndTheLevelSetsEveryPointsHeight)
{
    FakeOperatorBody body(1, 1);
    DynFloor floor(2.0f, false);
    DynFloor level(2.0f, true);
    EXPECT_FALSE(Run(floor, At(1, 1, 1), 0).moved) << "inactive before its first update";
    EXPECT_FALSE(Run(level, At(1, 5, 1), 0).moved);
    floor.Update(model, body);
    level.Update(model, body);
    ExpectPoint(Run(floor, At(1, 1, 1), 0).point, At(1, 2, 1));
    EXPECT_FALSE(Run(floor, At(1, 3, 1), 0).moved);
    // The middle value already is the level's height and still counts as moved, so the flag does
    // not mean that the point changed.
    for (const float y : {5.0f, 2.0f, -1.0f}) {
        const Result r = Run(level, At(1, y, 1), 0);
        EXPECT_TRUE(r.moved) << "the level moves every point, " << y;
        ExpectPoint(r.point, At(1, 2, 1));
    }

    // The character set-up's value of a floor is its height; the level is no member of the set-up.
    ASSERT_NE(floor.AsChainMember(), nullptr);
    EXPECT_EQ(floor.AsChainMember()->GetKind(), 5);
    EXPECT_EQ(level.AsChainMember(), nullptr);
    static_cast<ChainValueMember*>(floor.AsChainMember())->SetValue(0.2f);
    floor.Update(model, body);
    ExpectPoint(Run(floor, At(1, 0, 1), 0).point, At(1, 0.2f, 1));
}

TEST_F(DynPlaneOperatorsTest, TheHipHalfSpaceHoldsOnlyNodeZeroBehindTheRootsPlane)
{
    FakeOperatorBody body(1, 3);
    body.root = Bone("root", -1, 0, 1, 0);
    // The reference bone is placed away from the root, so a plane taken from it would give a
    // different height than the expected 1.
    body.reference = Bone("ref", -1, 4, 4, 4);
    DynHipHalfSpace hip;
    EXPECT_FALSE(Run(hip, At(0, 3, 0), 0).moved) << "nothing before the first update";
    hip.Update(model, body);
    ExpectPoint(Run(hip, At(2, 3, 0), 0).point, At(2, 1, 0));
    EXPECT_FALSE(Run(hip, At(2, 0, 0), 0).moved);
    EXPECT_FALSE(Run(hip, At(2, 3, 0), 1).moved);
}

TEST_F(DynPlaneOperatorsTest, AListRunsItsOperatorsInOrderEachOnThePreviousResult)
{
    FakeOperatorBody body(1, 1);
    body.nodes = {Bone("S", -1, 0, 0, 0)};
    DynColliderList list;
    // Resize sets how many operators the list can hold; Append then fills those places and returns
    // false once they are used up.
    ASSERT_TRUE(list.Resize(2));
    ASSERT_TRUE(list.Append(new DynFloor(-2.0f, false)));
    ASSERT_TRUE(list.Append(new DynNodeSlab(1.0f, -1.0f, 5.0f, -5.0f)));
    EXPECT_FALSE(list.Append(new DynFloor(0.0f, true))) << "full";
    list.Update(model, body);
    Vec4 out = kVec4Zero;
    uint8_t flag = 0;
    ASSERT_TRUE(list.Constrain(out, flag, kVec4Origin, At(3, -4, 0), 0));
    ExpectPoint(out, At(3, -1, 0)); // lifted to -2 by the floor, then held at -1 by the slab
    out = kVec4Zero;
    EXPECT_FALSE(list.Constrain(out, flag, kVec4Origin, At(3, 0.5f, 0), 0)) << "inside both";
    out = kVec4Zero;
    // Only the slab acts here, cutting z from 9 to 5. One operator that moves the point is enough
    // for true, and the output carries the untouched y as well.
    EXPECT_TRUE(list.Constrain(out, flag, kVec4Origin, At(3, 0.5f, 9), 0));
    ExpectPoint(out, At(3, 0.5f, 5));
    EXPECT_EQ(list.Colliders().size(), 2u);
}

} // namespace
