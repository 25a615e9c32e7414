// Operators around the wearer's legs and body: turning a normal out of its plane with a limb, the leg
// gates with their memory, the leg planes of a skirt, the plane pair's ranges and the body sides.
#include <cmath>

#include "DynOperatorFixture.h"
#include "game2/dynamics/DynLegOperators.h"
#include "game2/dynamics/DynRotateOutOfPlane.h"

namespace {

class DynLegOperatorsTest : public DynOperatorFixture {
protected:
    // Moves node i of the model to world position (x, y, z) (its parent unturned).
    void Place(ModelNode* node, float x, float y, float z)
    {
        FakeNodeTreeModel::Node& n = model.nodes[size_t(IndexOf(node))];
        Vec4 base = kVec4Origin;
        if (n.parent >= 0)
            base = model.nodes[size_t(n.parent)].world.Row(3);
        n.local.SetRow(3, {x - base.x, y - base.y, z - base.z, 1.0f});
        model.Recompose();
    }
    // The waist, the thighs with their knees, and the skirt's own chain under the waist.
    void Legs()
    {
        const int32_t waist = IndexOf(Bone("waist", -1, 0, 5, 0));
        const int32_t thighL = IndexOf(Bone("ThighL", waist, 0.5f, 4, 0));
        Bone("KneeL", thighL, 0.5f, 2, 0);
        const int32_t thighR = IndexOf(Bone("ThighR", waist, -0.5f, 4, 0));
        Bone("KneeR", thighR, -0.5f, 2, 0);
        skirt = Bone("skirt", waist, 0, 4.5f, 0);
    }

