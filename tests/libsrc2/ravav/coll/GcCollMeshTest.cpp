/*
 * Builds a small mesh of two groups, a floor at y = 0 facing up and a wall at x = 5 facing -x,
 * from a file image made in memory, and tests segments, rays, lines and shapes against it. The
 * fixture loads the model, poses it and attaches it to a world, so a test can query the mesh
 * directly or through the world's tree. Answers come back as a bool and, when a result is passed,
 * as the nearest distance, point, plane and hit records. The expected numbers follow from the
 * positions of those two planes.
 */
#include <gtest/gtest.h>

#include <string>

#include "CollTestObjects.h"
#include "GclfTestScenes.h"
#include "libsrc2/ravav/coll/GcCollMesh.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"

namespace {

using namespace colltest;
using gclftest::Image;

// Wide enough for float rounding at the scene's coordinates; line tests pass a wider tolerance of
// their own.
constexpr float kTol = 1e-4f;

// Compares component by component, so a vector may be further off than the tolerance in total
// length.
void ExpectNear(const Vec3& v, const Vec3& want, const std::string& what, float tol = kTol)
{
    EXPECT_NEAR(v.x, want.x, tol) << what;
    EXPECT_NEAR(v.y, want.y, tol) << what;
    EXPECT_NEAR(v.z, want.z, tol) << what;
}

// The plane's d is the dot product of the normal with a point on the plane: the wall at x = 5 with
// normal (-1, 0, 0) has d = -5.
void ExpectPlane(const Plane& p, const Vec3& normal, float d, const std::string& what)
{
    ExpectNear(p.normal, normal, what + " normal");
    EXPECT_NEAR(p.d, d, kTol) << what;
}

const Vec3 kUp{0, 1, 0}, kDown{0, -1, 0};
const Vec3 kFloorNormal{0, 1, 0}, kWallNormal{-1, 0, 0};

// The floor and wall of the scene as one mesh node, loaded, optionally moved, and attached to a world.
struct Ground {
    explicit Ground(const Vec3& translation = {}, const Vec3& rotation = {}, bool withTree = true)
        : image(File(withTree))
    {
        // The tree needs its root before the model is attached below, since attaching puts the
        // model's nodes into this world.
        world.tree.CreateRoot({0, 0, 0}, {10000, 10000, 10000});
        EXPECT_TRUE(model.Load(image.data(), image.size));
        // The pose is written and flagged as moved before Update, and the model is attached only
        // afterwards, so the world receives the mesh where it is meant to stand.
        model.translation = translation;
        model.rotation = rotation;
        model.flags |= GcCollModel::kMoved;
        model.Update();
        model.Attach(&world);
        // The cast is unchecked; it holds because File gives the node called GROUND the mesh type.
        mesh = static_cast<GcCollMesh*>(model.FindNode("GROUND")->object);
        // Group pointers rely on the order in File: FLOOR is written first and WALL second.
        floor = model.file->groups;
        wall = model.file->groups + 1;
    }

    // Static because it runs in the constructor's initialiser list, before the other members
    // exist.
    static Bytes File(bool withTree)
    {
        GclfWriter w;
        w.groups = {{"FLOOR", true}, {"WALL", true}};
        GclfWriter::Node ground;
        ground.name = "GROUND";
        ground.type = kGclfMesh;
        ground.mesh = gclftest::FloorAndWall();
        // Emptying the tree keeps the mesh's other data but leaves its queries nothing to walk,
        // which the last test relies on.
        if (!withTree)
            ground.mesh.tree.clear();
        w.nodes = {ground};
        return w.Build();
    }

