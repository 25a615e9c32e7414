/*
 * Checks segment tests against the stage's collision and against a single triangle. Stage queries
 * take game-frame points, negate them into the collision world and return the hit record in that
 * world's frame, so expected hit points have their signs turned. They answer only while a stage
 * manager is present and its list has loaded, which a fake manager stands in for. The query and
 * the triangle test are reached through globally installed hooks, which the tests that install
 * them clear again at the end.
 */
#include <gtest/gtest.h>

#include "game2/model/CollisionLookup.h"
#include "game2/model/ModelServices.h"
#include "game2/system/world/StageSegment.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "support/game2/FakeGameLinks.h"
#include "support/ravav/GclfWriter.h"

namespace {

// A floor of the stage's collision (group 2) at collision-world y = 0 over x, z in -10..10, in the world while the
// test lives.
struct Floor {
    // The image is declared before the model loaded from it, so it is destroyed after the model.
    // Floor has no destructor of its own, so the test that makes one detaches the model itself.
    Floor()
        : image([] {
              GclfWriter w;
              w.groups = {{"STG", true}};
              GclfWriter::Node mesh;
              mesh.name = "FLOOR";
              mesh.type = kGclfMesh;
              mesh.mesh.triangles = {{{-10, 0, -10}, {10, 0, -10}, {-10, 0, 10}},
                                     {{10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}};
              mesh.mesh.tree.resize(1);
              // The single tree node lists both triangles by index; together they make up the
              // whole square.
              mesh.mesh.tree[0].triangles = {0, 1};
              w.nodes = {mesh};
              return w.Build();
          }())
    {
        EXPECT_TRUE(model.Load(image.data(), image.size));
        model.Attach(StartGcCollWorld());
        model.SetGroupMask(1u << 1);
    }
    AlignedImage image;
    GcCollModel model;
};

TEST(StageSegment, NothingIsTestedBeforeAStageIsLoaded)
{
    GcHitResult result;
    // A marker that shows below whether a refused test wrote to the result.
    result.word = 77;
    EXPECT_FALSE(StageSegmentTest(result, {0, 5, 0}, {0, -5, 0})) << "no stage manager";
    // From here on a stage manager exists, so the next refusal comes from its state and not from
    // its absence.
    FakeStageManager stage;
    stage.stateValue = 3;
    EXPECT_FALSE(StageSegmentTest(result, {0, 5, 0}, {0, -5, 0})) << "its list still loading";
    EXPECT_EQ(result.word, 77u);
    EXPECT_EQ(result.count, 0) << "the result is left as it was";
}

TEST(StageSegment, TheSegmentIsNegatedIntoTheCollisionWorldAndTheNearestObjectsRecordCopied)
{
    Floor floor;
    // Left in its initial state, which lets the queries run, unlike the 3 set in the test before.
    FakeStageManager stage;
    GcHitRecord hit{};
    // Game-frame y -5 to 5 is world y 5 down to -5: it crosses the floor at world y 0 from above.
    EXPECT_TRUE(StageSegmentHitRecord(hit, {2, -5, 3}, {2, 5, 3}));
    EXPECT_NEAR(hit.point.x, -2.0f, 1e-4f) << "the record stays in the world's frame";
    EXPECT_NEAR(hit.point.z, -3.0f, 1e-4f);
    // x 20 becomes -20 in the world, beyond the floor's edge at -10.
    EXPECT_FALSE(StageSegmentHitRecord(hit, {20, -5, 3}, {20, 5, 3})) << "beside the floor";
    // Game y -5 to -1 is world y 5 down to 1, so the segment ends 1 above the floor.
    EXPECT_FALSE(StageSegmentHitRecord(hit, {2, -5, 3}, {2, -1, 3})) << "ends above it";

    // The program's query of the model services answers the same.
    InstallStageSegmentQuery();
    GcHitRecord viaServices{};
    EXPECT_TRUE(GetStageSegmentQuery()->SegmentHitRecord(viaServices, Vec4{2, -5, 3, 0}, Vec4{2, 5, 3, 0}));
    EXPECT_NEAR(viaServices.point.x, -2.0f, 1e-4f);
    // The hooks are global: left installed, they would still be in place for whatever test runs
    // next.
    SetStageSegmentQuery(nullptr);
    InstallSegmentTriangleHitTest(nullptr);
    floor.model.Detach();
}

TEST(StageSegment, TheTriangleTestHitsFromEitherSideOrTheFrontOnlyWithinTheSegment)
{
    InstallStageSegmentQuery();
    // (p1 - p0) x (p2 - p0) = (0, 4, 0): the front faces +Y.
    const Vec4 triangle[3] = {{0, 0, 0, 1}, {0, 0, 2, 1}, {2, 0, 0, 1}};
    struct Case {
        const char* what;
        Vec4 start, end;
        // The first flag is for the test that accepts both sides, the second for the front-only
        // one; x and z give the crossing point and are read only when a hit is expected.
        bool hit, frontHit;
        float x, z;
    };
    // The edge case crosses at (1, 0), on the leg along x, and counts as a hit; the case beside
    // the triangle crosses at x + z = 3, past the limit of 2. The last case runs within the plane
    // itself and so never crosses it.
    const Case cases[] = {
        {"down onto the front", {0.5f, 3, 0.5f, 1}, {0.5f, -1, 0.5f, 1}, true, true, 0.5f, 0.5f},
        {"up into the back", {0.5f, -1, 1, 1}, {0.5f, 3, 1, 1}, true, false, 0.5f, 1.0f},
        {"on an edge", {1, 1, 0, 1}, {1, -1, 0, 1}, true, true, 1.0f, 0.0f},
        {"ending short of the plane", {0.5f, 3, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, false, false, 0, 0},
        {"beside the triangle", {1.5f, 1, 1.5f, 1}, {1.5f, -1, 1.5f, 1}, false, false, 0, 0},
        {"along the plane", {-1, 0, 0.5f, 1}, {3, 0, 0.5f, 1}, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        Vec4 point{}, normal{};
        ASSERT_EQ(SegmentHitsTriangle(c.start, c.end, triangle, point, normal), c.hit) << c.what;
        if (c.hit) {
            EXPECT_NEAR(point.x, c.x, 1e-5f) << c.what;
            EXPECT_NEAR(point.y, 0.0f, 1e-5f) << c.what;
            EXPECT_NEAR(point.z, c.z, 1e-5f) << c.what;
            // The normal is the plain cross product, its length twice the triangle's area of 2. It
            // points to +Y even when the segment comes from below, so a caller cannot tell the
            // side from it.
            EXPECT_EQ(normal.y, 4.0f) << "unnormalised: " << c.what;
        }
        // Point and normal are reused here, so their checks have to come before this call.
        EXPECT_EQ(SegmentHitsTriangleFront(c.start, c.end, triangle, point, normal), c.frontHit) << c.what;
    }
    InstallSegmentTriangleHitTest(nullptr);
    SetStageSegmentQuery(nullptr);
}

} // namespace
