#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "CollTestObjects.h"

namespace {

using namespace colltest;

// Shapes of reach 1 across x (the triangle 0: it lies in the plane x = centre), centred on x.
std::unique_ptr<GcCollObject> MakeShape(int32_t kind, float x)
{
    switch (kind) {
    case kGcCollSphere: {
        auto s = std::make_unique<GcCollSphere>();
        SetSphere(*s, {x, 0, 0}, 1);
        return s;
    }
    case kGcCollBox: {
        auto b = std::make_unique<GcCollBox>();
        SetBox(*b, {x, 0, 0}, {1, 1, 1});
        return b;
    }
    case kGcCollCapsule: {
        auto c = std::make_unique<GcCollCapsule>();
        SetCapsule(*c, {x, 0, 0}, {0, 1, 0}, 1, 1);
        return c;
    }
    default: {
        auto t = std::make_unique<GcCollTriangle>();
        SetTriangle(*t, {x, -3, -3}, {x, 3, -3}, {x, 0, 3});
        return t;
    }
    }
}

float Reach(int32_t kind)
{
    return kind == kGcCollTriangle ? 0.0f : 1.0f;
}

const int32_t kKinds[] = {kGcCollTriangle, kGcCollSphere, kGcCollBox, kGcCollCapsule};

// Every tester and other kind, side by side along x: a hit just inside touching distance and a miss just
// beyond it, each hit recording the other object. Two triangles in parallel planes never meet.
TEST(GcCollShapes, PairTestsHitWithinTouchingDistanceForEveryKindPair)
{
    for (const int32_t testerKind : kKinds)
        for (const int32_t otherKind : kKinds) {
            const float touch = Reach(testerKind) + Reach(otherKind);
            if (touch == 0.0f)
                continue;
            for (const float gap : {-0.01f, 0.01f}) {
                auto tester = MakeShape(testerKind, 0);
                auto other = MakeShape(otherKind, touch + gap);
                GcHitResult r;
                r.Init();
                const bool hit = gap < 0;
                EXPECT_EQ(tester->TestPair(other.get(), &r), hit) << testerKind << " against " << otherKind << " gap " << gap;
                EXPECT_EQ(r.count, hit ? 1 : 0);
                if (hit) {
                    EXPECT_EQ(r.GetRecord(0)->object, other.get());
                }
            }
        }
}

// Triangles in planes of a constant coordinate have every separating axis skipped by the overlap test's
// near-equal component rule, so these lie askew.
TEST(GcCollShapes, TrianglesMeetWhenCrossingAndNotWhenApart)
{
    GcCollTriangle a, crossing, beside, moving;
    SetTriangle(a, {0, 0, 0}, {3, 0.5f, 0.2f}, {0.4f, 2.9f, 0.7f});
    SetTriangle(crossing, {1.13f, 1.13f, -2}, {1.33f, 1.2f, 2.5f}, {0.9f, 1.05f, 2.4f});
    SetTriangle(beside, {0.3f, 0.2f, 1.5f}, {3.3f, 0.7f, 1.7f}, {0.7f, 3.1f, 2.2f});
    EXPECT_TRUE(a.TestPair(&crossing, nullptr));
    EXPECT_FALSE(a.TestPair(&beside, nullptr));

    // swept, the triangle lands on the other
    moving.triangle = beside.triangle;
    moving.velocity = {-0.3f, -0.2f, -1.5f};
    moving.UpdatePlacement();
    EXPECT_TRUE(moving.TestPair(&a, nullptr));
}

// The tester starts 10 to the left of the other and moves by velocity this step. Unswept, only the start
// is tested and misses; swept, the path is tested. A triangle's sweep is only its end position, so it
// must land on the other to hit.
TEST(GcCollShapes, SweptTestersTestTheirPathAgainstEveryKind)
{
    struct Mover {
        int32_t kind;
        float hitVelocity;  // passes through (or lands on) the other
        float missVelocity; // stops short
    } movers[] = {
        {kGcCollSphere, 20, 5},
        {kGcCollCapsule, 20, 5},
        {kGcCollTriangle, 10, 5},
    };
    for (const Mover& m : movers)
        for (const int32_t otherKind : kKinds) {
            if (m.kind == kGcCollTriangle && otherKind == kGcCollTriangle)
                continue; // parallel planes
            for (const float v : {0.0f, m.hitVelocity, m.missVelocity}) {
                auto tester = MakeShape(m.kind, -10);
                auto other = MakeShape(otherKind, 0);
                tester->velocity = {v, 0, 0};
                EXPECT_EQ(tester->UpdatePlacement(), false); // in no world
                EXPECT_EQ(tester->Swept(), v != 0);
                EXPECT_EQ(tester->TestPair(other.get(), nullptr), v == m.hitVelocity)
                    << m.kind << " against " << otherKind << " at " << v;
            }
        }
}

TEST(GcCollShapes, SweepsBuildTheShapeAlongTheVelocity)
{
    GcCollSphere s;
    SetSphere(s, {1, 2, 3}, 0.5f);
    s.velocity = {0, 4, 0};
    ASSERT_TRUE(s.PrepareSweep());
    EXPECT_FLOAT_EQ(s.SweptCapsule().centre.y, 4);
    EXPECT_FLOAT_EQ(s.SweptCapsule().direction.y, 1);
    EXPECT_FLOAT_EQ(s.SweptCapsule().halfLength, 2);
    EXPECT_FLOAT_EQ(s.SweptCapsule().radius, 0.5f);

    GcCollCapsule c;
    SetCapsule(c, {0, 0, 0}, {0, 1, 0}, 2, 0.5f);
    c.velocity = {0, 0, -6};
    ASSERT_TRUE(c.PrepareSweep());
    const Lozenge& l = c.SweptLozenge();
    EXPECT_FLOAT_EQ(l.centre.z, -3);
    EXPECT_FLOAT_EQ(l.axisA.y, 1);
    EXPECT_FLOAT_EQ(l.axisB.z, -1);
    EXPECT_FLOAT_EQ(l.halfLengthA, 2);
    EXPECT_FLOAT_EQ(l.halfLengthB, 3);

    GcCollTriangle t;
    t.velocity = {0, 0, 0};
    EXPECT_FALSE(t.PrepareSweep());
    GcCollBox b;
    b.velocity = {1, 0, 0};
    EXPECT_FALSE(b.PrepareSweep());
    EXPECT_EQ(b.GetRadius(), 0.0f);
    EXPECT_EQ(s.GetRadius(), 0.5f);
    EXPECT_EQ(c.GetRadius(), 0.5f);
}

TEST(GcCollShapes, InsideBoxAllowsTouchingAndFollowsTheSweep)
{
    const AlignedBox cell{{0, 0, 0}, {10, 10, 10}};
    GcCollSphere s;
    GcCollBox b, turned;
    GcCollCapsule c;
    GcCollTriangle t;
    SetSphere(s, {9, 0, 0}, 1);
    SetBox(b, {0, 0, -8}, {2, 2, 2});
    SetBox(turned, {0, 0, 0}, {7.0f, 1, 7.0f}, M_PI / 4); // reaches 7 sqrt 2 along x and z
    SetCapsule(c, {0, 0, 0}, {0, 1, 0}, 9, 1);
    SetTriangle(t, {10, 0, 0}, {-10, 0, 0}, {0, 10, -10});
    EXPECT_TRUE(s.IsInsideBox(cell));
    EXPECT_TRUE(b.IsInsideBox(cell));
    EXPECT_TRUE(c.IsInsideBox(cell));
    EXPECT_TRUE(t.IsInsideBox(cell));
    EXPECT_TRUE(turned.IsInsideBox({{0, 0, 0}, {9.9f, 1, 9.9f}}));
    EXPECT_FALSE(turned.IsInsideBox({{0, 0, 0}, {9.8f, 1, 9.8f}}));

    SetSphere(s, {9.01f, 0, 0}, 1);
    EXPECT_FALSE(s.IsInsideBox(cell));
    SetCapsule(c, {0, 0.5f, 0}, {0, 1, 0}, 9, 1);
    EXPECT_FALSE(c.IsInsideBox(cell));

    // swept forms: each fits now and leaves the box along its velocity
    SetSphere(s, {0, 0, 0}, 1);
    SetCapsule(c, {0, 0, 0}, {0, 1, 0}, 1, 1);
    SetTriangle(t, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0});
    for (GcCollObject* o : {static_cast<GcCollObject*>(&s), static_cast<GcCollObject*>(&c),
                            static_cast<GcCollObject*>(&t)}) {
        o->velocity = {0, 0, 10.5f};
        EXPECT_TRUE(o->IsInsideBox(cell)) << o->kind;
        o->UpdatePlacement();
        EXPECT_FALSE(o->IsInsideBox(cell)) << o->kind;
    }
}

