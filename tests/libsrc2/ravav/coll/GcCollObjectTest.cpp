/*
 * Runs pair tests and queries directly on single collision objects, with no world around them. A
 * test passes through stages: the enabled flag and group masks first, then an optional pre-test
 * callback, and the shape test last. The cases use shapes whose geometry is plain, so the result
 * shows which stage decided. The callback reports through two globals, which a test has to set
 * before each step, and a fake mesh records which of its routines was called.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "CollTestObjects.h"
#include "libsrc2/ravav/coll/GcCollMesh.h"
#include "support/ravav/FakeCollMesh.h"

namespace {

using namespace colltest;

// The pre-test hook is a plain function pointer that can't carry state, so the log and the answer
// are kept in globals.
CallbackLog g_probe;
// -1 leaves the decision to the shape test.
int32_t g_probeAnswer = -1;

int32_t ProbePreTest(GcCollObject* self, GcCollObject* other, GcHitResult* result)
{
    g_probe.Note(self, other, result);
    return g_probeAnswer;
}

TEST(GcCollObject, ConstructionGivesTheDefaultMasksAndFlags)
{
    GcCollSphere s;
    GcCollBox b;
    GcCollCapsule c;
    GcCollTriangle t;
    GcCollMesh m;
    // Kinds are compared with plain numbers, so renumbering them fails here.
    EXPECT_EQ(t.kind, 0);
    EXPECT_EQ(s.kind, 1);
    EXPECT_EQ(b.kind, 3);
    EXPECT_EQ(c.kind, 4);
    EXPECT_EQ(m.kind, 5);
    // In group 1 and ignoring nothing, two fresh objects can meet each other without any setup.
    EXPECT_EQ(s.groupMask, 1u);
    EXPECT_EQ(s.ignoreMask, 0u);
    EXPECT_EQ(s.flags, GcCollObject::kEnabled);
    EXPECT_EQ(s.cell, nullptr);
    EXPECT_EQ(s.ownerTag, 0u);
    EXPECT_EQ(s.owner, nullptr);
    EXPECT_EQ(s.preTest, nullptr);
    EXPECT_EQ(s.onHit, nullptr);
}

TEST(GcCollObject, PairTestsPassTheEnabledFlagTheIgnoreMaskAndThePreTest)
{
    // The other object is reached if it has a group bit that the tester doesn't ignore. Ignoring 2
    // against groups 3 leaves bit 0, a hit; ignoring 3 against group 2 leaves nothing. A group
    // mask of 0 has no bit to leave.
    struct Case {
        const char* name;
        uint32_t ignoreMask;
        uint32_t otherGroup;
        bool otherEnabled;
        bool hit;
    } cases[] = {
        {"defaults", 0, 1, true, true},
        {"other disabled", 0, 1, false, false},
        {"group 0 is never hit", 0, 0, true, false},
        {"every group ignored", 0xFFFFFFFFu, 1, true, false},
        {"every group ignored, top bit", 0xFFFFFFFFu, 0x80000000u, true, false},
        {"one of two groups ignored", 2, 3, true, true},
        {"both groups ignored", 3, 2, true, false},
    };
    for (const Case& c : cases) {
        GcCollSphere a, b;
        SetSphere(a, {0, 0, 0}, 1);
        // Centres 1.5 apart with radii adding up to 2 always overlap, so a miss can come from the
        // filters alone.
        SetSphere(b, {1.5f, 0, 0}, 1);
        a.ignoreMask = c.ignoreMask;
        b.groupMask = c.otherGroup;
        if (!c.otherEnabled)
            b.flags &= ~GcCollObject::kEnabled;
        GcHitResult r;
        r.Init();
        EXPECT_EQ(a.TestPair(&b, &r), c.hit) << c.name;
        EXPECT_EQ(r.count, c.hit ? 1 : 0) << c.name;
    }
    GcCollSphere a;
    EXPECT_FALSE(a.TestPair(nullptr, nullptr));
}

TEST(GcCollObject, PreTestAnswersDecideBeforeTheShapeTest)
{
    GcCollSphere a, far;
    SetSphere(a, {0, 0, 0}, 1);
    // Out of reach of the unit sphere at the origin, so a hit here can't come from the geometry.
    SetSphere(far, {10, 0, 0}, 1);
    a.preTest = ProbePreTest;
    // Passes at height 5 over a sphere of radius 1, so it misses too.
    const GcCollSegment missing{{0, 5, 0}, {1, 0, 0}, 100};

    // 1: a hit without geometry and without a record
    g_probe = {};
    g_probeAnswer = 1;
    GcHitResult r;
    r.Init();
    EXPECT_TRUE(a.TestPair(&far, &r));
    EXPECT_EQ(g_probe.self, &a);
    EXPECT_EQ(g_probe.other, &far);
    EXPECT_EQ(g_probe.result, &r);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.other, nullptr);
    EXPECT_TRUE(a.QuerySegment(missing, 0, &r));
    // A query has no second object, so the callback gets null and must not rely on other.
    EXPECT_EQ(g_probe.other, nullptr);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.nearest, FLT_MAX);

    // 0: rejected though the shapes meet
    g_probe = {};
    g_probeAnswer = 0;
    // Now 1 apart with radii adding up to 2, so the shapes would meet if the test got that far.
    SetSphere(far, {1, 0, 0}, 1);
    EXPECT_FALSE(a.TestPair(&far, &r));
    EXPECT_FALSE(a.QueryLine({{0, 0, -5}, {0, 0, 1}, 1}, 0, &r));

    // anything else: the shape test decides
    g_probe = {};
    g_probeAnswer = 2;
    EXPECT_TRUE(a.TestPair(&far, &r));
    EXPECT_EQ(r.count, 1);
    EXPECT_FALSE(a.QueryRay(missing, 0, &r));
    // One call for the pair test and one for the ray, counted since the log was cleared.
    EXPECT_EQ(g_probe.calls, 2);

    // the filters alone
    EXPECT_EQ(a.PreTestPair(nullptr, &r), 0);
    a.preTest = nullptr;
    EXPECT_EQ(a.PreTestPair(&far, &r), -1);
    // Without a callback the answer is -1, undecided, once the filters pass. Mask 1 shares a bit
    // with the default group, so it rejects.
    EXPECT_EQ(a.PreTestQuery(0, &r), -1);
    EXPECT_EQ(a.PreTestQuery(1, &r), 0);
}

TEST(GcCollObject, QueryMaskNamesTheGroupsToSkip)
{
    // A query skips an object that shares any bit with its mask, whereas a pair test needs every
    // group ignored. With mask ~(1 << 6), groups 6 and 0 together are skipped because of bit 0.
    // Group mask 0 shares nothing and is reached, though a pair test never hits it.
    struct Case {
        const char* name;
        uint32_t group;
        uint32_t mask;
        bool reached;
    } cases[] = {
        {"all but bit 6 reaches group bit 6", 1u << 6, ~(1u << 6), true},
        {"all but bit 6 skips bits 6 and 0", (1u << 6) | 1u, ~(1u << 6), false},
        {"all but bit 6 skips group 1", 1, ~(1u << 6), false},
        {"group 0 is reached by every mask", 0, 0xFFFFFFFFu, true},
        {"a shared bit skips", 1u << 3, 1u << 3, false},
        {"no shared bit reaches", 1u << 3, 1u << 4, true},
    };
    const GcCollSegment through{{0, 0, -5}, {0, 0, 1}, 10};
    for (const Case& c : cases) {
        GcCollSphere s;
        SetSphere(s, {0, 0, 0}, 1);
        s.groupMask = c.group;
        EXPECT_EQ(s.QuerySegment(through, c.mask, nullptr), c.reached) << c.name;
        EXPECT_EQ(s.QueryLine(through, c.mask, nullptr), c.reached) << c.name;
        EXPECT_EQ(s.QueryRay(through, c.mask, nullptr), c.reached) << c.name;
    }
    GcCollSphere off;
    SetSphere(off, {0, 0, 0}, 1);
    // Mask 0 skips no group, so the cleared enabled flag alone prevents the hit.
    off.flags = 0;
    EXPECT_FALSE(off.QuerySegment(through, 0, nullptr));
}

TEST(GcCollObject, MaskSettersRefuseBitsPastTheirBound)
{
    using Op = bool (GcCollObject::*)(uint32_t);
    // Expected masks build on the defaults, 1 for groups and 0 for ignoring. The plain setters
    // stop at bit 30 and the full ones at 31. The modulo ones wrap at 32: bit 33 becomes bit 1,
    // which with the default gives 3.
    struct Case {
        const char* name;
        Op op;
        bool ignoreMask;
        uint32_t bit;
        bool accepted;
        uint32_t mask;
    } cases[] = {
        {"set group 30", &GcCollObject::SetGroupBit, false, 30, true, 1u | 1u << 30},
        {"set group 31", &GcCollObject::SetGroupBit, false, 31, false, 1},
        {"clear group 0", &GcCollObject::ClearGroupBit, false, 0, true, 0},
        {"clear group 31", &GcCollObject::ClearGroupBit, false, 31, false, 1},
        {"set ignore 30", &GcCollObject::SetIgnoreBit, true, 30, true, 1u << 30},
        {"set ignore 31", &GcCollObject::SetIgnoreBit, true, 31, false, 0},
        {"set group modulo 31", &GcCollObject::SetGroupBitModulo, false, 31, true, 1u | 1u << 31},
        {"set group modulo 33", &GcCollObject::SetGroupBitModulo, false, 33, true, 3},
        {"clear group modulo 32", &GcCollObject::ClearGroupBitModulo, false, 32, true, 0},
        {"set ignore full 31", &GcCollObject::SetIgnoreBitFull, true, 31, true, 1u << 31},
        {"set ignore full 32", &GcCollObject::SetIgnoreBitFull, true, 32, false, 0},
    };
    for (const Case& c : cases) {
        GcCollSphere s;
        EXPECT_EQ((s.*c.op)(c.bit), c.accepted) << c.name;
        EXPECT_EQ(c.ignoreMask ? s.ignoreMask : s.groupMask, c.mask) << c.name;
    }
    GcCollSphere s;
    s.ignoreMask = 0xFFFFFFFFu;
    EXPECT_TRUE(s.ClearIgnoreBit(5));
    EXPECT_FALSE(s.ClearIgnoreBit(31));
    EXPECT_TRUE(s.ClearIgnoreBitFull(31));
    // All ones without bit 5 and bit 31; the refused call in between changed nothing.
    EXPECT_EQ(s.ignoreMask, 0x7FFFFFDFu);
    EXPECT_TRUE(s.SetGroupBits(0xFFFFFFFFu));
    EXPECT_EQ(s.groupMask, 0x7FFFFFFFu) << "the whole mask but bit 31";
}

TEST(GcCollObject, PairTestsWithAMeshGoToTheMeshTestOfTheTestersKind)
{
    // Stands in for a real mesh: it notes the name of each routine called and returns a preset
    // answer.
    FakeCollMesh mesh;
    GcCollSphere sphere;
    GcCollCapsule capsule;
    GcCollTriangle triangle;
    GcCollBox box;
    FakeCollMesh otherMesh;
    // calls lists what the fake should have noted. It stays empty where the pair is settled
    // without asking the mesh.
    struct Case {
        GcCollObject* tester;
        bool hit;
        const char* calls;
    } cases[] = {
        {&sphere, true, "sphere "},
        {&capsule, true, "capsule "},
        {&triangle, true, "triangle "},
        {&box, true, ""}, // a box always hits a mesh, untested
        {&otherMesh, false, ""},
    };
    for (const Case& c : cases) {
        mesh.calls.clear();
        mesh.lastTester = nullptr;
        GcHitResult r;
        r.Init();
        EXPECT_EQ(c.tester->TestPair(&mesh, &r), c.hit) << c.tester->kind;
        EXPECT_EQ(mesh.calls, c.calls) << c.tester->kind;
        EXPECT_EQ(r.count, 0) << c.tester->kind;
        if (*c.calls != '\0') {
            EXPECT_EQ(mesh.lastTester, c.tester);
        }
    }
    // The pair test hands on the mesh's own answer, so a miss there is a miss here.
    mesh.answer = false;
    EXPECT_FALSE(sphere.TestPair(&mesh, nullptr));

    // a mesh as tester never hits
    SetSphere(sphere, {0, 0, 0}, 1);
    SetBox(box, {0, 0, 0}, {1, 1, 1});
    // Encloses the sphere and box at the origin, so their misses aren't due to distance.
    mesh.box = testshapes::YawedBox({0, 0, 0}, {5, 5, 5}, 0);
    for (GcCollObject* other : {static_cast<GcCollObject*>(&sphere), static_cast<GcCollObject*>(&box),
                                static_cast<GcCollObject*>(&capsule), static_cast<GcCollObject*>(&triangle)})
        EXPECT_FALSE(mesh.TestPair(other, nullptr)) << other->kind;
}

TEST(GcCollObject, KindsWithoutAPairTestNeverHit)
{
    GcCollSphere tester, other;
    SetSphere(tester, {0, 0, 0}, 1);
    SetSphere(other, {0, 0, 0}, 1);
    for (const int32_t kind : {int32_t(kGcCollAlignedBox), 6, -1}) {
        // Relabels an overlapping sphere. The pair test goes by kind, so a number it has no test
        // for ends in a miss even though the shapes coincide.
        other.kind = kind;
        EXPECT_FALSE(tester.TestPair(&other, nullptr)) << kind;
    }
}

} // namespace
