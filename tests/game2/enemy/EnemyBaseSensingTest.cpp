/*
 * Checks how the boss perceives and answers its surroundings: the measured player block, turning,
 * the four probes, the choice of an evasive step and the steering by feelers. The tests place real
 * triangles and body capsules in the collision world, call one sensing or turning method and
 * compare the boss's fields with distances worked out by hand. Probe results are also written
 * directly where only the decision made from them matters. Yaw 0 faces +Z and a positive yaw turns
 * toward +X throughout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyBaseFixture.h"
#include "game2/enemy/WallFeelers.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "support/game2/RecordingActor.h"
#include "support/game2/StageCollisionModel.h"

namespace {

constexpr float kPiF = 3.14159265f;
// The stage walls the ray probe sees: the one group its mask leaves in.
constexpr uint32_t kStageWallGroup = 2;

// A square of the stage's wall group, 100 wide and 40 high about the probes' height, across x = at (or
// across z = at).
std::vector<GclfWriter::MeshTriangle> WallAcross(bool acrossX, float at)
{
    // Maps a position along the wall and a height to a point, so the same two triangles, which
    // share one diagonal, serve for a wall across either axis.
    const auto p = [&](float along, float y) { return acrossX ? Vec3{at, y, along} : Vec3{along, y, at}; };
    return {{p(-50, -20), p(-50, 20), p(50, -20)}, {p(-50, 20), p(50, 20), p(50, -20)}};
}

// Moves an actor's body capsule to at in the collision world.
void PlaceBody(Actor& actor, const Vec3& at)
{
    // The capsule is taken out of the tree before its centre changes and inserted again
    // afterwards, because the tree files it by position; a null cell means it is not in the tree.
    GcCollWorld* world = StartGcCollWorld();
    if (actor.bodyCapsule.cell != nullptr)
        world->Remove(&actor.bodyCapsule);
    actor.bodyCapsule.capsule.centre = at;
    world->tree.Insert(&actor.bodyCapsule);
}

class EnemyBaseSenses : public EnemyBaseFixture {};

TEST_F(EnemyBaseSenses, ThePlayerBlockIsMeasuredBetweenTheReferencePoints)
{
    // Raises the boss's reference point to the height of the player's, so the offset is level:
    // (30, 40) gives the distance 50 and the direction (0.6, 0.8).
    boss.navelPosition = {0.0f, 10.0f, 0.0f};
    boss.rotation.y = kPiF / 2.0f;
    PutPlayer({30.0f, 0.0f, 40.0f}, 1.0f);
    EXPECT_FALSE(boss.SensePlayer()) << "nothing stands between them";
    EXPECT_EQ(boss.distToPlayer, 50.0f);
    EXPECT_NEAR(boss.dirToPlayer.x, 0.6f, 1e-6f);
    EXPECT_NEAR(boss.dirToPlayer.z, 0.8f, 1e-6f);
    EXPECT_NEAR(boss.yawToPlayer, std::atan2(0.6f, 0.8f), 1e-6f);
    // The boss's own yaw minus the yaw to the player: 90 - 36.87 = 53.13 degrees, in radians.
    EXPECT_NEAR(boss.facingOffset, kPiF / 2.0f - std::atan2(0.6f, 0.8f), 1e-6f);
    EXPECT_EQ(boss.playerYaw, 1.0f);
    EXPECT_EQ(boss.playerPosition.x, 30.0f);

    // Coinciding points: the direction points up and turns nothing.
    boss.navelPosition = hero.body.navelPosition;
    boss.SensePlayer();
    EXPECT_EQ(boss.dirToPlayer.x, 0.0f);
    EXPECT_EQ(boss.dirToPlayer.y, 1.0f);
    EXPECT_EQ(boss.dirToPlayer.z, 0.0f);
    EXPECT_EQ(boss.distToPlayer, 0.0f);
    boss.TurnTowardPlayer(1.0f);
    EXPECT_EQ(boss.rotation.y, kPiF / 2.0f);

    // The line to the player at (30, 40) crosses x 15 at z 20, well inside the wall's 50 to either
    // side. The reference point has to be put back first, since the case above moved it onto the
    // player.
    TwoSidedSurface wall(WallAcross(true, 15.0f), kStageWallGroup);
    boss.navelPosition = {0.0f, 10.0f, 0.0f};
    EXPECT_TRUE(boss.SensePlayer()) << "a stage wall hides the player";
    EXPECT_EQ(boss.playerOccluded, 1);
}

TEST_F(EnemyBaseSenses, TurnsMoveByTheRateTimesTheTimeScaleOfTheWrappedDifference)
{
    // A quarter turn at rate 0.5, or at time scale 0.5, covers 45 degrees. The negative rate
    // stands for the default, and pi/8 out of pi/2 shows that to be 0.25. From 3.1 to -3.1 the
    // wrapped difference is about 0.083; half of it leads to pi, which is stored as -pi. A
    // direction without a horizontal part turns nothing.
    const struct {
        float from;
        Vec3 direction;
        float rate, scale, to;
    } cases[] = {
        {0.0f, {1, 0, 0}, 1.0f, 1.0f, kPiF / 2.0f},
        {0.0f, {1, 5, 0}, 0.5f, 1.0f, kPiF / 4.0f},
        {0.0f, {1, 0, 0}, 1.0f, 0.5f, kPiF / 4.0f},
        {0.0f, {1, 0, 0}, -1.0f, 1.0f, kPiF / 8.0f}, // the default rate
        {0.0f, {-1, 0, 0}, 1.0f, 1.0f, -kPiF / 2.0f},
        {3.1f, {std::sin(-3.1f), 0, std::cos(-3.1f)}, 0.5f, 1.0f, -kPiF}, // the short way, across the back
        {1.0f, {0, 0, 0}, 1.0f, 1.0f, 1.0f},
        {1.0f, {0, 3, 0}, 1.0f, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        SCOPED_TRACE(c.direction.x);
        DaRidiziVude::gameTimeScale = c.scale;
        boss.SetYaw(c.from);
        boss.TurnToDirection(c.direction, c.rate);
        EXPECT_NEAR(boss.rotation.y, c.to, 2e-4f);
        // The stored yaw lies in a half-open range: -pi is allowed, pi is not.
        EXPECT_GE(boss.rotation.y, -kPiF);
        EXPECT_LT(boss.rotation.y, kPiF);
        boss.SetYaw(c.from);
        boss.TurnToYaw(std::atan2(c.direction.x, c.direction.z), c.rate);
        // The rows without a horizontal part are left out, because atan2(0, 0) is 0, a real yaw
        // that TurnToYaw turns to, while TurnToDirection stays put.
        if (c.direction.x != 0.0f || c.direction.z != 0.0f) {
            EXPECT_NEAR(boss.rotation.y, c.to, 2e-4f) << "turning to the yaw itself";
        }
    }
    DaRidiziVude::gameTimeScale = 1.0f;

    boss.SetYaw(0.0f);
    boss.navelPosition = {0.0f, 1.0f, 0.0f};
    boss.TurnTowardPoint(1.0f, {-5.0f, 1.0f, 0.0f});
    EXPECT_NEAR(boss.rotation.y, -kPiF / 2.0f, 1e-6f);
    boss.goal = {0.0f, 1.0f, -8.0f};
    boss.TurnAlongPath(1.0f);
    // The goal lies exactly behind, where pi and -pi are the same heading, so only the size is
    // compared.
    EXPECT_NEAR(std::fabs(boss.rotation.y), kPiF, 1e-6f) << "without a graph the path is the goal itself";
    boss.goal = boss.navelPosition;
    boss.SetYaw(0.5f);
    boss.TurnAlongPath(1.0f);
    EXPECT_EQ(boss.rotation.y, 0.5f) << "a waypoint where it stands turns nothing";
}

TEST_F(EnemyBaseSenses, EachProbeKeepsTheNearerOfTheWallAndTheObjectOrTheRangeAndItsEnd)
{
    // The fixture's player stands 50 ahead and would be met before the crate at 60, so its body
    // leaves the collision world.
    if (hero.body.bodyCapsule.cell != nullptr)
        StartGcCollWorld()->Remove(&hero.body.bodyCapsule);
    PlaceBody(boss, {0.0f, 0.0f, 0.0f}); // its own body, around the probes' start, is never in the way
    RecordingActor behind{"crate", 1000};
    RecordingActor ahead{"crate", 1000};
    PlaceBody(behind, {0.0f, 0.0f, -40.0f});
    PlaceBody(ahead, {0.0f, 0.0f, 60.0f});
    TwoSidedSurface right(WallAcross(true, 20.0f), kStageWallGroup);
    TwoSidedSurface far(WallAcross(false, 80.0f), kStageWallGroup);
    boss.navelPosition = {0.0f, 1.0f, 0.0f};
    boss.ProbeSurroundings();
    EXPECT_NEAR(boss.rayHitDistance[kProbeFront], 80.0f, 1e-3f);
    // The probe meets a body 5 before its centre: 60 - 5 = 55 ahead and 40 - 5 = 35 behind. In
    // front the wall at 80 is farther, so the object's 55 is kept.
    EXPECT_NEAR(boss.objectHitDistance[kProbeFront], 55.0f, 1e-3f);
    EXPECT_NEAR(boss.probeDistance[kProbeFront], 55.0f, 1e-3f) << "the object is nearer";
    EXPECT_NEAR(boss.probePoint[kProbeFront].z, 55.0f, 1e-3f);
    EXPECT_NEAR(boss.probeDistance[kProbeSideA], 20.0f, 1e-3f);
    EXPECT_NEAR(boss.probePoint[kProbeSideA].x, 20.0f, 1e-3f);
    EXPECT_EQ(boss.objectHitDistance[kProbeSideA], 300.0f);
    EXPECT_NEAR(boss.probeDistance[kProbeBack], 35.0f, 1e-3f);
    EXPECT_EQ(boss.rayHitDistance[kProbeBack], 300.0f);
    EXPECT_EQ(boss.probeDistance[kProbeSideB], 300.0f) << "a miss reports the range";
    EXPECT_NEAR(boss.probePoint[kProbeSideB].x, -300.0f, 1e-3f);
    EXPECT_EQ(boss.probePoint[kProbeSideB].y, 1.0f);

    // The two probes treat their end point differently. The ray stops at x 15, short of the wall
    // at 20, and leaves the largest float in the point; the object probe uses the end only as a
    // direction and finds the crate 35 behind.
    Vec3 point;
    EXPECT_FALSE(boss.RayCast({0, 1, 0}, {15, 1, 0}, &point)) << "the wall lies past the segment's end";
    EXPECT_EQ(point.x, 3.4028235e38f);
    EXPECT_TRUE(boss.ProbeObjects({0, 1, 0}, {0, 1, -1}, &point)) << "the object probe reaches past its end";
    EXPECT_NEAR(point.z, -35.0f, 1e-3f);
}

TEST_F(EnemyBaseSenses, AnEvasiveStepTakesTheSideWithMoreRoomWhenTheBackIsTight)
{
    boss.mapOffset = 100;
    // With 30 or more behind it the boss steps back (109), whatever the sides offer. At 20 it
    // takes the side with more room, side A (107) on a tie of 300, side B (108) for 50 against 40.
    // With 10 on both sides it steps back after all.
    const struct {
        float back, sideA, sideB;
        int32_t motion;
    } cases[] = {
        {300, 10, 10, 109}, {30, 300, 300, 109}, {20, 300, 300, 107},
        {20, 10, 50, 108},  {20, 40, 50, 108},   {20, 10, 10, 109},
    };
    for (const auto& c : cases) {
        boss.probeDistance[kProbeBack] = c.back;
        boss.probeDistance[kProbeSideA] = c.sideA;
        boss.probeDistance[kProbeSideB] = c.sideB;
        EXPECT_EQ(boss.SelectAvoidMotion(), c.motion) << c.back << " " << c.sideA << " " << c.sideB;
    }
}

TEST_F(EnemyBaseSenses, SteeringPushesAndTurnsTowardTheFreerSideWithTheYawKeptWrapped)
{
    boss.feelers = new WallFeelers(&boss);
    // Close to the wrap at -pi, so that a moderate turn crosses it.
    boss.SetYaw(-3.0f);
    boss.SteerAroundObstacles();
    EXPECT_EQ(boss.rotation.y, -3.0f) << "free feelers move and turn nothing";
    EXPECT_EQ(boss.position.x, 0.0f);

    // A wall on the side of the first feeler (yaw + 45 degrees, toward -X here).
    StageWall wall(-5.0f, -20.0f, 20.0f);
    boss.steeringEnabled = 0;
    boss.SteerAroundObstacles();
    EXPECT_EQ(boss.rotation.y, -3.0f) << "steering off";
    boss.steeringEnabled = 1;
    boss.SteerAroundObstacles();
    const float blocked = boss.feelers->firstBlocked;
    // More than half blocked means a turn of over 0.43, which takes -3.0 past -pi; the expectation
    // below, with its full turn added, depends on that.
    ASSERT_GT(blocked, 0.5f);
    EXPECT_EQ(boss.feelers->secondBlocked, 0.0f);
    const float unwrapped = -3.0f - 0.872665f * blocked;
    EXPECT_NEAR(boss.rotation.y, unwrapped + 2.0f * kPiF, 1e-5f) << "turned past the back, wrapped";
    EXPECT_NEAR(boss.orientation.y, std::sin(boss.rotation.y / 2.0f), 1e-5f) << "the orientation follows";
    // The push goes along the axis a quarter turn from the old yaw, by twice the blocked share.
    // Its sign makes x positive, away from the wall at x -5.
    EXPECT_NEAR(boss.position.x, 2.0f * -blocked * std::sin(-3.0f + kPiF / 2.0f), 1e-5f);
    EXPECT_NEAR(boss.position.z, 2.0f * -blocked * std::cos(-3.0f + kPiF / 2.0f), 1e-5f);
    delete boss.feelers; // the unload's to free
    boss.feelers = nullptr;
}

} // namespace