    // Declared before the model, so the bytes the model is loaded from are destroyed after it.
    Image image;
    GcCollModel model;
    GcCollWorld world;
    // These three are borrowed: they point into what the model holds and must not be freed or used
    // after it.
    GcCollMesh* mesh = nullptr;
    GcCollGroup* floor = nullptr;
    GcCollGroup* wall = nullptr;
};

TEST(GcCollMesh, SegmentsMeetTrianglesOnlyFromTheFrontOfTheirPlane)
{
    Ground g;
    struct Case {
        const char* name;
        Vec3 centre, direction;
        float halfLength;
        bool hit;
        float distance = 0; // from the segment's start
        Vec3 point{};
        bool wall = false;
    } cases[] = {
        {"down through the floor", {-3, 2, -3}, kDown, 4, true, 6, {-3, 0, -3}, false},
        {"down onto the floor", {-3, 1, -3}, kDown, 1, true, 2, {-3, 0, -3}, false},
        {"up through the floor", {-3, 2, -3}, kUp, 4, false},
        {"down, ending above the floor", {-3, 5, -3}, kDown, 2, false},
        {"into the wall's face", {3, 2, 1}, {1, 0, 0}, 4, true, 6, {5, 2, 1}, true},
        {"out through the wall's back", {7, 2, 1}, {-1, 0, 0}, 4, false},
        {"beside the mesh's box", {-15, 2, 0}, kDown, 4, false},
    };
    for (const Case& c : cases) {
        GcHitResult r;
        // A segment is stored as its middle, direction and half length, so it starts at centre -
        // direction * halfLength. The first case starts at y = 2 + 4 = 6 and meets the floor after
        // 6; the second ends exactly on the floor and still counts as a hit.
        const GcCollSegment s{c.centre, c.direction, c.halfLength};
        EXPECT_EQ(g.mesh->HitSegment(s, &r), c.hit) << c.name;
        // A miss must leave the result without records, as Init or the constructor left it.
        if (!c.hit) {
            EXPECT_EQ(r.count, 0) << c.name;
            continue;
        }
        EXPECT_NEAR(r.nearest, c.distance, kTol) << c.name;
        ExpectNear(r.point, c.point, c.name);
        ExpectPlane(r.plane, c.wall ? kWallNormal : kFloorNormal, c.wall ? -5.0f : 0.0f, c.name);
        ASSERT_EQ(r.count, 1) << c.name;
        const GcHitRecord* record = r.GetRecord(0);
        EXPECT_EQ(record->object, g.mesh);
        EXPECT_EQ(r.other, g.mesh);
        EXPECT_EQ(record->group, c.wall ? g.wall : g.floor) << c.name;
        EXPECT_NEAR(record->distance, c.distance, kTol) << c.name;
        ExpectNear(record->point, c.point, c.name);
    }

    // through the world, as game code asks; a full record table still moves nearest and point
    GcHitResult r;
    const GcCollSegment down{{-3, 2, -3}, kDown, 4};
    EXPECT_TRUE(g.world.TestSegment(down, 0, &r));
    EXPECT_EQ(r.count, 1);
    // Setting the count to the table's size stands for a full table: the hit can add no record, so
    // the count must stay put, yet nearest still has to become 6.
    r.Init();
    r.count = kGcHitRecordCount;
    EXPECT_TRUE(g.mesh->HitSegment(down, &r));
    EXPECT_EQ(r.count, kGcHitRecordCount);
    EXPECT_NEAR(r.nearest, 6, kTol);
    // The result is optional; a caller who wants only the yes or no passes null.
    EXPECT_TRUE(g.mesh->HitSegment(down, nullptr));
}

TEST(GcCollMesh, RaysAndLinesFollowTheirOwnWalks)
{
    Ground g;
    struct Case {
        const char* name;
        bool line;
        Vec3 origin, direction;
        bool hit;
        float distance = 0;
        float tolerance = 0;
    } cases[] = {
        {"ray down onto the floor", false, {-3, 6, -3}, kDown, true, 6, kTol},
        {"ray up from below the floor", false, {-3, -2, -3}, kUp, false},
        {"ray into the wall's face", false, {0, 2, 1}, {1, 0, 0}, true, 5, kTol},
        // a line is tested only against triangles whose normal does not face its direction, from an origin
        // moved a little towards each triangle
        {"line down, against the floor's normal", true, {-3, 6, -3}, kDown, false},
        {"line up, along the floor's normal", true, {-3, 6, -3}, kUp, true, -6, 0.01f},
        {"line towards the wall's face", true, {0, 2, 1}, {1, 0, 0}, false},
        {"line away from the wall's face", true, {0, 2, 1}, {-1, 0, 0}, true, -5, 0.01f},
    };
    for (const Case& c : cases) {
        GcHitResult r;
        // Rays and lines use the centre as their origin, and the half length of 0 does not limit
        // their reach.
        const GcCollSegment s{c.origin, c.direction, 0};
        EXPECT_EQ(c.line ? g.mesh->HitLine(s, &r) : g.mesh->HitRay(s, &r), c.hit) << c.name;
        EXPECT_EQ(r.count, c.hit ? 1 : 0) << c.name;
        if (c.hit) {
            EXPECT_NEAR(r.nearest, c.distance, c.tolerance) << c.name;
            // The point must agree with the distance even when that is negative: the line up from
            // y = 6 reports about -6, which leads back to y = 0.
            ExpectNear(r.point, {c.origin.x + c.direction.x * r.nearest, c.origin.y + c.direction.y * r.nearest,
                                 c.origin.z + c.direction.z * r.nearest},
                       c.name);
        }
    }
    GcHitResult r;
    EXPECT_TRUE(g.world.CastRay({{-3, 6, -3}, kDown, 0}, 0, &r));
    EXPECT_TRUE(g.world.TestLine({{-3, 6, -3}, kUp, 0}, 0, &r));
    // The result is reused without Init across these three calls, so only the returned answers are
    // checked.
    EXPECT_FALSE(g.world.CastRay({{-3, 6, -3}, kUp, 0}, 0, &r)) << "a ray leaving the floor behind";
}

TEST(GcCollMesh, AGroupSwitchedOffHidesItsTrianglesFromEveryTest)
{
    Ground g;
    ASSERT_TRUE(g.model.SetGroupFlag(GcPackName8("FLOOR"), false));
    const GcCollSegment down{{-3, 2, -3}, kDown, 4};
    const GcCollSegment intoWall{{3, 2, 1}, {1, 0, 0}, 4};
    GcCollSphere onFloor, atWall;
    SetSphere(onFloor, {-3, 0.5f, -3}, 1);
    // The sphere reaches x = 5.5, through the wall, but its lowest point is y = 2, so the
    // switched-off floor plays no part in its hit.
    SetSphere(atWall, {4.5f, 3, 0}, 1);
    GcCollTriangle acrossFloor;
    SetTriangle(acrossFloor, {-3, -1, -3}, {-2, 1, -3}, {-3, 1, -2});

    EXPECT_FALSE(g.mesh->HitSegment(down, nullptr));
    // The line points up because a line pointing down would miss the floor even with the group
    // switched on.
    EXPECT_FALSE(g.mesh->HitLine({{-3, 6, -3}, kUp, 0}, nullptr));
    EXPECT_FALSE(onFloor.TestPair(g.mesh, nullptr));
    EXPECT_FALSE(acrossFloor.TestPair(g.mesh, nullptr));
    EXPECT_TRUE(g.mesh->HitSegment(intoWall, nullptr)) << "the other group still hits";
    EXPECT_TRUE(atWall.TestPair(g.mesh, nullptr));

    // Switching the group back on proves that the misses above came from the flag and not from
    // badly placed shapes.
    ASSERT_TRUE(g.model.SetGroupFlag(GcPackName8("FLOOR"), true));
    EXPECT_TRUE(g.mesh->HitSegment(down, nullptr));
    EXPECT_TRUE(onFloor.TestPair(g.mesh, nullptr));
    EXPECT_TRUE(acrossFloor.TestPair(g.mesh, nullptr));
}

TEST(GcCollMesh, PairHitsLeaveTheLastTrianglesDepthAndPlane)
{
    Ground g;
    // touches the floor (0.7 deep) first, then the wall (0.5 deep)
    GcCollSphere sphere;
    // Depth is the centre's distance to the plane less the radius: 0.3 - 1 = -0.7 for the floor
    // and (5 - 4.5) - 1 = -0.5 for the wall.
    SetSphere(sphere, {4.5f, 0.3f, 0}, 1);
    GcHitResult r;
    ASSERT_TRUE(sphere.TestPair(g.mesh, &r));
    ASSERT_EQ(r.count, 2);
    EXPECT_NEAR(r.GetRecord(0)->distance, -0.7f, kTol);
    EXPECT_EQ(r.GetRecord(0)->group, g.floor);
    EXPECT_NEAR(r.GetRecord(1)->distance, -0.5f, kTol);
    EXPECT_EQ(r.GetRecord(1)->group, g.wall);
    EXPECT_NEAR(r.nearest, -0.5f, kTol) << "the last hit's depth, not the deepest";
    ExpectPlane(r.plane, kWallNormal, -5, "last plane");
    ExpectPlane(r.GetRecord(0)->plane, kFloorNormal, 0, "first record");
    EXPECT_EQ(r.other, g.mesh);

    SetSphere(sphere, {-3, 1.2f, -3}, 1);
    EXPECT_FALSE(sphere.TestPair(g.mesh, &r)) << "above the floor";
}

// A resting shape reports a negative depth, a moving one how far it travels before touching. The
// standing capsule's axis crosses the floor, so its depth is 0 - 0.25; the sphere falling from y =
// 2 touches after 2 - 0.5 = 1.5, the lying capsule after 2 - 0.25 = 1.75.
TEST(GcCollMesh, CapsulesAndSweptShapesReachTheTrianglesThroughCheckHits)
{
    Ground g;
    struct Case {
        const char* name;
        int shape; // 0 sphere, 1 capsule
        Vec3 centre;
        Vec3 velocity;
        bool hit;
        float depth = 0;
    } cases[] = {
        {"capsule standing in the floor", 1, {-3, 0.5f, -3}, {}, true, -0.25f},
        {"capsule above the floor", 1, {-3, 3, -3}, {}, false},
        {"sphere falling through the floor", 0, {-3, 2, -3}, {0, -3, 0}, true, 1.5f},
        {"sphere rising from below the floor", 0, {-3, -1, -3}, {0, 3, 0}, false},
        {"capsule falling through the floor", 1, {-3, 2, -3}, {0, -3, 0}, true, 1.75f},
        {"capsule falling short of the floor", 1, {-3, 5, -3}, {0, -1, 0}, false},
    };
    for (const Case& c : cases) {
        GcCollSphere sphere;
        GcCollCapsule capsule;
        SetSphere(sphere, c.centre, 0.5f);
        // lying along x
        SetCapsule(capsule, c.centre, {1, 0, 0}, 1, 0.25f);
        GcCollObject& tester = c.shape == 0 ? static_cast<GcCollObject&>(sphere) : capsule;
        tester.velocity = c.velocity;
        // The cases at rest want an upright capsule; the falling ones keep the axis along x.
        if (c.shape == 1 && c.velocity.y == 0)
            capsule.capsule.direction = kUp;
        // CheckHits is given no target, so the tester must be in the world's tree to find the
        // mesh.
        ASSERT_TRUE(g.world.tree.Insert(&tester));
        GcHitResult r;
        EXPECT_EQ(tester.CheckHits(&r), c.hit) << c.name;
        // The sweep made for a moving shape must not stay switched on after the call.
        EXPECT_FALSE(tester.Swept()) << c.name;
        if (c.hit) {
            ASSERT_EQ(r.count, 1) << c.name;
            EXPECT_EQ(r.GetRecord(0)->object, g.mesh) << c.name;
            EXPECT_EQ(r.GetRecord(0)->group, g.floor) << c.name;
            EXPECT_NEAR(r.GetRecord(0)->distance, c.depth, kTol) << c.name;
            EXPECT_NEAR(r.nearest, c.depth, kTol) << c.name;
        }
    }
}

TEST(GcCollMesh, BoxesAlwaysHitTrianglesGoUnrecordedAndTheMeshNeverTests)
{
    Ground g;
    GcCollBox box;
    SetBox(box, {1000, 1000, 1000}, {1, 1, 1});
    GcHitResult r;
    // The box is about a thousand units away and still gets true with no record, so a true from a
    // box against a mesh says nothing about contact.
    EXPECT_TRUE(box.TestPair(g.mesh, &r));
    EXPECT_EQ(r.count, 0);

    GcCollTriangle across, above;
    SetTriangle(across, {-3, -1, -3}, {-2, 1, -3}, {-3, 1, -2});
    SetTriangle(above, {-3, 1, -3}, {-2, 1, -3}, {-3, 3, -2});
    EXPECT_TRUE(across.TestPair(g.mesh, &r));
    EXPECT_FALSE(above.TestPair(g.mesh, &r));
    EXPECT_EQ(r.count, 0);
    // The move takes the corners from y = 1, 1, 3 to -1, -1, 1, across the floor. UpdatePlacement
    // has to follow the change of velocity before the pair is tested again.
    above.velocity = {0, -2, 0};
    above.UpdatePlacement();
    EXPECT_TRUE(above.TestPair(g.mesh, &r)) << "the moved triangle crosses the floor";
    EXPECT_EQ(r.count, 0);

    GcCollSphere sphere;
    SetSphere(sphere, {-3, 0, -3}, 1);
    // The sphere and the triangle do overlap the floor, so the order of the pair matters: the
    // shape has to be the one that tests and the mesh the one that is tested.
    for (GcCollObject* other : {static_cast<GcCollObject*>(&sphere), static_cast<GcCollObject*>(&box),
                                static_cast<GcCollObject*>(&across)})
        EXPECT_FALSE(g.mesh->TestPair(other, &r)) << other->kind;
}

TEST(GcCollMesh, ResultsOfATurnedModelComeBackInWorldSpace)
{
    // moved to x = 100 and turned a quarter about z: the floor becomes the plane x = 100 facing -x
    Ground g({100, 0, 0}, {0, 0, 1.5707964f});
    // The quarter turn takes (x, y, z) to (-y, x, z) before the move, so a box centred at (0, 5,
    // 0) in the file ends at (95, 0, 0).
    ExpectNear(g.mesh->box.centre, {95, 0, 0}, "mesh box");
    GcHitResult r;
    // The segment starts at x = 95 and meets the plane after 5. In the file's space it hits (2, 0,
    // 3), which lies in the floor's second triangle.
    const GcCollSegment s{{100, 2, 3}, {1, 0, 0}, 5};
    ASSERT_TRUE(g.mesh->HitSegment(s, &r));
    EXPECT_NEAR(r.nearest, 5, kTol);
    ExpectNear(r.point, {100, 2, 3}, "point");
    ExpectPlane(r.plane, {-1, 0, 0}, -100, "plane");
    ASSERT_EQ(r.count, 1);
    const GcHitRecord* record = r.GetRecord(0);
    ExpectNear(record->point, {100, 2, 3}, "record point");
    ExpectPlane(record->plane, {-1, 0, 0}, -100, "record plane");
    // the floor's second triangle: (10, 0, -10), (10, 0, 10), (-10, 0, 10) in the file
    ExpectNear(record->triangle.v[0], {100, 10, -10}, "vertex A");
    ExpectNear(record->triangle.v[2], {100, -10, 10}, "vertex C");

    GcCollSphere sphere;
    SetSphere(sphere, {100.5f, -3, -3}, 1);
    r.Init();
    ASSERT_TRUE(sphere.TestPair(g.mesh, &r));
    ExpectPlane(r.plane, {-1, 0, 0}, -100, "pair plane");
    ExpectNear(r.GetRecord(0)->triangle.v[0], {100, -10, -10}, "pair vertex A");
    // The centre is 0.5 behind the plane, and the distance is signed: -0.5 - 1 = -1.5.
    EXPECT_NEAR(r.nearest, -1.5f, kTol);
}

TEST(GcCollMesh, MeshesThatCannotBeHitAnswerFalse)
{
    Ground treeless({}, {}, false);
    GcCollMesh loose;
    // The loose mesh has no file data, but its large box encloses the shapes below, so a box check
    // alone cannot explain the misses.
    loose.box = testshapes::YawedBox({0, 0, 0}, {100, 100, 100}, 0);
    GcCollSphere sphere;
    SetSphere(sphere, {-3, 0, -3}, 1);
    GcCollCapsule capsule;
    SetCapsule(capsule, {-3, 0, -3}, kUp, 1, 0.5f);
    GcCollTriangle triangle;
    SetTriangle(triangle, {-3, -1, -3}, {-2, 1, -3}, {-3, 1, -2});
    const GcCollSegment down{{-3, 2, -3}, kDown, 4};
    for (GcCollMesh* mesh : {treeless.mesh, &loose}) {
        GcHitResult r;
        EXPECT_FALSE(mesh->HitSegment(down, &r));
        EXPECT_FALSE(mesh->HitLine(down, &r));
        EXPECT_FALSE(mesh->HitRay(down, &r));
        EXPECT_FALSE(sphere.TestPair(mesh, &r));
        EXPECT_FALSE(capsule.TestPair(mesh, &r));
        EXPECT_FALSE(triangle.TestPair(mesh, &r));
        // Even a null sphere is accepted here, so these meshes must answer before the sphere is
        // read.
        EXPECT_FALSE(mesh->HitBySphere(nullptr, &r));
        EXPECT_EQ(r.count, 0);
    }
}

} // namespace
