// Solid shapes on bones: the ellipsoid (turned with its bone, with an offset), the cylinder, the cylinder
// swept along each point's way, and the elliptic cylinder; points at a shape's centre or on its axis have
// no way out and stay.
#include "DynOperatorFixture.h"
#include "game2/dynamics/DynShapeOperators.h"

namespace {

class DynShapeOperatorsTest : public DynOperatorFixture {};

TEST_F(DynShapeOperatorsTest, AnEllipsoidPushesInsidePointsOutAlongTheRayFromItsCentre)
{
    FakeOperatorBody body(1, 1);
    Bone("chest", -1, 0, 5, 0);
    Matrix44 quarterTurn = kMatrix44Identity; // X becomes Y, Y becomes -X
    quarterTurn.SetRow(0, {0, 1, 0, 0});
    quarterTurn.SetRow(1, {-1, 0, 0, 0});
    Bone("arm", -1, 10, 0, 0, quarterTurn);
    DynBoneEllipsoid chest("chest", {1.0f, 2.0f, 1.0f, 0.0f});
    DynBoneEllipsoid arm("arm", {1.0f, 2.0f, 1.0f, 0.0f});
    EXPECT_FALSE(Run(chest, At(0, 5.5f, 0), 0).moved) << "no shape before the first update";
    chest.Update(model, body);
    arm.Update(model, body);
    struct Case {
        DynBoneEllipsoid* shape;
        Vec4 point;
        bool moved;
        Vec4 expected;
    };
    const Case cases[] = {
        {&chest, At(0, 5.5f, 0), true, At(0, 7, 0)},  {&chest, At(0.5f, 5, 0), true, At(1, 5, 0)},
        {&chest, At(0, 8, 0), false, At(0, 8, 0)},    {&chest, At(0, 5, 0), false, At(0, 5, 0)}, // the centre
        {&arm, At(9, 0, 0), true, At(8, 0, 0)},       {&arm, At(10, 0.5f, 0), true, At(10, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << " " << c.point.y);
        const Result r = Run(*c.shape, c.point, 0);
        EXPECT_EQ(r.moved, c.moved);
        ExpectPoint(r.point, c.expected);
    }
    chest.offset = {1.0f, 0.0f, 0.0f, 0.0f};
    arm.offset = {1.0f, 0.0f, 0.0f, 0.0f};
    chest.Update(model, body);
    arm.Update(model, body);
    ExpectPoint(Run(chest, At(1, 5.5f, 0), 0).point, At(1, 7, 0));
    ExpectPoint(Run(arm, At(10, 1.5f, 0), 0).point, At(10, 2, 0)); // the offset turns with the bone
}

TEST_F(DynShapeOperatorsTest, ACylinderPushesPointsToItsRadiusAndLeavesPointsOnItsAxis)
{
    FakeOperatorBody body(1, 1);
    Bone("leg", -1, 0, 0, 0);
    DynBoneCylinder leg("leg", 0, 2.0f, 0.0f);
    leg.Update(model, body);
    ExpectPoint(Run(leg, At(1, 3, 0), 0).point, At(2, 3, 0));
    ExpectPoint(Run(leg, {0, -4, -0.5f, 1}, 0).point, At(0, -4, -2));
    EXPECT_FALSE(Run(leg, At(0, 3, 0), 0).moved) << "on the axis";
    EXPECT_FALSE(Run(leg, At(3, 0, 0), 0).moved);
}

TEST_F(DynShapeOperatorsTest, ASweptCylinderPushesAPointWhoseWayCrossesItSideways)
{
    FakeOperatorBody body(1, 1);
    Bone("leg", -1, 0, 0, 0);
    body.parents = {Bone("P0", -1, 0, 0, 0)};
    body.nodes = {Bone("N0", 0, 3, 0, 0)}; // its way runs 3 along +X
    DynSweptCylinder swept("leg", 0, 1.0f, 0.0f, "", model, body);
    swept.Update(model, body);
    swept.PostUpdate(model, body);
    struct Case {
        Vec4 point;
        bool moved;
        Vec4 expected;
    };
    const Case cases[] = {
        {At(-2, 4, 0.5f), true, At(-2, 4, 1)},                // the way passes the axis at 0.5
        {At(-2, 4, -0.25f), true, At(-2, 4, -1)},             // on the other side
        {At(-2, 4, 1.5f), false, At(-2, 4, 1.5f)},            // passes outside the circle
        {At(-6, 4, 0.5f), false, At(-6, 4, 0.5f)},            // ends before the circle
        {At(0.5f, 4, 0.5f), true, At(0.5f, 4, 0.8660254f)},   // starts inside, leaves the near side behind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << " " << c.point.z);
        const Result r = Run(swept, c.point, 0);
        EXPECT_EQ(r.moved, c.moved);
        ExpectPoint(r.point, c.expected);
    }
    // Without a way the plain cylinder test holds.
    body.nodes = {Bone("N1", 0, 0, 0, 0)};
    swept.PostUpdate(model, body);
    ExpectPoint(Run(swept, At(0.5f, 4, 0), 0).point, At(1, 4, 0));
}

TEST_F(DynShapeOperatorsTest, AnEllipticCylinderPushesAcrossItsAxisKeepingTheHeight)
{
    FakeOperatorBody body(1, 1);
    Bone("waist", -1, 0, 0, 0);
    DynEllipticCylinder waist("waist", 0, 2.0f, 1.0f, 0.0f);
    waist.Update(model, body);
    ExpectPoint(Run(waist, At(1, 7, 0), 0).point, At(2, 7, 0));
    ExpectPoint(Run(waist, At(0, -3, 0.5f), 0).point, At(0, -3, 1));
    EXPECT_FALSE(Run(waist, At(0, 3, 0), 0).moved) << "on the axis";
    EXPECT_FALSE(Run(waist, At(3, 0, 0), 0).moved);
}

} // namespace
