#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game2/stage/StageLineTests.h"
#include "libsrc2/ravav/coll/GcCollCapsule.h"
#include "libsrc2/ravav/coll/GcCollTriangle.h"
#include "support/game2/StageCollisionModel.h"

namespace {

// The stage's character collision (group 32): a floor at y = 0 over x, z in -10..10 and a wall at x = 5
// facing the origin (normal -x). A wall of the stage's wall collision (group 2) at x = -5, facing +x.
class StageLines : public ::testing::Test {
protected:
    StageCollisionFile characterFile{{
        {{-10, 0, -10}, {10, 0, -10}, {-10, 0, 10}},
        {{10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
        {{5, 0, -10}, {5, 10, -10}, {5, 0, 10}},
        {{5, 10, -10}, {5, 10, 10}, {5, 0, 10}},
    }};
    StageCollisionFile wallFile{{
        {{-5, 0, -10}, {-5, 0, 10}, {-5, 10, -10}},
        {{-5, 10, -10}, {-5, 0, 10}, {-5, 10, 10}},
    }};
    StageCollisionModel character{characterFile, 32};
    StageCollisionModel walls{wallFile, 2};
};

TEST_F(StageLines, TheStagesWallCollisionIsNotSeen)
{
    const Vec3 start = {0, 1, 1}, end = {-10, 1, 1};
    GcHitRecord hit{};
    EXPECT_FALSE(TestLineAgainstStage(start, end, false, false, &hit, 1.0f));
    EXPECT_FALSE(TestLineAgainstStageWall(start, end, 1.0f, false, nullptr, nullptr));

    // In any other group the same wall is hit: the mask alone kept it out.
    walls.model.SetGroupMask(4);
    ASSERT_TRUE(TestLineAgainstStage(start, end, false, false, &hit, 1.0f));
    EXPECT_NEAR(hit.point.x, -5.0f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f) << "both points were raised by the height";
}

TEST_F(StageLines, TheWallSeeingTestSeesTheWallCollisionButNoBodies)
{
    EXPECT_TRUE(TestLineAgainstStageAndWallsWithoutBodies({0, 1, 1}, {-10, 1, 1}, 1.0f)) << "the wall collision";
    EXPECT_TRUE(TestLineAgainstStageAndWallsWithoutBodies({0, 1, 1}, {10, 1, 1}, 1.0f)) << "the stage's own";
    EXPECT_FALSE(TestLineAgainstStageAndWallsWithoutBodies({0, 1, 1}, {0, 1, -8}, 1.0f)) << "nothing between";
    // A character's body (group 1) is no obstacle.
    walls.model.SetGroupMask(1);
    EXPECT_FALSE(TestLineAgainstStageAndWallsWithoutBodies({0, 1, 1}, {-10, 1, 1}, 1.0f));
}

TEST_F(StageLines, NearestModeQualifiesItsRecords)
{
    const Vec3 start = {-3, 2, -3}, end = {-3, -2, -3}; // down through the floor
    GcHitRecord hit{};
    ASSERT_TRUE(TestLineAgainstStage(start, end, false, false, &hit, 0.0f));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.plane.normal.y, 1.0f, 1e-4f);
    EXPECT_TRUE(TestLineAgainstStage(start, end, false, false, nullptr, 0.0f)) << "a hit without a record out";

    hit = {};
    ASSERT_TRUE(TestLineAgainstStage(start, end, false, true, &hit, 0.0f));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_FALSE(TestLineAgainstStage(start, end, false, true, nullptr, 0.0f)) << "nearest needs a record out";
    EXPECT_FALSE(TestLineAgainstStage(start, end, true, true, &hit, 0.0f)) << "walls only, and only a floor hit";

    // Into the wall: it qualifies as a wall.
    ASSERT_TRUE(TestLineAgainstStage({0, 1, 1}, {8, 1, 1}, true, true, &hit, 1.0f));
    EXPECT_NEAR(hit.point.x, 5.0f, 1e-4f);
    EXPECT_NEAR(hit.plane.normal.x, -1.0f, 1e-4f);
}

TEST_F(StageLines, NearestModePicksTheRecordNearestTheStart)
{
    // Down and across: the stage mesh records the floor beyond the wall (x = 6), then the wall (x = 5); a
    // small level piece at y = 1, in a cell below the root and so met last, is nearer still (x = 4).
    StageCollisionFile pieceFile{{
        {{3, 1, 0.5f}, {4.5f, 1, 0.5f}, {3, 1, 1.5f}},
        {{4.5f, 1, 0.5f}, {4.5f, 1, 1.5f}, {3, 1, 1.5f}},
    }};
    StageCollisionModel piece(pieceFile, 32);
    const Vec3 start = {0, 3, 1}, end = {8, -1, 1};
    GcHitRecord hit{};
    ASSERT_TRUE(TestLineAgainstStage(start, end, false, false, &hit, 0.0f));
    EXPECT_NEAR(hit.point.x, 6.0f, 1e-4f) << "the first record";
    ASSERT_TRUE(TestLineAgainstStage(start, end, false, true, &hit, 0.0f));
    EXPECT_NEAR(hit.point.x, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    ASSERT_TRUE(TestLineAgainstStage(start, end, true, true, &hit, 0.0f));
    EXPECT_NEAR(hit.point.x, 5.0f, 1e-4f) << "the nearest wall";
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    float yaw = 0.0f;
    Vec3 point{};
    ASSERT_TRUE(TestLineAgainstStageWall(start, end, 0.0f, true, &yaw, &point));
    EXPECT_FLOAT_EQ(yaw, std::atan2(-1.0f, 0.0f));
    EXPECT_NEAR(point.x, 5.0f, 1e-4f);
}

TEST_F(StageLines, WallTestsGiveTheWallsYawAndPoint)
{
    float yaw = 9.0f;
    Vec3 point{};
    ASSERT_TRUE(TestLineAgainstStageWall({0, 1, 1}, {8, 1, 1}, 1.0f, true, &yaw, &point));
    EXPECT_FLOAT_EQ(yaw, std::atan2(-1.0f, 0.0f));
    EXPECT_NEAR(point.x, 5.0f, 1e-4f);
    EXPECT_NEAR(point.y, 2.0f, 1e-4f);
    EXPECT_NEAR(point.z, 1.0f, 1e-4f);
    EXPECT_TRUE(TestLineAgainstStageWall({0, 1, 1}, {8, 1, 1}, 1.0f, true, nullptr, nullptr));

    // The floor is a hit, but no wall.
    yaw = 9.0f;
    EXPECT_TRUE(TestLineAgainstStageWall({-3, 2, -3}, {-3, -2, -3}, 0.0f, false, &yaw, &point));
    EXPECT_FALSE(TestLineAgainstStageWall({-3, 2, -3}, {-3, -2, -3}, 0.0f, true, &yaw, &point));
    EXPECT_EQ(yaw, 9.0f);
    EXPECT_FALSE(TestLineAgainstStageWall({-3, 2, -3}, {-3, 1, -3}, 0.0f, false, nullptr, nullptr)) << "short of it";
}

TEST_F(StageLines, AWallTestLooksPastTheCharactersBodies)
{
    // A character's body stands across the line where it starts, as the asking character's own does.
    GcCollCapsule body;
    body.capsule.centre = {0, 5, 1};
    body.capsule.direction = {0, 1, 0};
    body.capsule.halfLength = 9.0f;
    body.capsule.radius = 3.0f;
    body.groupMask = kCharacterBodyGroup;
    ASSERT_TRUE(StartGcCollWorld()->tree.Insert(&body));
    EXPECT_TRUE(TestLineAgainstStageWall({0, 1, 1}, {0, 1, 8}, 1.0f, false, nullptr, nullptr)) << "a hit";
    EXPECT_FALSE(TestLineAgainstStageWall({0, 1, 1}, {0, 1, 8}, 1.0f, true, nullptr, nullptr)) << "but no wall";
    Vec3 point{};
    ASSERT_TRUE(TestLineAgainstStageWall({0, 1, 1}, {8, 1, 1}, 1.0f, true, nullptr, &point));
    EXPECT_NEAR(point.x, 5.0f, 1e-4f) << "the stage's wall beyond it";
    GcCollCell::Remove(body.cell, &body);
}

TEST_F(StageLines, TheTestWithoutBodiesSeesOnlyTheStageBehindACharactersBody)
{
    GcCollCapsule body;
    body.capsule.centre = {0, 5, 1};
    body.capsule.direction = {0, 1, 0};
    body.capsule.halfLength = 9.0f;
    body.capsule.radius = 3.0f;
    body.groupMask = kCharacterBodyGroup;
    ASSERT_TRUE(StartGcCollWorld()->tree.Insert(&body));
    EXPECT_TRUE(TestLineAgainstStage({0, 1, 1}, {0, 1, 8}, false, false, nullptr, 1.0f)) << "the body stops it";
    EXPECT_FALSE(TestLineAgainstStageWithoutBodies({0, 1, 1}, {0, 1, 8}, false, false, nullptr, 1.0f));
    GcHitRecord hit{};
    ASSERT_TRUE(TestLineAgainstStageWithoutBodies({0, 1, 1}, {8, 1, 1}, true, true, &hit, 1.0f));
    EXPECT_NEAR(hit.point.x, 5.0f, 1e-4f) << "the stage's wall beyond it";
    GcCollCell::Remove(body.cell, &body);
}

TEST_F(StageLines, ASegmentWithoutLengthPointsUp)
{
    // A level triangle of the character group at y = 2 is met only by a segment that crosses its plane,
    // not one lying along it: when the raised points coincide on it, the segment of no length points up
    // and still finds its point there.
    GcCollTriangle level;
    level.triangle = {{{-10, 2, -10}, {-10, 2, 10}, {10, 2, -10}}};
    level.groupMask = 32;
    ASSERT_TRUE(StartGcCollWorld()->tree.Insert(&level));
    GcHitRecord hit{};
    ASSERT_TRUE(TestLineAgainstStage({-3, 1, -3}, {-3, 1, -3}, false, false, &hit, 1.0f));
    EXPECT_EQ(hit.object, &level);
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-6f);
    EXPECT_FALSE(TestLineAgainstStage({-3, 1, -3}, {-3, 1, -3}, false, false, &hit, 0.5f)) << "off the plane";
}

} // namespace
