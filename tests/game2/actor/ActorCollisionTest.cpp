// How an actor's move is resolved against the stage: sub-steps, walls it slides along, floors it climbs
// onto, the ground contact it records, and the drop onto the ground below.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "game2/actor/ActorStageFixture.h"
#include "game2/actor/CommonCharacter.h"
#include "libsrc2/ravav/geom/VecOps.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

using ActorCollision = ActorStageFixture;


TEST_F(ActorCollision, AWalkingGruntClimbsAFloorWithinItsRadiusAndNoHigher)
{
    struct Case {
        float ledge;
        float expectedY;
    };
    const Case cases[] = {{15.0f, 15.0f}, {25.0f, 0.0f}, {-12.0f, 0.0f}};
    for (const Case& c : cases) {
        collisions.clear();
        BuildStage({{Floor(0.0f)}, {Floor(c.ledge, "GROUND", 2.0f)}});
        RecordingActor* grunt = StandAt("GRUNT", kGrunt, {0.0f, 0.0f, 0.0f});
        grunt->position = {4.0f, 0.0f, 0.0f};
        EXPECT_TRUE(grunt->CollideWithGeometry(20.0f));
        EXPECT_FLOAT_EQ(grunt->position.y, c.expectedY) << "ledge " << c.ledge;
        EXPECT_FLOAT_EQ(grunt->position.x, 4.0f);
        EXPECT_EQ(grunt->resolvedPosition.y, grunt->position.y) << "the next sweep starts here";
        EXPECT_NE(grunt->groundObject, nullptr);
        EXPECT_FLOAT_EQ(grunt->groundNormal.y, 1.0f);
    }
}

TEST_F(ActorCollision, ALambertFloorCarriesTheActorButTheGroundContactStaysOnTheFloorBelowIt)
{
    // One surface: the lower floor is visited first, the higher one (in front of it) after.
    BuildStage({{Floor(0.0f, "GROUND"), Floor(3.0f, "LAMBERT1")}});
    RecordingActor* grunt = StandAt("GRUNT", kGrunt, {0.0f, 0.0f, 0.0f});
    grunt->position = {1.0f, 0.0f, 1.0f};
    grunt->CollideWithGeometry(20.0f);
    EXPECT_FLOAT_EQ(grunt->position.y, 3.0f) << "it rests on the higher floor";
    ASSERT_NE(grunt->groundContact.material, nullptr);
    EXPECT_EQ(std::strncmp(grunt->groundContact.material, "GROUND", 6), 0);
    EXPECT_FLOAT_EQ(grunt->groundContact.plane[3], 0.0f) << "the lower floor's plane";
    EXPECT_EQ(grunt->groundObject, grunt->groundContact.object);
}

TEST_F(ActorCollision, WallsStopTheMoveIntoThemAndLetTheActorSlideAlong)
{
    struct Case {
        Vec3 move;
        uint32_t flags;
        Vec3 expected;
        bool touched;
    };
    const Case cases[] = {
        {{3.0f, 0.0f, 3.0f}, 0, {0.0f, 0.0f, 3.0f}, true},                // slides along the wall
        {{3.0f, 0.0f, 3.0f}, kActorWallsIgnored, {0.0f, 0.0f, 3.0f}, false}, // slides, flag kept clear
        {{-3.0f, 0.0f, 0.0f}, 0, {-3.0f, 0.0f, 0.0f}, false},             // away from the wall
        {{12.0f, 0.0f, 0.0f}, 0, {4.0f, 0.0f, 0.0f}, true},               // from 5 away: 3 steps of 4
    };
    for (const Case& c : cases) {
        collisions.clear();
        const bool far = c.move.x > 10.0f;
        BuildStage({{Floor(0.0f)}, {WallFacingDown(far ? 9.0f : 5.0f)}});
        RecordingActor* grunt = StandAt("GRUNT", kGrunt, {0.0f, 0.0f, 0.0f});
        grunt->flags |= c.flags;
        grunt->position = c.move;
        grunt->CollideWithGeometry(20.0f);
        EXPECT_NEAR(grunt->position.x, c.expected.x, 1e-5f) << c.move.x << " " << c.move.z;
        EXPECT_NEAR(grunt->position.z, c.expected.z, 1e-5f) << c.move.x << " " << c.move.z;
        EXPECT_EQ((grunt->flags & kActorWallTouched) != 0, c.touched) << c.move.x << " " << c.move.z;
        if (c.touched) {
            ASSERT_NE(grunt->wallMaterial, nullptr);
            EXPECT_EQ(std::strncmp(grunt->wallMaterial, "WALL", 4), 0);
            EXPECT_FLOAT_EQ(grunt->contactNormal.x, -1.0f);
            EXPECT_FLOAT_EQ(grunt->wallContact.plane[0], -1.0f);
        }
    }
}

