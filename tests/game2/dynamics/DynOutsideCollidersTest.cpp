// Outside colliders from the global list: which colliders an operator gathers and picks (priority first,
// then distance, off colliders never), how a chain's point swings its segment out of the chosen sphere, how
// a sheet's point is lifted along its patch normal and stopped, and how a flap swings in its plane, turns
// aside from the list's first collider and is thrown forward when it swings behind its root.
#include <cmath>

#include "DynOperatorFixture.h"
#include "game2/dynamics/DynOutsideColliders.h"
#include "game2/dynamics/DynVectorOps.h"

namespace {

class DynOutsideCollidersTest : public DynOperatorFixture {
protected:
    void SetUp() override { ColliderList::Create(); }

    static void List(int32_t priority, const Vec4& centre, float radius, const Vec4& axis = {0, -1, 0, 0})
    {
        DynColliderDesc c;
        c.kind = priority;
        c.centre = centre;
        c.radius = radius;
        c.axis = axis;
        ColliderList::Add(c);
    }
};

TEST_F(DynOutsideCollidersTest, ANewDescriptionIsAnOffColliderAtTheOriginWithItsAxisDown)
{
    const DynColliderDesc c;
    EXPECT_EQ(c.kind, 0);
    EXPECT_EQ(c.radius, 0.0f);
    ExpectPoint(c.centre, kVec4Origin);
    ExpectPoint(c.axis, {0, -1, 0, 0});
    EXPECT_TRUE(std::signbit(c.axis.x) && std::signbit(c.axis.z) && std::signbit(c.axis.w));
}

TEST_F(DynOutsideCollidersTest, PickTakesTheHighestPriorityThenTheNearestOfTheOverlappingColliders)
{
    FakeOperatorBody body(1, 1);
    DynOutsideSphere op(body, 0.0f);
    struct Collider {
        int32_t priority;
        float x;
    };
    struct Case {
        const char* what;
        std::vector<Collider> listed;
        int32_t gathered;
        int32_t picked; // index in the list, -1 none
    };
    const Case cases[] = {
        {"the higher priority wins though farther", {{1, 1.0f}, {2, 2.5f}}, 2, 1},
        {"the higher priority wins listed first", {{2, 2.5f}, {1, 1.0f}}, 2, 0},
        {"equal priorities: the nearer", {{1, 2.5f}, {1, 1.0f}}, 2, 1},
        {"an off collider is never gathered", {{0, 0.0f}, {1, 2.5f}}, 1, 1},
        {"out of reach", {{3, 9.0f}}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColliderList::Clear();
        for (const Collider& l : c.listed)
            List(l.priority, At(l.x, 0, 0), 1.0f);
        DynAlignedArray<const DynColliderDesc*> found;
        ASSERT_TRUE(found.Resize(ColliderList::kCapacity));
        const int32_t n = DynOutsideColliders::Gather(op, At(0, 0, 0), 2.0f, found);
        EXPECT_EQ(n, c.gathered);
        const DynColliderDesc* pick = DynOutsideColliders::Pick(op, At(0, 0, 0), 2.0f, found.Items(), n);
        EXPECT_EQ(pick, c.picked < 0 ? nullptr : ColliderList::Get(c.picked));
    }
    // A candidate must overlap the sphere Pick is given, not only the gathering one.
    ColliderList::Clear();
    List(1, At(2.5f, 0, 0), 1.0f);
    DynAlignedArray<const DynColliderDesc*> found;
    ASSERT_TRUE(found.Resize(ColliderList::kCapacity));
    ASSERT_EQ(DynOutsideColliders::Gather(op, At(0, 0, 0), 2.0f, found), 1);
    EXPECT_EQ(DynOutsideColliders::Pick(op, At(-1, 0, 0), 0.5f, found.Items(), 1), nullptr);
}

TEST_F(DynOutsideCollidersTest, TheLookaheadMovesEachColliderAlongItsAxis)
{
    FakeOperatorBody body(1, 1);
    List(1, At(0, 10, 0), 1.0f);
    DynAlignedArray<const DynColliderDesc*> found;
    ASSERT_TRUE(found.Resize(ColliderList::kCapacity));
    EXPECT_EQ(DynOutsideColliders::Gather(DynOutsideSphere(body, 0.0f), At(0, 2, 0), 1.0f, found), 0);
    EXPECT_EQ(DynOutsideColliders::Gather(DynOutsideSphere(body, 8.0f), At(0, 2, 0), 1.0f, found), 1);
}

TEST_F(DynOutsideCollidersTest, AChainPointSwingsItsSegmentOutOfItsChosenSphere)
{
    FakeOperatorBody body(1, 1);
    body.nodes = {Bone("anchor", -1, 0, 0, 0)};
    body.lengths = {2.0f};
    DynOutsideSphere op(body, 0.0f);
    struct Case {
        const char* what;
        Vec4 centre;
        float radius;
        Vec4 point;
        bool moved;
        Vec4 expected;
    };
    const Case cases[] = {
        // Past the sphere's nearest point: that point is pushed out, and the segment turned through it.
        {"beyond the closest approach", At(0.5f, -1, 0), 1.0f, At(0, -2, 0), true, At(-0.8944272f, -1.7888544f, 0)},
        {"before it and outside the sphere", At(0.9f, -1, 0), 1.0f, At(0, -0.5f, 0), false, At(0, -0.5f, 0)},
        {"behind the anchor, which is outside", At(0, 1.05f, 0), 1.0f, At(0, -2, 0), false, At(0, -2, 0)},
        {"the line misses the sphere", At(1.5f, -1, 0), 1.0f, At(0, -2, 0), false, At(0, -2, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColliderList::Clear();
        List(1, c.centre, c.radius);
        body.points = {c.point};
        op.Update(model, body);
        ASSERT_EQ(op.Choice(0), ColliderList::Get(0));
        const Result r = Run(op, c.point, 0);
        EXPECT_EQ(r.moved, c.moved);
        EXPECT_EQ(r.flag, c.moved ? 1 : 0);
        ExpectPoint(r.point, c.expected);
    }
    // The anchor inside the sphere: the point is swung out from 0.3 of its length, keeping the length.
    ColliderList::Clear();
    List(1, At(0.3f, 0.5f, 0), 1.0f);
    body.points = {At(0, -2, 0)};
    op.Update(model, body);
    const Result r = Run(op, At(0, -2, 0), 0);
    ASSERT_TRUE(r.moved);
    EXPECT_NEAR(Vec3Length(r.point), 2.0f, 1.0e-4f);
    EXPECT_GT(Vec3Dist(r.point, At(0.3f, 0.5f, 0)), 1.0f);

    ColliderList::Clear();
    op.Update(model, body);
    EXPECT_EQ(op.Choice(0), nullptr) << "an empty list leaves no choice";
    EXPECT_FALSE(Run(op, At(0, -2, 0), 0).moved);
}

TEST_F(DynOutsideCollidersTest, ASheetPointIsLiftedAlongItsPatchNormalAndStoppedAtTheStopPlane)
{
    FakeOperatorBody body(2, 2);
    ModelNode* node = Bone("cloth", -1, 0, 0, 0);
    body.nodes.assign(4, node);
    body.normals.assign(4, kVec4UnitZ);
    body.rowSpacing = 0.4f;
    List(1, At(0, 0, -0.5f), 1.0f);
    DynOutsideSheetSphere op(body, 0.0f);
    op.Update(model, body);
    ASSERT_EQ(op.Choice(0), ColliderList::Get(0));
    // The patch's nearest corners (0.1 either side) give a height of sqrt(1 - 0.01) above the centre.
    const Result free = Run(op, At(0, 0, 0), 0);
    ASSERT_TRUE(free.moved);
    EXPECT_EQ(free.flag, 1);
    ExpectPoint(free.point, At(0, 0, std::sqrt(0.99f) - 0.5f));

    op.reach = 0.0f;
    op.axis = {0, 0, 1, 0.25f};
    ExpectPoint(Run(op, At(0, 0, 0), 0).point, At(0, 0, 0.25f));
    op.axis = {0, 0, 1, 0.75f};
    ExpectPoint(Run(op, At(0, 0, 0), 0).point, free.point); // the move does not reach the plane

    EXPECT_FALSE(Run(op, At(0, 0, 2), 0).moved) << "no corner inside";
}

TEST_F(DynOutsideCollidersTest, AFlapSwingsInItsPlaneAndTurnsAsideFromTheFirstCollider)
{
    FakeOperatorBody body(1, 2);
    const int32_t root = IndexOf(Bone("root", -1, 0, 0, 0));
    body.nodes = {Bone("flap", root, 0, -1, 0), nullptr};
    DynOutsidePlane op(body, 0.0f);
    op.Update(model, body); // U = +Z, N = +Y, F = +X about the root
    ExpectPoint(op.axisU, kVec4UnitZ);
    EXPECT_EQ(op.radius, 1.0f);
    const Result flat = Run(op, At(0.2f, 0.7f, 0.9f), 1, false, At(1, 0, 1));
    EXPECT_TRUE(flat.moved) << "every constrain reports a move";
    ExpectPoint(flat.point, At(0.2f, 0, 0.9f));

    struct Case {
        const char* what;
        Vec4 point;
        Vec4 expected;
    };
    const float q = 0.5f / 1.2f;
    const float c = std::sqrt(1.0f - q * q);
    const Case cases[] = {
        {"the side away from -X", At(0, 0, 1), At(q, 0, c)},
        {"the -X side", At(-0.1f, 0, 1), At(-q, 0, c)},
    };
    List(1, At(0, 0, 1.2f), 0.5f);
    op.Update(model, body);
    ASSERT_EQ(op.Choice(1), ColliderList::Get(0));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ExpectPoint(Run(op, k.point, 1, false, k.point).point, k.expected);
    }
    // Only a listed collider that is on counts: a cleared list or an off first entry pushes nothing.
    ColliderList::Clear();
    op.Update(model, body);
    EXPECT_EQ(op.Choice(1), nullptr);
    List(0, At(0, 0, 1.2f), 0.5f);
    op.Update(model, body);
    EXPECT_EQ(op.Choice(1), nullptr);
    ExpectPoint(Run(op, At(0, 0, 1), 1, false, At(0, 0, 1)).point, At(0, 0, 1));
}

TEST_F(DynOutsideCollidersTest, AFlapBehindItsRootWithItsReferenceIsThrownThirtyDegreesBelowTheReferencesSide)
{
    FakeOperatorBody body(1, 1);
    const int32_t root = IndexOf(Bone("root", -1, 2, 3, 4));
    body.nodes = {Bone("flap", root, 2, 2, 4)};
    DynOutsidePlane op(body, 0.0f);
    op.Update(model, body); // U = +Z, N = +Y, F = +X about (2, 3, 4)
    const float s = std::sqrt(0.75f);
    struct Case {
        const char* what;
        Vec4 point;     // relative to the root
        Vec4 reference; // relative to the root
        Vec4 expected;  // relative to the root
    };
    const Case cases[] = {
        {"60 degrees from U on the reference's side", {-s, 0, 0.5f, 0}, {-1, 0, 1, 0}, {-0.5f, 0, s, 0}},
        {"on U's negative side with the reference", {-s, 0, -0.5f, 0}, {-1, 0, -1, 0}, {-0.5f, 0, -s, 0}},
        {"across U from the reference", {-0.1f, 0, -0.99f, 0}, {-1, 0, 1, 0}, {-0.5f, 0, s, 0}},
        {"within 30 degrees of U", {-0.3f, 0, 0.95f, 0}, {-1, 0, 1, 0}, {-0.3f, 0, 0.95f, 0}},
        {"the reference in front", {-s, 0, 0.5f, 0}, {1, 0, 1, 0}, {-s, 0, 0.5f, 0}},
    };
    const Vec4 origin = At(2, 3, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = Run(op, dynops::Add(origin, c.point), 0, false, dynops::Add(origin, c.reference));
        ExpectPoint(r.point, dynops::Add(origin, c.expected));
    }
}

} // namespace