// Shapes of reach 1 around (0, 0, 10), probed along z: from the origin (near side at 9) and from inside at
// the centre.
TEST(GcCollShapes, RayTestsKeepTheirOwnRangeOfTheLine)
{
    enum Query { kSegment, kLine, kRay };
    struct Case {
        const char* name;
        Query query;
        GcCollSegment segment;
        bool hit;
        float t;
    } cases[] = {
        {"segment reaching", kSegment, {{0, 0, 0}, {0, 0, 1}, 20}, true, 9},
        {"segment short", kSegment, {{0, 0, 0}, {0, 0, 1}, 8.5f}, false, 0},
        {"segment from beyond, behind the centre", kSegment, {{0, 0, 20}, {0, 0, 1}, 15}, true, -11},
        {"line from beyond", kLine, {{0, 0, 20}, {0, 0, 1}, 0}, true, -11},
        {"ray from before", kRay, {{0, 0, 0}, {0, 0, 1}, 0}, true, 9},
        {"ray from beyond", kRay, {{0, 0, 20}, {0, 0, 1}, 0}, false, 0},
        {"line aside", kLine, {{4, 0, 0}, {0, 0, 1}, 0}, false, 0},
    };
    // Inside, a solid shape's line query enters behind and its ray leaves ahead; the flat triangle is met
    // at the centre either way.
    struct InsideCase {
        Query query;
        float t;
        float triangleT;
    } inside[] = {{kLine, -1, 0}, {kRay, 1, 0}};

    auto run = [](GcCollObject& o, Query q, const GcCollSegment& s, GcHitResult* r) {
        return q == kSegment ? o.HitSegment(s, r) : q == kLine ? o.HitLine(s, r) : o.HitRay(s, r);
    };
    GcCollSphere s;
    GcCollBox b;
    GcCollCapsule c;
    GcCollTriangle t;
    SetSphere(s, {0, 0, 10}, 1);
    SetBox(b, {0, 0, 10}, {1, 1, 1});
    SetCapsule(c, {0, 0, 10}, {0, 1, 0}, 1, 1);
    SetTriangle(t, {-3, -3, 10}, {3, -3, 10}, {0, 3, 10});
    for (GcCollObject* o : {static_cast<GcCollObject*>(&s), static_cast<GcCollObject*>(&b),
                            static_cast<GcCollObject*>(&c), static_cast<GcCollObject*>(&t)}) {
        const float shift = o == &t ? 1.0f : 0.0f; // the triangle's face lies 1 further on
        for (const Case& k : cases) {
            GcHitResult r;
            r.Init();
            const bool hit = run(*o, k.query, k.segment, &r);
            EXPECT_EQ(hit, k.hit) << k.name << " kind " << o->kind;
            if (k.hit) {
                EXPECT_NEAR(r.nearest, k.t + shift, 1e-4) << k.name << " kind " << o->kind;
                EXPECT_NEAR(r.point.z, k.segment.centre.z + k.t + shift, 1e-3) << k.name;
                EXPECT_EQ(r.other, o);
            }
        }
        for (const InsideCase& k : inside) {
            GcHitResult r;
            r.Init();
            ASSERT_TRUE(run(*o, k.query, {{0, 0, 10}, {0, 0, 1}, 0}, &r)) << o->kind;
            EXPECT_NEAR(r.nearest, o == &t ? k.triangleT : k.t, 1e-4) << o->kind;
        }
    }
}

TEST(GcCollShapes, CapsuleLineAlongItsAxisEntersThroughTheFacingEnd)
{
    GcCollCapsule c;
    SetCapsule(c, {0, 0, 10}, {0, 0, 1}, 2, 1);
    struct Case {
        GcCollSegment line;
        bool hit;
        float t;
    } cases[] = {
        {{{0, 0, 0}, {0, 0, 1}, 0}, true, 7},      // along the axis
        {{{0, 0, 20}, {0, 0, -1}, 0}, true, 7},    // against it
        {{{0.6f, 0, 0}, {0, 0, 1}, 0}, true, 7.2f}, // off the axis: sqrt(1 - 0.36) = 0.8 short of the tip
        {{{1.1f, 0, 0}, {0, 0, 1}, 0}, false, 0},
    };
    for (const Case& k : cases) {
        GcHitResult r;
        r.Init();
        EXPECT_EQ(c.HitLine(k.line, &r), k.hit) << k.line.centre.x;
        if (k.hit) {
            EXPECT_NEAR(r.nearest, k.t, 1e-4);
        }
    }
}

} // namespace