// The wall is two triangles whose shared edge runs across it from top to bottom; wherever along the wall the
// grunt walks into it, it slides on, over the seam too.
TEST_F(ActorCollision, ASlideAlongAWallGoesOnOverTheSeamBetweenItsTriangles)
{
    BuildStage({{Floor(0.0f)}, {WallFacingDown(5.0f)}});
    for (float z = -44.0f; z <= 40.0f; z += 2.0f) {
        RecordingActor* grunt = StandAt("GRUNT", kGrunt, {0.0f, 0.0f, z});
        grunt->position = {3.0f, 0.0f, z + 3.0f};
        grunt->CollideWithGeometry(20.0f);
        EXPECT_NEAR(grunt->position.x, 0.0f, 1e-5f) << "from z " << z;
        EXPECT_NEAR(grunt->position.z, z + 3.0f, 1e-5f) << "from z " << z;
        EXPECT_NE(grunt->flags & kActorWallTouched, 0u) << "from z " << z;
    }
}

// In a corner, a move into both walls (a knock or a push toward the corner) slides along neither: the slide
// along one wall would carry the grunt into the other, and on through it tick after tick. A move into one
// wall and along the other still slides.
TEST_F(ActorCollision, InACornerAMoveIntoBothWallsStopsAndAMoveAlongOneOfThemSlides)
{
    struct Case {
        Vec3 move;
        Vec3 expected;
    };
    const Case cases[] = {
        {{3.0f, 0.0f, 3.0f}, {4.0f, 0.0f, 4.0f}},   // into the corner
        {{1.0f, 0.0f, 3.0f}, {4.0f, 0.0f, 4.0f}},   // mostly into the back wall
        {{3.0f, 0.0f, -2.0f}, {4.0f, 0.0f, 2.0f}},  // into the side wall, away from the back: slides
    };
    BuildStage({{Floor(0.0f)}, {WallFacingDown(9.0f)}, {WallFacingBack(9.0f)}});
    GameFrame.frames = 1;
    for (const Case& c : cases) {
        RecordingActor* grunt = StandAt("GRUNT", kGrunt, {4.0f, 0.0f, 4.0f});
        for (int tick = 0; tick < 4; ++tick) {
            grunt->position = {grunt->position.x + c.move.x / 4.0f, 0.0f, grunt->position.z + c.move.z / 4.0f};
            grunt->CollideWithGeometry(20.0f);
        }
        EXPECT_NEAR(grunt->position.x, c.expected.x, 1e-4f) << c.move.x << " " << c.move.z;
        EXPECT_NEAR(grunt->position.z, c.expected.z, 1e-4f) << c.move.x << " " << c.move.z;
    }
}