    ModelNode* skirt = nullptr;
};

TEST_F(DynLegOperatorsTest, ANormalTurnsWithTheLimbRampedInAndClamped)
{
    const float deg = 3.14159265f / 180.0f;
    struct Case {
        const char* what;
        Vec4 limb;
        float turned; // degrees about +Y
    };
    const Case cases[] = {
        {"along the axis: no part across it", {0, 1, 0, 0}, 0.0f},
        {"30 degrees toward +X", {0.5f, 0, 0.8660254f, 0}, 30.0f},
        {"30 degrees toward -X", {-0.5f, 0, 0.8660254f, 0}, -30.0f},
        {"half-way up the ramp", {0.6f * 0.8660254f, 0.8f, 0.3f, 0}, 30.0f},
        {"short of the ramp", {0.3f, 2.0f, 0.2f, 0}, 0.0f},
        {"clamped", {1, 0, 0, 0}, 85.0f},
        {"against the reference, folded onto its plane", {0.6f, 0, -0.8f, 0}, 85.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec4 out =
            DynRotateOutOfPlane(kVec4UnitZ, kVec4UnitY, kVec4UnitZ, c.limb, 0.4f, 0.8f, 85.0f * deg, -85.0f * deg);
        ExpectPoint(out, {std::sin(c.turned * deg), 0, std::cos(c.turned * deg), 0});
    }
}

TEST_F(DynLegOperatorsTest, LegGatesWithoutAnEarlierOperatorStayClosedOnTheirFirstSide)
{
    FakeOperatorBody body(2, 3);
    for (ModelNode*& node : body.nodes)
        node = Bone("N", -1, 0, 0, 0);
    DynOperatorDesc desc = Desc(12, body);
    desc.c = 2;
    DynColliderList list;
    ASSERT_TRUE(DynColliderBuilder::Build(list, desc));
    auto* gates = static_cast<DynLegGates*>(list.At(0));
    for (int frame = 0; frame < 3; ++frame) {
        list.Update(model, body);
        for (int32_t node = 0; node < 6; ++node) {
            Vec4 out = At(0, 0, -1);
            uint8_t flag = 0;
            const bool moved = list.Constrain(out, flag, kVec4Origin, At(0, 0, -1), node);
            EXPECT_EQ(moved, node % 3 < 2) << "columns 0 and 1 are gated, " << node;
            if (moved)
                ExpectPoint(out, At(0, 0, 0));
        }
        list.PostUpdate(model, body);
        for (int32_t node = 0; node < 6; ++node)
            EXPECT_EQ(gates->Touched(node), 0);
        for (int32_t slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(gates->Side(slot), 1);
            EXPECT_EQ(gates->Open(slot), 0);
        }
    }
}

TEST_F(DynLegOperatorsTest, ALegGateOpensForAPushedNodeUntilItHasCrossedToTheCollidersOtherSide)
{
    ColliderList::Create();
    DynColliderDesc collider;
    collider.kind = 1;
    collider.radius = 1.0f;
    collider.centre = At(0, 0, 2); // in front
    ColliderList::Add(collider);
    FakeOperatorBody body(1, 2);
    ModelNode* n0 = Bone("N0", -1, 0, 0, 0.5f);
    body.nodes = {n0, Bone("N1", -1, 0, 0, 0.4f)};
    body.points = {At(0, 0, 1.2f), At(0, 0, 1.1f)};
    DynOutsideSphere outside(body, 0.0f);
    DynLegGates gates(body, 2, &outside);
    outside.Update(model, body);
    ASSERT_EQ(outside.Choice(0), ColliderList::Get(0));
    gates.Update(model, body);

    // An earlier operator pushed node 0: with the collider in front and the node still in front of the
    // gate, the gate opens and lets the point through; node 1 was not pushed and stays gated.
    EXPECT_FALSE(Run(gates, At(0, 0, 0.7f), 0, true).moved);
    EXPECT_EQ(gates.Touched(0), 1);
    gates.PostUpdate(model, body);
    EXPECT_EQ(gates.Side(0), 1);
    EXPECT_EQ(gates.Open(0), 1);
    EXPECT_EQ(gates.Open(1), 0);
    EXPECT_FALSE(Run(gates, At(0, 0, -0.5f), 0).moved);
    ExpectPoint(Run(gates, At(0, 0, -0.5f), 1).point, At(0, 0, 0));

    // Once the node has passed behind the gate, the gate closes on the other side.
    Place(n0, 0, 0, -0.2f);
    gates.PostUpdate(model, body);
    EXPECT_EQ(gates.Side(0), 0);
    EXPECT_EQ(gates.Open(0), 0);
    ExpectPoint(Run(gates, At(0, 0, 0.3f), 0).point, At(0, 0, 0));

    // The collider now behind: the gate opens again until the node is back in front.
    ColliderList::Clear();
    collider.centre = At(0, 0, -1.5f);
    ColliderList::Add(collider);
    body.points = {At(0, 0, -0.4f), At(0, 0, -0.3f)};
    outside.Update(model, body);
    ASSERT_EQ(outside.Choice(0), ColliderList::Get(0));
    gates.Update(model, body);
    Run(gates, At(0, 0, -0.1f), 0, true);
    gates.PostUpdate(model, body);
    EXPECT_EQ(gates.Side(0), 0);
    EXPECT_EQ(gates.Open(0), 1);
    Place(n0, 0, 0, 0.3f);
    gates.PostUpdate(model, body);
    EXPECT_EQ(gates.Side(0), 1);
    EXPECT_EQ(gates.Open(0), 0);

    // Without a pushed node the gate forgets being open.
    gates.Update(model, body);
    Place(n0, 0, 0, -0.2f);
    gates.PostUpdate(model, body);
    EXPECT_EQ(gates.Open(0), 0);
}

TEST_F(DynLegOperatorsTest, LegPlanesSetTheSolverModeAndUseTheKneesForTheNodesBelowTheKneeCount)
{
    Legs();
    struct Case {
        int32_t side;
        float kneeNodes;
        int32_t solverMode;
        std::vector<int32_t> sets;
    };
    const Case cases[] = {
        {0, 2.5f, 2, {1, 1, 1, 0}}, {3, 1.0f, 2, {1, 0, 0, 0}}, {4, 0.1f, 3, {0, 0, 0, 0}}, {5, 0.0f, 3, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        FakeOperatorBody body(1, 4);
        DynLegPlanes legs(model, body, false, c.side, 2, c.kneeNodes, 0.5f);
        EXPECT_EQ(body.solverMode, c.solverMode);
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(legs.SetOf(i), c.sets[size_t(i)]) << i;
    }

    // Side 0: planes face down from each thigh (set 0) or knee (set 1), 0.5 above it.
    FakeOperatorBody body(1, 4);
    body.parents[3] = skirt;
    DynLegPlanes legs(model, body, false, 0, 2, 1.0f, 0.5f);
    EXPECT_EQ(legs.BonePlaneCount(), 3);
    EXPECT_EQ(legs.UsedPlaneCount(), 3);
    legs.Update(model, body);
    const Result thighs = Run(legs, At(0, 6, 0), 3);
    ExpectPoint(thighs.point, At(0, 4.5f, 0));
    EXPECT_EQ(thighs.flag, 1);
    ExpectPoint(Run(legs, At(0, 6, 0), 0).point, At(0, 2.5f, 0));
    EXPECT_FALSE(Run(legs, At(0, 4.2f, 0), 3).moved);

    // Knees below 0.1 nodes: every node uses the thighs and the knee set is never built.
    DynLegPlanes thighsOnly(model, body, false, 0, 2, 0.1f, 0.5f);
    thighsOnly.Update(model, body);
    ExpectPoint(Run(thighsOnly, At(0, 6, 0), 0).point, At(0, 4.5f, 0));
    EXPECT_TRUE(Near(thighsOnly.planes[1][0].normal, kVec4UnitY)) << "the knee planes keep their defaults";
    ExpectPoint(thighsOnly.planes[1][0].point, kVec4Origin);
}

TEST_F(DynLegOperatorsTest, TheExtraPlaneOfSideFourHoldsEveryPointOnItselfWithoutSettingTheOutFlag)
{
    Legs();
    FakeOperatorBody body(1, 4);
    body.parents[3] = skirt;
    DynLegPlanes legs(model, body, true, 4, 2, 0.0f, 0.5f);
    EXPECT_EQ(legs.UsedPlaneCount(), 4);
    legs.Update(model, body);
    for (const float y : {10.0f, 1.0f}) {
        SCOPED_TRACE(y);
        const Result r = Run(legs, At(0, y, 0), 2);
        EXPECT_TRUE(r.moved);
        EXPECT_EQ(r.flag, 0);
        ExpectPoint(r.point, At(0, 4.5f, 0));
    }
    const Result side = Run(legs, At(3, 1, 0), 2);
    EXPECT_TRUE(Near(side.point, At(0, 4.5f, 0))) << "both thigh planes face +X: the right one holds x at 0";
    EXPECT_EQ(side.flag, 1);

    legs.firstNode = legs.lastNode = 0;
    EXPECT_FALSE(Run(legs, At(0, 10, 0), 2).moved) << "outside the node range";
    EXPECT_TRUE(Run(legs, At(0, 10, 0), 0).moved);
}

TEST_F(DynLegOperatorsTest, APlanePairHoldsEachPointInItsRangeAndInFrontOfItsPlanes)
{
    FakeOperatorBody body(1, 2);
    body.nodes = {Bone("N0", -1, 0, 3, 0), Bone("N1", -1, 0, 2, 0)};
    Bone("leg", -1, 0, 0, 0);
    DynPlanePair nodePlanes(1, 1, false, 0.5f, 0.2f, "leg", body);
    nodePlanes.Update(model, body);
    EXPECT_TRUE(Near(Run(nodePlanes, At(1, 3, 0), 0).point, At(1, 2.5f, 0))) << "0.5 in front, along the node's -Y";
    EXPECT_FALSE(Run(nodePlanes, At(1, 1, 0), 0).moved);
    nodePlanes.blend1 = 0.5f;
    EXPECT_TRUE(Near(Run(nodePlanes, At(1, 3, 0), 0).point, At(1, 2.75f, 0))) << "half-way at blend 0.5";

    DynPlanePair bonePlanes(1, 2, false, 0.5f, 0.2f, "leg", body);
    bonePlanes.Update(model, body);
    ExpectPoint(Run(bonePlanes, At(1, 0.1f, 0), 0).point, At(1, 0.2f, 0));
    bonePlanes.SetRange(1.0f, true);
    EXPECT_EQ(bonePlanes.Record(0)->upper, 1.0f);
    EXPECT_EQ(bonePlanes.Record(0)->lower, -10000.0f);
    EXPECT_TRUE(Near(Run(bonePlanes, At(1, 0.5f, 0), 0).point, At(1, 2, 0))) << "held within 1 along the node's -Y";
    nodePlanes.SetRange(1.0f, true);
    EXPECT_EQ(nodePlanes.Record(0)->upper, 3.4028235e38f) << "nodes with plane 1 keep their range";
}

TEST_F(DynLegOperatorsTest, BodySidesPickTheirThighsByNameAndUseThighsLowerAndUpperSpinePlanesByNode)
{
    const int32_t spineA = IndexOf(Bone("spineA", -1, 0, 5, 0));
    Bone("spineB", spineA, 0, 6, 0);
    for (const char* name : {"hipL", "hipR", "kneeL", "kneeR"})
        Bone(name, -1, name[3] == 'L' ? 0.5f : -0.5f, name[0] == 'h' ? 4.0f : 2.0f, 0);
    struct Names {
        const char* side;
        const char* leg;
        uint8_t sideFlag;
        int32_t code, thighs;
    };
    const Names names[] = {
        {"front", "left2", 1, 0, 1}, {"back", "left2", 0, 1, 2},  {"back", "right1", 0, 2, 1},
        {"side", "right2", 1, 2, 1}, {"back", "both2", 0, 5, 4},  {"front", "both2", 1, 4, 2},
        {"back", "other", 0, 0, 1},
    };
    for (const Names& n : names) {
        SCOPED_TRACE(testing::Message() << n.side << " " << n.leg);
        const DynBodySides sides(n.side, n.leg, 1, 2, 0.2f, 0.3f, 0.1f, model);
        EXPECT_EQ(sides.SideFlag(), n.sideFlag);
        EXPECT_EQ(sides.LegCode(), n.code);
        EXPECT_EQ(sides.ThighCount(), n.thighs);
    }

    FakeOperatorBody body(1, 5);
    DynBodySides front("front", "left1", 1, 2, 0.2f, 0.3f, 0.1f, model);
    front.Update(model, body);
    struct Case {
        int32_t node;
        float held;
    };
    for (const Case c : {Case{0, 4.3f}, Case{1, 5.3f}, Case{2, 5.3f}, Case{3, 6.2f}, Case{4, 6.2f}}) {
        SCOPED_TRACE(c.node);
        const Result r = Run(front, At(0, 9, 0), c.node);
        ExpectPoint(r.point, At(0, c.held, 0));
        EXPECT_EQ(r.flag, 1);
        EXPECT_FALSE(Run(front, At(0, 0, 0), c.node).moved);
    }
    DynBodySides back("back", "left1", 1, 2, 0.2f, 0.3f, 0.1f, model);
    back.Update(model, body);
    EXPECT_TRUE(Near(Run(back, At(0, 0, 0), 3).point, At(0, 5.8f, 0))) << "the back keeps points above the spine";
}

TEST_F(DynLegOperatorsTest, TheCharacterSetUpMovesLegPlanesAndBodySidesThroughTheirMembers)
{
    Legs();
    FakeOperatorBody body(1, 4);
    body.parents[3] = skirt;
    DynLegPlanes legs(model, body, false, 3, 2, 1.0f, 0.5f);
    auto* limits = static_cast<ChainLimitMember*>(legs.AsChainMember());
    ASSERT_NE(limits, nullptr);
    EXPECT_EQ(limits->GetKind(), 14);
    EXPECT_EQ(limits->GetMode(), 3) << "the mode is the side code";
    // Both sets' bone planes take the limits; the knee set alone the second ones; the extra plane keeps 0.
    limits->SetLimits(1.0f);
    limits->SetSecondLimits(0.25f);
    limits->SetExtra(0.3f);
    for (int32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(legs.planes[0][k].distance, 1.0f) << k;
        EXPECT_EQ(legs.planes[1][k].distance, 0.25f) << k;
    }
    EXPECT_EQ(legs.planes[0][3].distance, 0.0f);
    EXPECT_EQ(legs.boundAngle, 0.3f);

    // Side 0 planes face down from the thighs (y 4) and the knees (y 2): nodes are held that far above.
    DynLegPlanes sideZero(model, body, false, 0, 2, 1.0f, 0.5f);
    static_cast<ChainLimitMember*>(sideZero.AsChainMember())->SetLimits(1.0f);
    static_cast<ChainLimitMember*>(sideZero.AsChainMember())->SetSecondLimits(0.25f);
    sideZero.Update(model, body);
    ExpectPoint(Run(sideZero, At(0, 6, 0), 3).point, At(0, 5.0f, 0));
    ExpectPoint(Run(sideZero, At(0, 6, 0), 0).point, At(0, 2.25f, 0));

    // The cloth pull: the lower spine plane's distance, the largest turn and the turn angle.
    const int32_t spineA = IndexOf(Bone("spineA", -1, 0, 5, 0));
    Bone("spineB", spineA, 0, 6, 0);
    Bone("hipL", -1, 0.5f, 4, 0);
    FakeOperatorBody coat(1, 5);
    DynBodySides front("front", "left1", 1, 2, 0.2f, 0.3f, 0.1f, model);
    auto* cloth = static_cast<ChainClothMember*>(front.AsChainMember());
    ASSERT_NE(cloth, nullptr);
    EXPECT_EQ(cloth->GetKind(), 18);
    cloth->SetCloth(-1.9f, 0.6981317f, -0.2967060f);
    EXPECT_EQ(front.spineB.distance, -1.9f);
    EXPECT_EQ(front.largestTurn, 0.6981317f);
    EXPECT_EQ(front.turnAngle, -0.2967060f);
    front.Update(model, coat);
    ExpectPoint(Run(front, At(0, 9, 0), 1).point, At(0, 3.1f, 0));
}

TEST_F(DynLegOperatorsTest, APlanePairsGravityHangsTheChainFromTheBonesTurnedPlaneAloneAndKeepsItToOneSide)
{
    FakeOperatorBody body(1, 2);
    body.nodes = {Bone("N0", -1, 0, 3, 0), Bone("N1", -1, 0, 2, 0)};
    Bone("leg", -1, 0, 0, 0);
    DynPlanePair pair(1, 3, false, 0.5f, 0.2f, "leg", body);
    auto* gravity = static_cast<ChainGravityMember*>(pair.AsChainMember());
    ASSERT_NE(gravity, nullptr);
    EXPECT_EQ(gravity->GetKind(), 17);
    pair.Update(model, body);
    ExpectPoint(Run(pair, At(1, 3, 0), 0).point, At(1, 2.5f, 0)); // the node's own plane first

    // Axis code 9 reads the bone with its Y and Z negated: its plane faces down, the point may stand at most
    // 1.35 above it, and the node planes are off.
    gravity->SetGravity(9, -1.35f, 0.0f);
    pair.Update(model, body);
    EXPECT_EQ(pair.Record(0)->side1, 0);
    EXPECT_EQ(pair.Record(1)->side1, 0);
    ExpectPoint(Run(pair, At(1, 3, 0), 0).point, At(1, 1.35f, 0));
    EXPECT_FALSE(Run(pair, At(1, 1, 0), 0).moved);

    // One side: the pair's first chain (no flip) is held on the negative side along the node normal, the
    // second on the positive side; every node takes it now that the node planes are off.
    gravity->SetOneSided(true);
    EXPECT_EQ(pair.Record(1)->upper, 0.0f);
    EXPECT_EQ(pair.Record(1)->lower, -10000.0f);
    gravity->SetOneSided(false);
    EXPECT_EQ(pair.Record(1)->upper, 10000.0f);
    EXPECT_EQ(pair.Record(1)->lower, 0.0f);

    // A quarter turn lays the bone's plane on its side: of two points across it, one is put onto it.
    DynPlanePair turned(1, 2, false, 0.5f, 0.2f, "leg", body);
    static_cast<ChainGravityMember*>(turned.AsChainMember())->SetGravity(0, 0.0f, 1.5707964f);
    turned.Update(model, body);
    const Result ahead = Run(turned, At(0, 0.1f, 2), 0);
    const Result behind = Run(turned, At(0, 0.1f, -2), 0);
    EXPECT_NE(ahead.moved, behind.moved);
    ExpectPoint((ahead.moved ? ahead : behind).point, At(0, 0.1f, 0));

    // The extra gravity is the second bone's plane and its distance.
    gravity->SetExtraGravity(3, -1.4f, -0.2094395f);
    EXPECT_EQ(pair.boneAxisCodes[1], 3u);
    EXPECT_EQ(pair.alternativeDistance, -1.4f);
    EXPECT_EQ(pair.boneTurns[1].y, -0.2094395f);
}

} // namespace