// A blow's carry toward a wall from a little beyond the reach at which the wall is felt: no sub-step ends
// with the body in the wall, at 30 frames a second as at 60 (the carry's steps then twice as long), and the walk
// on (into the wall at a slant) keeps the body's radius from it. A long throw toward the wall, swept in several
// sub-steps, stops at the radius too, and so do knocks into a corner and into a sharp wedge of two walls.
TEST_F(ActorCollision, AKnockTowardAWallEndsNoCloserToItThanTheBodysRadius)
{
    // A wall 20 high and 100 long through point, facing inward (a level unit normal).
    struct Wall {
        Vec3 point, inward;
    };
    struct Case {
        const char* what;
        int32_t framesPerTick;
        Vec3 start;
        std::vector<Vec3> knock; // the carry of each tick
        Vec3 walk;               // then each tick's walk, for 20 ticks
        std::vector<Wall> walls;
    };
    const Wall side = {{9.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}};
    const Wall back = {{0.0f, 0.0f, 9.0f}, {0.0f, 0.0f, -1.0f}};
    // With the side wall, a wedge 40 degrees wide from its tip at (9, 0, 0), opening toward +z.
    const float wedge = 40.0f * 3.14159265f / 180.0f;
    const Wall slant = {{9.0f, 0.0f, 0.0f}, {std::cos(wedge), 0.0f, std::sin(wedge)}};
    const float bisector = 0.5f * wedge;
    const Vec3 intoWedge = {std::sin(bisector), 0.0f, -std::cos(bisector)};
    const Vec3 inWedge = {9.0f - 25.0f * intoWedge.x, 0.0f, -25.0f * intoWedge.z};
    const Vec3 knockIntoWedge = geom::Scale(intoWedge, 4.0f);
    // The carry of 1.5 and then 1.4 a tick at 30 frames a second, the same carry spread over twice as many
    // ticks at 60; the walk on goes 0.25 a frame along the wall and half that into it.
    const std::vector<Case> cases = {
        {"30 a second", 2, {2.1f, 0.0f, 0.0f}, {{1.5f, 0.0f, 0.0f}, {1.4f, 0.0f, 0.0f}}, {0.25f, 0.0f, -0.5f},
         {side}},
        {"60 a second", 1, {2.1f, 0.0f, 0.0f},
         {{0.75f, 0.0f, 0.0f}, {0.75f, 0.0f, 0.0f}, {0.7f, 0.0f, 0.0f}, {0.7f, 0.0f, 0.0f}}, {0.125f, 0.0f, -0.25f},
         {side}},
        {"at a slant", 2, {2.1f, 0.0f, 0.0f}, {{1.5f, 0.0f, -0.6f}, {1.4f, 0.0f, -0.5f}}, {0.25f, 0.0f, -0.5f},
         {side}},
        {"thrown from afar", 2, {-5.0f, 0.0f, 0.0f}, {{12.0f, 0.0f, 0.0f}}, {0.25f, 0.0f, -0.5f}, {side}},
        {"into a corner", 2, {2.1f, 0.0f, 2.1f}, {{1.5f, 0.0f, 1.5f}, {1.4f, 0.0f, 1.4f}}, {0.25f, 0.0f, 0.5f},
         {side, back}},
        {"into a wedge", 2, inWedge, {knockIntoWedge, knockIntoWedge, knockIntoWedge}, geom::Scale(intoWedge, 0.5f),
         {side, slant}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        collisions.clear();
        std::vector<std::vector<Quad>> surfaces = {{Floor(0.0f)}};
        for (const Wall& wall : c.walls) {
            const Vec3 along = {wall.inward.z, 0.0f, -wall.inward.x};
            surfaces.push_back({{{wall.point.x - 50.0f * along.x, 0.0f, wall.point.z - 50.0f * along.z},
                                 {0.0f, 20.0f, 0.0f},
                                 geom::Scale(along, 100.0f),
                                 "WALL"}});
        }
        BuildStage(surfaces);
        GameFrame.frames = c.framesPerTick;
        RecordingActor* grunt = StandAt("GRUNT", kGrunt, c.start);
        const float radius = grunt->bodyCapsule.capsule.radius;
        // The nearest the body came to a wall while knocked and while walking on, and the tick it did.
        struct Nearest {
            float distance = 1e9f;
            int tick = -1;
        } knocked, walked;
        const auto note = [&](Nearest& nearest, int tick) {
            for (const Wall& wall : c.walls) {
                const float distance = wall.inward.x * (grunt->position.x - wall.point.x) +
                                       wall.inward.z * (grunt->position.z - wall.point.z);
                if (distance < nearest.distance)
                    nearest = {distance, tick};
            }
        };
        for (size_t tick = 0; tick < c.knock.size(); ++tick) {
            grunt->position = {grunt->position.x + c.knock[tick].x, 0.0f, grunt->position.z + c.knock[tick].z};
            grunt->CollideWithGeometry(20.0f);
            note(knocked, int(tick));
        }
        for (int tick = 0; tick < 20; ++tick) {
            grunt->position = {grunt->position.x + c.walk.x, 0.0f, grunt->position.z + c.walk.z};
            grunt->CollideWithGeometry(20.0f);
            note(walked, tick);
        }
        EXPECT_GE(knocked.distance, radius - 1e-4f) << "knocked, tick " << knocked.tick;
        EXPECT_GE(walked.distance, radius - 1e-4f) << "walking on, tick " << walked.tick;
        // It ends against a wall, within the reach at which the wall is felt.
        EXPECT_LT(walked.distance, radius + 0.3f);
    }
}

TEST_F(ActorCollision, ASweepRunsOnANewFrameOrAfterAPlacementAndOnlyOnAStageWithCollision)
{
    BuildStage({{Floor(0.0f)}, {Floor(3.0f, "GROUND", -5.0f)}});
    RecordingActor* grunt = StandAt("GRUNT", kGrunt, {0.0f, 0.0f, 0.0f});

    GameFrame.frames = 0;
    grunt->CollideWithGeometry(20.0f);
    EXPECT_FLOAT_EQ(grunt->position.y, 0.0f) << "no new frame, no placement: no step";

    grunt->positionSet = 1;
    grunt->CollideWithGeometry(20.0f);
    EXPECT_FLOAT_EQ(grunt->position.y, 3.0f) << "standing still after a placement still steps once";
    EXPECT_EQ(grunt->positionSet, 0) << "the step clears the request";

    GameFrame.frames = 1;
    grunt->position = {0.0f, 0.0f, 0.0f};
    grunt->resolvedPosition = grunt->position;
    stagePort.hasCollision = false;
    grunt->CollideWithGeometry(20.0f);
    EXPECT_FLOAT_EQ(grunt->position.y, 0.0f) << "without the stage's collision model the move stays unresolved";
    EXPECT_TRUE(grunt->DropToGround(50.0f, false));
    EXPECT_FLOAT_EQ(grunt->position.y, 0.0f);
}

// A stage that goes (a retry loads it again) frees the collision data the actor's ground contact points into:
// a step without the stage's collision keeps no ground, so the ground type is never read from freed data.
TEST_F(ActorCollision, AStepWithoutTheStagesCollisionKeepsNoGroundFromTheStageBefore)
{
    BuildStage({{Floor(3.0f, "GROUND", -5.0f)}});
    RecordingActor* grunt = StandAt("GRUNT", kGrunt, {0.0f, 0.0f, 0.0f});
    GameFrame.frames = 1;
    grunt->CollideWithGeometry(20.0f);
    ASSERT_NE(grunt->groundObject, nullptr) << "the floor holds the actor";
    ASSERT_NE(grunt->groundContact.material, nullptr);

    stagePort.hasCollision = false;
    grunt->CollideWithGeometry(20.0f);
    EXPECT_EQ(grunt->groundObject, nullptr);
    EXPECT_EQ(grunt->groundContact.material, nullptr);

    // Still paused on a stage with collision (no new frame), the ground stays.
    stagePort.hasCollision = true;
    grunt->CollideWithGeometry(20.0f);
    GameFrame.frames = 0;
    grunt->CollideWithGeometry(20.0f);
    EXPECT_NE(grunt->groundObject, nullptr);
}

TEST_F(ActorCollision, AnActorKnockedIntoACommonObjectsWallHitsTheObjectButAStageWallThrowsItBack)
{
    FakeEffectMaker effects(trace);
    FakeGameSoundSlots sound;
    SetGameSoundSlots(&sound);
    struct Case {
        bool objectWall;
        bool bounced;
        float objectLife;
    };
    // Knocked at speed 1.5 into the wall at x 9: the object takes 2 x 1.5; the stage wall turns the grunt.
    for (const Case c : {Case{true, false, 67.0f}, Case{false, true, 70.0f}}) {
        SCOPED_TRACE(c.objectWall);
        collisions.clear();
        const Quad wall = WallFacingDown(9.0f);
        BuildStage(c.objectWall ? std::vector<std::vector<Quad>>{{Floor(0.0f)}}
                                : std::vector<std::vector<Quad>>{{Floor(0.0f)}, {wall}});
        AlignedImage image(SurfaceBytes({{wall}}));
        CommonCharacter object;
        object.kind = Actor::kKindCommonObject;
        object.life = object.maxLife = 70.0f;
        if (c.objectWall) {
            ASSERT_TRUE(object.collisionModel.Load(image.data(), image.size));
            ASSERT_TRUE(object.collisionModel.Attach(g_GcCollWorld));
            object.collisionModel.SetGroupMask(2);
        }

        RecordingActor* grunt = StandAt("GRUNT", kGrunt, {0.0f, 0.0f, 0.0f});
        grunt->rotation.y = -1.5707964f; // facing along the wall's normal: the front motion
        grunt->knockback.kbSpeed = 1.5f;
        grunt->position = {12.0f, 0.0f, 0.0f};
        grunt->CollideWithGeometry(20.0f);
        ASSERT_NE(grunt->flags & kActorWallTouched, 0u);
        const int32_t motion = grunt->motionId;
        EXPECT_EQ(grunt->BounceOffWall(2, 3), c.bounced);
        EXPECT_FLOAT_EQ(object.life, c.objectLife);
        EXPECT_EQ(grunt->motionId, c.bounced ? 2 : motion);
    }
    SetGameSoundSlots(nullptr);
}

TEST_F(ActorCollision, NeverSnappedActorsKeepTheirPlaceAndABrokenPositionIsPutBack)
{
    BuildStage({{Floor(0.0f)}, {Floor(3.0f, "GROUND", -5.0f)}});
    RecordingActor* fixed = StandAt("PROP", 1000, {0.0f, 0.0f, 0.0f});
    fixed->flags |= kActorNoGroundSnap | kActorWallTouched;
    fixed->CollideWithGeometry(20.0f);
    fixed->DropToGround(50.0f, false);
    EXPECT_FLOAT_EQ(fixed->position.y, 0.0f);
    EXPECT_NE(fixed->flags & kActorWallTouched, 0u) << "nothing at all happens";

    RecordingActor* broken = StandAt("GRUNT", kGrunt, {0.0f, 0.0f, 0.0f});
    broken->position = {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f};
    broken->CollideWithGeometry(20.0f);
    EXPECT_FLOAT_EQ(broken->position.x, 0.0f);
    EXPECT_FLOAT_EQ(broken->position.y, 0.0f);
    EXPECT_FLOAT_EQ(broken->position.z, 10.0f);
    EXPECT_FLOAT_EQ(broken->resolvedPosition.z, 10.0f);

    RecordingActor* flung = StandAt("GRUNT", kGrunt, {0.0f, 0.0f, 0.0f});
    flung->position = {3.0e38f, 0.0f, 0.0f};
    EXPECT_TRUE(flung->CollideWithGeometry(20.0f)) << "an absurd move is swept in a bounded number of steps";
}

TEST_F(ActorCollision, DropToGroundTakesTheHeightOfTheFirstGroundBelow)
{
    BuildStage({{Floor(-10.0f)}, {Floor(-30.0f)}});
    RecordingActor* grunt = StandAt("GRUNT", kGrunt, {0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(grunt->DropToGround(50.0f, false));
    EXPECT_FLOAT_EQ(grunt->position.y, -10.0f);

    grunt->model->SetPosition(0.0f, -20.0f, 0.0f);
    grunt->DropToGround(5.0f, true);
    EXPECT_FLOAT_EQ(grunt->position.y, -30.0f) << "from the model's position";
}

} // namespace
